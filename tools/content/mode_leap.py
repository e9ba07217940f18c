# SPDX-License-Identifier: MIT
"""LEAP: the lines 150 points apart and the small balls that slide along them. A line's bar lies a
little below its position, so the balls standing at that height rest on it."""
from .geom import Art, Circle, rect

SHEET = "elements_9"
LINE_W = 580   # past both wrap points (75 and 565) with room for a ball
BAR = (-21, -16)


def arts():
    return [Art("leap_1", 24, 24, [Circle(0, 0, 11)], sheet=SHEET,
                doc="sliding ball, circle r11: smaller than the player's 30-point ball, so the two never look alike"),
            Art("leap_2", LINE_W, 44, [rect(-LINE_W / 2, BAR[0], LINE_W / 2, BAR[1])], sheet=SHEET,
                doc="line %d wide, a bar 5 thick just under the height its balls stand at" % LINE_W)]
