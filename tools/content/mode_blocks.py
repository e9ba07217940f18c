"""2BLOCKS: the blocks that come down in each ball's lane, and the round outline its balls use (UP
shares it for its ball and for its smaller obstacle balls, so it sits between their drawn sizes)."""
from .geom import Art, Circle, octagon

SHEET = "elements_9"
W, H = 44, 36  # a leap of 160 points clears one with an eighth of a second to spare at the start


def arts():
    return [Art("block_2", W, H, [octagon(0, 0, W, H, 7)], sheet=SHEET,
                doc="right-lane block %dx%d, corners cut 7" % (W, H)),
            Art("block_3", W, H, [octagon(0, 0, W, H, 7)], sheet=SHEET,
                doc="left-lane block %dx%d, corners cut 7" % (W, H)),
            Art("block_1", 46, 46, [Circle(0, 0, 22)], sheet=None,
                doc="ball body, circle r22, for balls drawn 40 to 50 points high")]
