# SPDX-License-Identifier: MIT
"""PANEL: the touch panel across the bottom of the screen, with the instruction drawn in (one picture per
language). It is stretched sideways to the screen's width, so it is drawn to stay clean when widened."""
import math

import cairo

from . import outline_text

W, H = 640, 260          # points; the panel stands at (320, 250): y 120..380 on the field
# Each text in a font file loaded by its path (the game's own face, the CJK fallback), never by family.
TEXTS = {"touchpanel.png": ("SLIDE HERE", outline_text.game_font, 40),
         "touchpanel_cn.png": ("在此左右滑动", outline_text.cjk_font, 40)}


def _rounded(c, x, y, w, h, r):
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def _arrow_head(c, x, y, direction, size):
    c.move_to(x + direction * size, y)
    c.line_to(x - direction * size * 0.4, y - size * 0.8)
    c.line_to(x - direction * size * 0.4, y + size * 0.8)
    c.close_path()
    c.fill()


def panel(text, face, size):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    c = cairo.Context(s)
    c.set_antialias(cairo.ANTIALIAS_GRAY)
    # a dark band, full width (the frame's side walls run under it), soft top and bottom edges
    _rounded(c, 0, 6, W, H - 12, 26)
    c.set_source_rgba(0.13, 0.13, 0.16, 0.88)
    c.fill()
    c.set_source_rgba(1, 1, 1, 0.16)
    c.rectangle(0, 14, W, 3)
    c.rectangle(0, H - 17, W, 3)
    c.fill()
    # the slide rail with arrows at both ends and the finger's mark in the middle
    rail_y = 160
    c.set_source_rgba(1, 1, 1, 0.85)
    c.set_line_width(6)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.move_to(150, rail_y)
    c.line_to(W - 150, rail_y)
    c.stroke()
    _arrow_head(c, 128, rail_y, -1, 22)
    _arrow_head(c, W - 128, rail_y, 1, 22)
    # a slider knob, not a disc: the panel is stretched sideways and a disc would turn oval
    _rounded(c, W / 2 - 18, rail_y - 30, 36, 60, 12)
    c.fill()
    c.set_source_rgba(1, 1, 1, 0.35)
    c.set_line_width(4)
    _rounded(c, W / 2 - 30, rail_y - 42, 60, 84, 18)
    c.stroke()
    # the instruction above the rail
    c.set_source_rgb(1, 1, 1)
    outline_text.show_centred(c, face(), text, size, W / 2, 88)
    s.flush()
    return s


def arts():
    return []


def ui_pictures():
    return [(name, panel(*spec)) for name, spec in sorted(TEXTS.items())]
