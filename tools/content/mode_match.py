# SPDX-License-Identifier: MIT
"""MATCH and TWIST: the tile of the bottom row, its four symbols, and the four falling shapes."""
from .geom import Art, Circle, box, ngon, octagon, tri

SHEET = "elements_9"
TILE = 108        # tile picture and outline; the sprite is drawn at 0.95, 103 points across
SHAPE = 80        # falling shapes, points
SYMBOL_PX = 84    # tile symbols, pixels (drawn at 0.85 on the tile)
EDGE = (0.18, 0.18, 0.18)


def symbol_parts(kind, size):
    """The one outline of each symbol, `size` points across, centred."""
    r = size / 2
    if kind == "square":
        return [box(0, 0, size * 0.92, size * 0.92)]
    if kind == "circle":
        return [Circle(0, 0, r)]
    if kind == "triangle":
        h = size * 0.92
        return [tri((-r, -h / 2), (r, -h / 2), (0, h / 2))]
    return [ngon(0, 0, r, 6, 90)]


def edged_painter(edge_width):
    """White fill inside a dark rim: the tint colours the fill, the rim keeps the shape legible on any
    colour underneath, white included."""
    def paint(ctx, art):
        art.path(ctx, art.parts)
        ctx.set_source_rgb(*EDGE)
        ctx.fill()
        ctx.save()
        cx, cy = art.w / 2, art.h / 2
        k = 1 - 2 * edge_width / max(art.w, art.h)
        ctx.translate(cx, cy)
        ctx.scale(k, k)
        ctx.translate(-cx, -cy)
        art.path(ctx, art.parts)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        ctx.restore()
    return paint


def tile_painter(ctx, art):
    art.path(ctx, art.parts)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    # a lighter inner plate, so the symbol sits on a calm field whatever the style colour
    ctx.save()
    cx, cy = art.w / 2, art.h / 2
    ctx.translate(cx, cy)
    ctx.scale(0.84, 0.84)
    ctx.translate(-cx, -cy)
    art.path(ctx, art.parts)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill()
    ctx.restore()


KINDS = ["square", "circle", "triangle", "hexagon"]


def arts():
    out = [Art("match_bg", TILE + 2, TILE + 2, [octagon(0, 0, TILE, TILE, 14)], sheet=SHEET,
               painter=tile_painter, doc="bottom-row tile %gx%g, corners cut 14" % (TILE, TILE))]
    for kind in KINDS:
        out.append(Art("match_%s" % kind, SHAPE + 2, SHAPE + 2, symbol_parts(kind, SHAPE), sheet=SHEET,
                       painter=edged_painter(5), doc="falling %s, %g points" % (kind, SHAPE)))
        out.append(Art("match_%s_1" % kind, SYMBOL_PX + 2, SYMBOL_PX + 2, symbol_parts(kind, SYMBOL_PX),
                       sheet=SHEET, shape=False, painter=edged_painter(7), doc="tile symbol %s" % kind))
    return out
