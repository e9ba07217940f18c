# SPDX-License-Identifier: MIT
"""TUNNEL's obstacles and ball outline. Both obstacles are 100 points high: centred at y 550 one stands
on the floor (500) and closes the lower lane, at y 650 one hangs from the ceiling (700) and closes the
upper lane; the other lane stays 20 points wider than the 80-point ball needs. They differ in width."""
from .geom import Art, Circle, octagon

HIGH = 100
SHORT_W, LARGE_W = 70, 220
CUT = 12
GREY = 0.80


def inset(ctx, art):
    ctx.set_source_rgba(GREY, GREY, GREY, 1)
    ctx.rectangle(14, 14, art.w - 28, art.h - 28)
    ctx.fill()


def arts():
    return [
        Art("tunnel_short", SHORT_W, HIGH, [octagon(0, 0, SHORT_W, HIGH, CUT)], sheet="elements_8", deco=inset,
            doc="tunnel obstacle %dx%d" % (SHORT_W, HIGH)),
        Art("tunnel_large", LARGE_W, HIGH, [octagon(0, 0, LARGE_W, HIGH, CUT)], sheet="elements_8", deco=inset,
            doc="tunnel obstacle %dx%d" % (LARGE_W, HIGH)),
        # The ball is drawn 80 points high; its outline is unscaled.
        Art("tunnel_box", 80, 80, [Circle(0, 0, 38.5)], sheet=None, doc="tunnel ball outline r38.5"),
    ]
