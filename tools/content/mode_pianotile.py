# SPDX-License-Identifier: MIT
"""PIANO TILE: every tile and the red miss marker are FLAPPY's plain block "flap_3", stretched and tinted
(shared_pieces.py); the mode draws nothing of its own."""


def arts():
    return []
