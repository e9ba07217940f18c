"""UP: the floors stacked 300 points apart. The ball (50 high) stands on a floor's top edge and the
obstacle balls (40 high) roll along it; both use the round "block_1" outline of 2BLOCKS."""
from .geom import Art, octagon

SHEET = "elements_9"


def arts():
    return [Art("up_1", 620, 40, [octagon(0, 0, 620, 40, 8)], sheet=SHEET,
                doc="floor 620x40 between the frame's walls, corners cut 8; its top is 20 above its centre")]
