# SPDX-License-Identifier: MIT
"""SMASH: the brick that comes down each lane (white: the style tints it)."""
from .geom import Art, octagon

W, H, CUT = 90, 44, 6


def brick_deco(ctx, art):
    """Mortar lines in light grey, so a tinted brick still reads as a brick."""
    ctx.set_source_rgba(0.78, 0.78, 0.78, 1)
    ctx.set_line_width(3)
    ctx.move_to(6, art.h / 2)
    ctx.line_to(art.w - 6, art.h / 2)
    for x, y0, y1 in ((art.w * 0.5, 6, art.h / 2), (art.w * 0.28, art.h / 2, art.h - 6),
                      (art.w * 0.72, art.h / 2, art.h - 6)):
        ctx.move_to(x, y0)
        ctx.line_to(x, y1)
    ctx.stroke()


def arts():
    return [Art("smash_1", W, H, [octagon(0, 0, W, H, CUT)], sheet="elements_8", deco=brick_deco,
                doc="brick %dx%d, corners cut %d" % (W, H, CUT))]
