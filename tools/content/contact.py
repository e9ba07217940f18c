# SPDX-License-Identifier: MIT
"""A contact sheet of every frame with its name and its body outline drawn over it, for people."""
import math

import cairo

from .balls import BALL_SHAPES, SIZE as BALL_PX
from .geom import Circle
from . import outline_text

TILE_W, TILE_H, PIC_H, COLS = 170, 150, 122, 10


def draw_outline(ctx, art, parts, k):
    """k: tile pixels per picture pixel."""
    ctx.set_source_rgba(0.95, 0.1, 0.2, 0.95)
    ctx.set_line_width(1.2)
    for p in parts:
        if isinstance(p, Circle):
            x, y = art.to_px(p.cx, p.cy)
            ctx.new_sub_path()
            ctx.arc(x * k, y * k, p.r / art.scale * k, 0, 2 * math.pi)
        else:
            pts = [art.to_px(*q) for q in p.pts]
            ctx.move_to(pts[0][0] * k, pts[0][1] * k)
            for q in pts[1:]:
                ctx.line_to(q[0] * k, q[1] * k)
            ctx.close_path()
    ctx.stroke()


def write(path, arts, surfaces):
    """arts: frame Arts in display order; surfaces: frame name -> rendered picture."""
    rows = (len(arts) + COLS - 1) // COLS
    W, H = COLS * TILE_W, rows * TILE_H + 40
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    ctx = cairo.Context(s)
    ctx.set_source_rgb(0.93, 0.93, 0.93)
    ctx.paint()
    face = outline_text.cjk_font()  # a full Latin set, loaded by path
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    outline_text.show_at(ctx, face, "Orbit Sprint frames (%d) - red: body outline" % len(arts), 18, 10, 28)
    for i, art in enumerate(arts):
        col, row = i % COLS, i // COLS
        x0, y0 = col * TILE_W, 40 + row * TILE_H
        ctx.save()
        ctx.rectangle(x0 + 4, y0 + 4, TILE_W - 8, PIC_H)
        ctx.set_source_rgb(0.42, 0.45, 0.52)
        ctx.fill()
        surf = surfaces[art.frame]
        k = min((TILE_W - 14) / art.w, (PIC_H - 10) / art.h, 2.0)
        ox = x0 + (TILE_W - art.w * k) / 2
        oy = y0 + 4 + (PIC_H - art.h * k) / 2
        ctx.translate(ox, oy)
        ctx.save()
        ctx.scale(k, k)
        ctx.set_source_surface(surf, 0, 0)
        ctx.paint()
        ctx.restore()
        if art.shape:
            draw_outline(ctx, art, art.phys, k)
        elif art.name.startswith("c_ball"):
            r = BALL_SHAPES["ball"] * BALL_PX / 50.0
            ctx.arc(art.w / 2 * k, art.h / 2 * k, r * k, 0, 2 * math.pi)
            ctx.set_source_rgba(0.95, 0.1, 0.2, 0.95)
            ctx.set_line_width(1.2)
            ctx.stroke()
        ctx.restore()
        ctx.set_source_rgb(0.1, 0.1, 0.1)
        label = "%s %dx%d%s" % (art.name, art.w, art.h, " x2" if art.scale == 2 else "")
        width = outline_text.advance(face, label, 10)
        outline_text.show_at(ctx, face, label, 10, x0 + max(2, (TILE_W - width) / 2), y0 + PIC_H + 18)
    s.flush()
    s.write_to_png(path)
