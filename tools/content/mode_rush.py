# SPDX-License-Identifier: MIT
"""RUSH: six blocks for three places, x 165, 320 and 475 (the ball r24). Each block's centre x is chosen
by the game; single-lane blocks close one place, two-lane blocks two, and the split pair all but the
middle."""
from .geom import Art, octagon

SHEET = "elements_6"


def arts():
    return [
        Art("rush_1", 120, 90, [octagon(0, 0, 120, 90, 14)], sheet=SHEET, doc="one lane, 120x90"),
        Art("rush_2", 236, 90, [octagon(0, 0, 236, 90, 14)], sheet=SHEET, doc="two lanes, 236x90"),
        Art("rush_3", 120, 220, [octagon(0, 0, 120, 220, 14)], sheet=SHEET, doc="one lane, tall, 120x220"),
        Art("rush_4", 236, 170, [octagon(0, 0, 236, 170, 14)], sheet=SHEET, doc="two lanes, 236x170"),
        Art("rush_5", 236, 130, [octagon(0, 0, 236, 130, 30)], sheet=SHEET, doc="two lanes, cut deep, 236x130"),
        Art("rush_6", 430, 120, [octagon(-155, 0, 120, 120, 14), octagon(155, 0, 120, 120, 14)], sheet=SHEET,
            doc="the two side lanes, 120x120 each"),
    ]
