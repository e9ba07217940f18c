# SPDX-License-Identifier: MIT
"""RADICAL: one bar with one opening. The game stands it with the opening at x 140 to 500; the bar reaches
500 points either side of it, so wherever the opening is, the bar closes the field from wall to wall."""
from .geom import Art, Circle, rect

W, T, GAP = 1000, 36, 100


def arts():
    r = T / 2
    c = GAP / 2 + r
    parts = [rect(-W / 2, -r, -c, r), Circle(-c, 0, r), rect(c, -r, W / 2, r), Circle(c, 0, r)]
    return [Art("radical_1", W, T, parts, sheet="elements_6",
                doc="bar %dx%d with a centred opening of %d" % (W, T, GAP))]
