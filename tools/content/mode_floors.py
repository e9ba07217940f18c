# SPDX-License-Identifier: MIT
"""FLOORS: the five obstacles that stand in the middle of a floor, and the ball's body."""

from .geom import Art, Circle, octagon, tri

SHEET = "elements_4"


def obstacle(name, w, h, parts, doc):
    return Art(name, w, h, parts, sheet=SHEET, doc=doc)


def arts():
    # Every obstacle clears a quick 110-point hop at 300 points a second with time to spare, the tall
    # post only just: it is the one a held, longer jump is for.
    out = [
        obstacle("floors_1", 30, 40, [octagon(0, 0, 30, 40, 4)], "block 30x40"),
        obstacle("floors_2", 24, 60, [octagon(0, 0, 24, 60, 4)], "post 24x60"),
        obstacle("floors_3", 50, 40, [tri((-25, -20), (25, -20), (0, 20))], "spike 50 wide, 40 high"),
        obstacle("floors_4", 44, 30, [octagon(0, 0, 44, 30, 4)], "low block 44x30"),
        obstacle("floors_5", 20, 76, [octagon(0, 0, 20, 76, 3)], "tall post 20x76"),
    ]
    out.append(Art("floors_block", 42, 42, [Circle(0, 0, 19)], sheet=None, doc="ball body drawn 40 high, r19"))
    return out
