# SPDX-License-Identifier: MIT
"""JUMP: the blocks that come down beside the wall. A narrow one closes the lane next to the wall, a
wide one stands a little out from it; a leap of 150 points clears either, with a tenth of a second to spare at
the starting speed."""
from .geom import Art, octagon

SHEET = "elements_9"
H = 24


def arts():
    return [Art("jump_1", 40, H, [octagon(0, 0, 40, H, 6)], sheet=SHEET,
                doc="narrow block 40x%d, corners cut 6" % H),
            Art("jump_2", 120, H, [octagon(0, 0, 120, H, 6)], sheet=SHEET,
                doc="wide block 120x%d, corners cut 6" % H)]
