# SPDX-License-Identifier: MIT
"""JOIN: the square to keep away from (its dots are ball skins, its bars BALL VS BLOCK's long divider)."""
from .mode_bvb import join_arts


def arts():
    return join_arts()
