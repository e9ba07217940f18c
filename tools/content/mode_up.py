# SPDX-License-Identifier: MIT
"""UP: the floors stacked 300 points apart are the shared "up_1" (shared_pieces.py). The ball (50 high)
stands on a floor's top edge and the obstacle balls (40 high) roll along it; both use the round "block_1"
outline (shared_pieces.py). The mode draws nothing of its own."""


def arts():
    return []
