# SPDX-License-Identifier: MIT
"""SPLIT: nine obstacles for the middle of the field. Joined, the balls cover x 271..369; split, they stand
at 91..139 and 501..549. Middle pieces stay within 150..490 so split balls pass them; side pieces leave
x 255..385 open for the joined balls and reach over the split places from the walls."""
from .geom import Art, Circle, ngon, octagon, rect, tri

SHEET = "elements_4"
W = 620  # side pieces reach under the frame's walls


def middle(name, w, h, parts, doc):
    return Art(name, w, h, parts, sheet=SHEET, doc="middle piece: " + doc)


def sides(name, h, parts, doc):
    return Art(name, W, h, parts, sheet=SHEET, doc="side pieces: " + doc)


def mirrored(poly_left):
    """A left part and its mirror image on the right."""
    return [poly_left, type(poly_left)([(-x, y) for x, y in reversed(poly_left.pts)])]


def arts():
    return [
        middle("split_1", 220, 240, [octagon(0, 0, 220, 240, 30)], "block 220x240"),
        sides("split_2", 70, [rect(-310, -35, -95, 35), Circle(-95, 0, 35), rect(95, -35, 310, 35), Circle(95, 0, 35)],
              "bars 70 thick from the walls, opening 260..380"),
        middle("split_3", 280, 280, [ngon(0, 0, 140, 4)], "diamond 280"),
        sides("split_4", 260, mirrored(tri((-310, -130), (-65, 0), (-310, 130))),
              "wedges pointing in, tips at 255 and 385"),
        middle("split_5", 240, 240, [Circle(0, 0, 120)], "disc r120"),
        middle("split_6", 130, 380, [octagon(0, 0, 130, 380, 24)], "pillar 130x380"),
        sides("split_7", 320, [octagon(-190, 0, 240, 320, 24), octagon(190, 0, 240, 320, 24)],
              "walls 240x320 from the sides"),
        middle("split_8", 260, 260, [rect(-130, -45, 130, 45), rect(-45, -130, 45, 130)], "plus 260, arms 90"),
        sides("split_9", 300, [rect(-310, 50, -115, 150), Circle(-115, 100, 50), rect(115, -150, 310, -50),
                               Circle(115, -100, 50)], "staggered bars, left high, right low"),
    ]
