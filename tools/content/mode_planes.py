# SPDX-License-Identifier: MIT
"""PLANES: the player's red plane, the blue planes coming down and the bullets.

Pictures are drawn at half scale: the sprites are shown at 0.5, so a 96-pixel picture is 48 points.
"""
from .geom import Art, octagon, tri

SHEET = "elements_5"
RED = (0.90, 0.22, 0.20, 1)
BLUE = (0.16, 0.38, 0.86, 1)
BULLET = (1.0, 0.55, 0.05, 1)


def plane_parts(s):
    """A plane pointing up, nose at +s: fuselage, swept wings and a tail, each convex."""
    return [octagon(0, 0, 0.44 * s, 2 * s, 0.18 * s),
            tri((-s, -0.2 * s), (s, -0.2 * s), (0, 0.5 * s)),
            tri((-0.48 * s, -0.95 * s), (0.48 * s, -0.95 * s), (0, -0.45 * s))]


def windows(ctx, art):
    """A dark canopy near the nose; the style leaves it a shade of its own colour."""
    x, y = art.to_px(0, art.h * art.scale * 0.22)
    ctx.arc(x, y, art.w * 0.06, 0, 6.283)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()


def arts():
    # The red plane collides as the round "ball_follow" body (r23): its tips reach that circle.
    red = Art("plane_red", 96, 96, plane_parts(22.5), scale=0.5, sheet=SHEET, shape=False, fill=RED,
              deco=windows, doc="the player's plane, 48 points, nose up; collides as ball_follow")
    # Blue planes keep their own blue whatever the style, as the player's plane keeps its red; nose down.
    blue = Art("plane_blue", 120, 120, [p.rotated(180) for p in plane_parts(29)], scale=0.5, sheet=SHEET,
               fill=BLUE, deco=windows, doc="an oncoming plane, 60 points, nose down; outline as drawn")
    bullet = Art("bullet", 16, 40, [octagon(0, 0, 8, 20, 3)], scale=0.5, sheet=SHEET, fill=BULLET,
                 doc="bullet 8x20 points")
    return [red, blue, bullet]
