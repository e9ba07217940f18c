# SPDX-License-Identifier: MIT
"""LAVA: the short ledges of the ladder and the band of lava. Nothing in this mode collides."""
import math

from .geom import Art, stadium

SHEET = "elements_6"
LAVA_W, LAVA_H = 140, 64   # drawn 700 wide and as high as the lava stands


def lava_painter(ctx, art):
    w, h = art.w, art.h
    waves, amp, crest = 4, 4.0, 7.0
    ctx.move_to(0, h)
    ctx.line_to(0, crest)
    for i in range(0, w + 1):
        ctx.line_to(i, crest - amp * math.cos(2 * math.pi * waves * i / w))
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    # bubbles, a lighter shade once tinted
    ctx.set_source_rgb(0.78, 0.78, 0.78)
    for x, y, r in ((18, 24, 3.5), (47, 40, 2.5), (76, 22, 3), (104, 46, 2.5), (126, 30, 3.5), (60, 56, 2)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()


def arts():
    return [Art("hop_ledge", 30, 130, stadium(0, 0, 130, 30, 90), sheet=SHEET, shape=False,
                doc="ledge 130x30 (drawn upright, shown turned a quarter)"),
            Art("hop_lava", LAVA_W, LAVA_H, [], sheet=SHEET, shape=False, painter=lava_painter,
                doc="lava band with a wavy top, stretched to the lava's height")]
