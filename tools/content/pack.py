# SPDX-License-Identifier: MIT
"""Packs pictures into sprite sheets (shelves, tallest first) and writes the sheet PNG + frame list."""
import os

import cairo

from . import plist as P

PAD = 2        # transparent pixels around each frame so filtering never bleeds a neighbour in
MAX_SIDE = 2048


def _shelves(items, width):
    x = y = shelf_h = 0
    placed = []
    for name, surf in items:
        w, h = surf.get_width(), surf.get_height()
        if w + 2 * PAD > width:
            return None
        if x + w + 2 * PAD > width:
            y += shelf_h
            x = shelf_h = 0
        placed.append((name, surf, x + PAD, y + PAD))
        x += w + 2 * PAD
        shelf_h = max(shelf_h, h + 2 * PAD)
    return placed, y + shelf_h


def _pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def pack(items):
    """items: [(frame name, cairo surface)] -> (placements, W, H) with power-of-two sides."""
    items = sorted(items, key=lambda it: (-it[1].get_height(), -it[1].get_width(), it[0]))
    best = None
    for width in (256, 512, 1024, 2048):
        res = _shelves(items, width)
        if res is None:
            continue
        placed, used_h = res
        H = max(_pow2(used_h), 1)
        if H > MAX_SIDE:
            continue
        if best is None or width * H < best[1] * best[2]:
            best = (placed, width, H)
    if best is None:
        raise ValueError("frames do not fit in a %d sheet" % MAX_SIDE)
    return best


def write_sheet(out_dir, sheet_name, items):
    placed, W, H = pack(items)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    ctx = cairo.Context(sheet)
    frames = {}
    for name, surf, x, y in sorted(placed, key=lambda p: p[0]):
        ctx.set_source_surface(surf, x, y)
        ctx.set_operator(cairo.OPERATOR_SOURCE)
        ctx.rectangle(x, y, surf.get_width(), surf.get_height())
        ctx.fill()
        w, h = surf.get_width(), surf.get_height()
        frames[name] = {"frame": P.rect(x, y, w, h), "offset": P.point(0, 0), "sourceSize": P.size(w, h)}
    sheet.flush()
    png = os.path.join(out_dir, sheet_name + ".png")
    sheet.write_to_png(png)
    P.write(os.path.join(out_dir, sheet_name + ".plist"),
            {"frames": frames,
             "metadata": {"format": 1, "textureFileName": sheet_name + ".png", "size": P.size(W, H)}})
    return {name: (x, y) for name, _s, x, y in placed}, (W, H)
