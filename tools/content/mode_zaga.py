# SPDX-License-Identifier: MIT
"""ZAGA: fifteen pieces centred on the centre line. The two balls (drawn 30, body the "leap_1" circle, r11)
always stand at 320 - u and 320 + u, so each piece asks for the balls apart (a piece in the middle),
together (pieces at the sides) or within a window (both). "zaga_14" is shown four times its picture: its
outline is given at the drawn size."""
from .geom import Art, Circle, ngon, octagon, rect, tri

SHEET = "elements_5"
W = 620  # side pieces reach under the frame's walls


def piece(n, w, h, parts, doc, scale=1):
    return Art("zaga_%d" % n, w, h, parts, scale=scale, sheet=SHEET, doc=doc)


def side_bars(inner, h, y=0.0):
    """Bars from both walls to x = +-inner, round at their inner ends."""
    r = h / 2
    return [rect(-W / 2, y - r, -inner - r, y + r), Circle(-inner - r, y, r),
            rect(inner + r, y - r, W / 2, y + r), Circle(inner + r, y, r)]


def mirrored(poly):
    return [poly, type(poly)([(-x, y) for x, y in reversed(poly.pts)])]


def plus(size, arm):
    return [rect(-size / 2, -arm / 2, size / 2, arm / 2), rect(-arm / 2, -size / 2, arm / 2, size / 2)]


def arts():
    return [
        piece(1, 160, 60, [octagon(0, 0, 160, 60, 14)], "middle block 160x60"),
        piece(2, W, 50, side_bars(90, 50), "bars from the walls, opening 180"),
        piece(3, 120, 120, [Circle(0, 0, 60)], "middle disc r60"),
        piece(4, 180, 180, [ngon(0, 0, 90, 4)], "middle diamond 180"),
        piece(5, W, 50, [octagon(0, 0, 80, 50, 10)] + side_bars(200, 50), "middle block 80 and bars, window 40..200"),
        piece(6, W, 80, side_bars(150, 80), "bars from the walls, opening 300"),
        piece(7, 360, 40, [octagon(0, 0, 360, 40, 10)], "wide middle bar 360x40"),
        piece(8, W, 60, [Circle(0, 0, 30)] + side_bars(170, 60), "middle disc r30 and bars, window 30..170"),
        piece(9, 280, 60, [octagon(-120, 0, 40, 60, 8), octagon(120, 0, 40, 60, 8)], "two posts at +-120"),
        piece(10, W, 120, mirrored(tri((-310, -60), (-60, 0), (-310, 60))), "wedges pointing in, tips at +-60"),
        piece(11, 160, 160, [ngon(0, 0, 80, 6, 30)], "middle hexagon r80"),
        piece(12, 40, 200, [octagon(0, 0, 40, 200, 10)], "middle pillar 40x200"),
        piece(13, W, 40, [octagon(0, 0, 240, 40, 10)] + side_bars(260, 40), "middle bar 240 and bars, window 120..260"),
        piece(14, 50, 50, plus(200, 64), "middle plus, 200 across, drawn at four times its picture", scale=4),
        piece(15, W, 170, [octagon(0, -55, 120, 60, 12)] + side_bars(140, 50, 60),
              "middle block low, bars high: apart, then together"),
    ]
