# SPDX-License-Identifier: MIT
"""BALL VS BLOCK (and SNAKE, JOIN): the numbered block and the two dividers, which JOIN also uses as its bar."""
from .geom import Art, box, octagon

SHEET = "elements_9"
BLOCK = 123       # block outline in a 127.5 slot pitch, points
EDGE = 0.55       # grey of the rim: the tint shows it as a darker shade of the block's colour


def block_painter(ctx, art):
    art.path(ctx, art.parts)
    ctx.set_source_rgb(EDGE, EDGE, EDGE)
    ctx.fill()
    cx, cy = art.w / 2, art.h / 2
    ctx.save()
    ctx.translate(cx, cy)
    k = (BLOCK - 10.0) / BLOCK
    ctx.scale(k, k)
    ctx.translate(-cx, -cy)
    art.path(ctx, art.parts)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.restore()


def arts():
    return [
        Art("bvb_1", BLOCK + 2, BLOCK + 2, [octagon(0, 0, BLOCK, BLOCK, 12)], sheet=SHEET, painter=block_painter,
            doc="numbered block %gx%g, corners cut 12" % (BLOCK, BLOCK)),
        Art("bvb_2", 12, 125, [box(0, 0, 10, 125)], sheet=SHEET, doc="short divider 10x125"),
        Art("bvb_3", 14, 250, [box(0, 0, 12, 250)], sheet=SHEET, doc="long divider and joining bar 12x250"),
    ]


def join_arts():
    """JOIN's square, shown turned 45 degrees as a diamond: the picture and its outline are one box."""
    def paint(ctx, art):
        art.path(ctx, art.parts)
        ctx.set_source_rgb(EDGE, EDGE, EDGE)
        ctx.fill()
        ctx.rectangle(art.w / 2 - 18, art.h / 2 - 18, 36, 36)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return [Art("join_square", 50, 50, [box(0, 0, 46, 46)], sheet=SHEET, painter=paint,
                doc="JOIN square 46x46, darker rim")]
