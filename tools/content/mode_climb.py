# SPDX-License-Identifier: MIT
"""CLIMB: the bars that stand out from the side walls, one at a time on alternate sides."""
from .geom import Art, stadium

SHEET = "elements_9"
THICK = 40
# How far each bar reaches: drawn centred 71..90 points from its wall, so it covers the wall and reaches
# 190, 230 or 270 points into the field (the ball shuttles between 115 and 525).
LENGTHS = {"climb_1": 200, "climb_2": 280, "climb_3": 360}


def arts():
    return [Art(name, length, THICK, stadium(0, 0, length, THICK), sheet=SHEET,
                doc="bar %dx%d with round ends, centred near a side wall" % (length, THICK))
            for name, length in LENGTHS.items()]
