# SPDX-License-Identifier: MIT
"""Playfield frames and the pieces of single modes (GRAVITY and JOYSTICK share the frame; 2CARS)."""
import math

import cairo

from .geom import Art, Circle, octagon, rect

FRAME = 10       # wall thickness of the playfield frame, points
FRAME_DUAL = 8


def frame(name, w_pt, h_pt, t, sheet, shape_file):
    """Side walls and a ceiling along the edges of the field, drawn at scale 2. The bottom stays open:
    pieces leave through it and the ball may be steered below the edge."""
    hw, hh = w_pt / 2, h_pt / 2
    parts = [rect(-hw, -hh, -hw + t, hh), rect(hw - t, -hh, hw, hh), rect(-hw + t, hh - t, hw - t, hh)]
    return Art(name, w_pt // 2, h_pt // 2, parts, scale=2, sheet=sheet, shape_file=shape_file,
               doc="frame %gx%g: walls %g thick left, right and top; open at the bottom" % (w_pt, h_pt, t))


def frames():
    return [frame("container_bg", 640, 1136, FRAME, "elements_1", "linesphysics"),
            frame("container_dual_bg", 320, 1136, FRAME_DUAL, "elements-dual", "linesphysics-dual")]


# ---- 2CARS ---------------------------------------------------------------------------------------------

CAR_COLOURS = {1: (0.94, 0.33, 0.38), 2: (0.16, 0.64, 0.90)}


def car_painter(col):
    def paint(ctx, art):
        ctx.set_source_rgb(*col)
        for p in art.parts:
            art.path(ctx, [p])
            ctx.fill()
        w, h = art.w, art.h
        dark = tuple(c * 0.55 for c in col)
        ctx.set_source_rgb(*dark)
        ctx.rectangle(w * 0.2, h * 0.22, w * 0.6, h * 0.16)   # windscreen
        ctx.fill()
        ctx.rectangle(w * 0.24, h * 0.66, w * 0.52, h * 0.12)  # rear window
        ctx.fill()
        ctx.set_source_rgb(1, 1, 0.85)
        for x in (w * 0.22, w * 0.78):
            ctx.arc(x, h * 0.07, 3.5, 0, 2 * math.pi)
            ctx.fill()
    return paint


def token_painter(col, kind):
    def paint(ctx, art):
        art.path(ctx, art.parts)
        ctx.set_source_rgb(*col)
        ctx.fill()
        cx, cy = art.w / 2, art.h / 2
        ctx.set_source_rgb(1, 1, 1)
        if kind == "circle":
            ctx.arc(cx, cy, art.w * 0.26, 0, 2 * math.pi)
            ctx.fill()
            ctx.set_source_rgb(*col)
            ctx.arc(cx, cy, art.w * 0.15, 0, 2 * math.pi)
            ctx.fill()
        else:
            s = art.w * 0.44
            ctx.rectangle(cx - s / 2, cy - s / 2, s, s)
            ctx.fill()
            s2 = art.w * 0.22
            ctx.set_source_rgb(*col)
            ctx.rectangle(cx - s2 / 2, cy - s2 / 2, s2, s2)
            ctx.fill()
    return paint


def cars():
    out = []
    for road, col in CAR_COLOURS.items():
        out.append(Art("car_%d_1" % road, 60, 100, [octagon(0, 0, 60, 100, 14)], sheet="elements_7",
                       painter=car_painter(col), doc="car 60x100, corners cut 14"))
        out.append(Art("car_%d_2" % road, 60, 60, [Circle(0, 0, 29)], sheet="elements_7",
                       painter=token_painter(col, "circle"), doc="circle to collect, r29"))
        out.append(Art("car_%d_3" % road, 58, 58, [octagon(0, 0, 56, 56, 6)], sheet="elements_7",
                       painter=token_painter(col, "square"), doc="square to avoid, 56x56"))
    return out


# ---- JOYSTICK ------------------------------------------------------------------------------------------

def joystick_bg_painter(ctx, art):
    c = art.w / 2
    ctx.arc(c, c, c - 1, 0, 2 * math.pi)
    ctx.set_source_rgba(0.5, 0.5, 0.5, 0.35)
    ctx.fill()
    ctx.arc(c, c, c - 4, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.7)
    for k in range(4):
        a = math.radians(90 * k)
        ctx.save()
        ctx.translate(c + (c - 22) * math.cos(a), c + (c - 22) * math.sin(a))
        ctx.rotate(a)
        ctx.move_to(8, 0)
        ctx.line_to(-6, -9)
        ctx.line_to(-6, 9)
        ctx.close_path()
        ctx.fill()
        ctx.restore()


def joystick_painter(ctx, art):
    c = art.w / 2
    ctx.arc(c, c, c - 1, 0, 2 * math.pi)
    ctx.set_source_rgba(0.15, 0.15, 0.15, 0.85)
    ctx.fill()
    ctx.arc(c, c, c - 12, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(4)
    ctx.stroke()


def joystick():
    return [Art("joystick_bg", 200, 200, [], sheet="elements_8", shape=False, painter=joystick_bg_painter,
                doc="joystick base, radius 100"),
            Art("joystick", 90, 90, [], sheet="elements_8", shape=False, painter=joystick_painter,
                doc="joystick thumb")]


def misc():
    def paint(ctx, art):
        ctx.rectangle(0, 0, art.w, art.h)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return [Art("white_square", 8, 8, [], sheet="elements_9", shape=False, painter=paint,
                doc="plain white square for tinted quads")]
