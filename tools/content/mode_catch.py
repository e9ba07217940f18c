# SPDX-License-Identifier: MIT
"""CATCH: one arm of the turning cross, drawn white for the game to colour. The picture is twice the arm's
length with the arm in its upper half, so its centre is the pivot the four arms turn about; the arm's
foot is a point, so the four feet fill the centre without overlapping."""
from .geom import Art, Circle, Poly

W, L = 56, 130  # the ball touches the up arm's tip at y 320 + 130 + 24, above the caught balls' line 460


def arts():
    r = W / 2
    arm = Poly([(0, 0), (r, r), (r, L - r), (-r, L - r), (-r, r)])
    return [Art("catch_1", W, 2 * L, [arm, Circle(0, L - r, r)], sheet="elements_6",
                doc="arm %dx%d from a pointed foot at the picture's centre (the pivot) to a round tip" % (W, L))]
