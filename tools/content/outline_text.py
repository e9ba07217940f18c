# SPDX-License-Identifier: MIT
"""Text drawn into a picture from a font file named by its path, glyph outline by glyph outline: no font
family is looked up, so the picture is the same on every machine whatever fonts it has."""
import functools
import os
import tempfile

from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTCollection, TTFont

from . import fonts, pixelfont


@functools.lru_cache(maxsize=None)
def _font(path):
    if not os.path.exists(path):
        raise SystemExit("gen_content: font %s is missing" % path)
    return TTCollection(path).fonts[0] if path.endswith(".ttc") else TTFont(path)


@functools.lru_cache(maxsize=None)
def game_font():
    """The game's own face, built as the content build builds it."""
    d = tempfile.mkdtemp(prefix="os-font-")
    path = os.path.join(d, "04b_19.ttf")
    pixelfont.build(path)
    return path


def cjk_font():
    return fonts.CJK_FONT


class _CairoPen(BasePen):
    def __init__(self, glyph_set, ctx, x, y, k):
        super().__init__(glyph_set)
        self.c, self.x, self.y, self.k = ctx, x, y, k

    def _p(self, pt):
        return self.x + pt[0] * self.k, self.y - pt[1] * self.k  # font units grow upward

    def _moveTo(self, pt):
        self.c.move_to(*self._p(pt))

    def _lineTo(self, pt):
        self.c.line_to(*self._p(pt))

    def _curveToOne(self, p1, p2, p3):
        self.c.curve_to(*self._p(p1), *self._p(p2), *self._p(p3))

    def _closePath(self):
        self.c.close_path()


def _layout(font, text):
    """(glyph name, pen x in font units) per character, and the text's advance."""
    cmap, hmtx = font.getBestCmap(), font["hmtx"]
    out, x = [], 0
    for ch in text:
        name = cmap.get(ord(ch), ".notdef")
        out.append((name, x))
        x += hmtx[name][0]
    return out, x


def ink_box(path, text, size):
    """(x0, y0, x1, y1) of the inked text in points, baseline at y = 0, y growing downward."""
    font = _font(path)
    glyphs = font.getGlyphSet()
    k = size / font["head"].unitsPerEm
    box = None
    for name, x in _layout(font, text)[0]:
        pen = BoundsPen(glyphs)
        glyphs[name].draw(pen)
        if pen.bounds is None:
            continue
        gx0, gy0, gx1, gy1 = pen.bounds
        b = ((x + gx0) * k, -gy1 * k, (x + gx1) * k, -gy0 * k)
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
    return box or (0, 0, 0, 0)


def show_centred(ctx, path, text, size, cx, cy):
    """Fills `text` in the context's current source with its inked box centred on (cx, cy)."""
    font = _font(path)
    glyphs = font.getGlyphSet()
    k = size / font["head"].unitsPerEm
    x0, y0, x1, y1 = ink_box(path, text, size)
    ox, oy = cx - (x0 + x1) / 2, cy - (y0 + y1) / 2
    ctx.new_path()
    for name, x in _layout(font, text)[0]:
        glyphs[name].draw(_CairoPen(glyphs, ctx, ox + x * k, oy, k))
    ctx.fill()


def advance(path, text, size):
    font = _font(path)
    return _layout(font, text)[1] * size / font["head"].unitsPerEm


def show_at(ctx, path, text, size, x, baseline):
    """Fills `text` in the context's current source, its pen starting at (x, baseline)."""
    font = _font(path)
    glyphs = font.getGlyphSet()
    k = size / font["head"].unitsPerEm
    ctx.new_path()
    for name, gx in _layout(font, text)[0]:
        glyphs[name].draw(_CairoPen(glyphs, ctx, x + gx * k, baseline, k))
    ctx.fill()
