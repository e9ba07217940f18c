# SPDX-License-Identifier: MIT
"""2BLOCKS: the blocks that come down in each ball's lane. Its balls' round outline "block_1" is a shared
piece (shared_pieces.py), sized between the 50-point balls and UP's 40-point obstacle balls."""
from .geom import Art, octagon

SHEET = "elements_9"
W, H = 44, 36  # a leap of 160 points clears one with an eighth of a second to spare at the start


def arts():
    return [Art("block_2", W, H, [octagon(0, 0, W, H, 7)], sheet=SHEET,
                doc="right-lane block %dx%d, corners cut 7" % (W, H)),
            Art("block_3", W, H, [octagon(0, 0, W, H, 7)], sheet=SHEET,
                doc="left-lane block %dx%d, corners cut 7" % (W, H))]
