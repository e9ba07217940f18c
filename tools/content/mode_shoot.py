# SPDX-License-Identifier: MIT
"""SHOOT: the plane (white: red or black is laid on it), the bullet, the two guns and the platform."""
import math

from .geom import Art, box, tri

PLANE_W, PLANE_H = 96, 72
GUN = 80
PLATFORM_W, PLATFORM_H = 200, 40


def plane_parts():
    """Nose down, toward the platform: fuselage, swept wings, tail plane."""
    hw, hh = PLANE_W / 2, PLANE_H / 2
    return [box(0, 4, 16, PLANE_H - 20),                                   # fuselage
            tri((-8, -22), (8, -22), (0, -hh)),                             # nose
            tri((-hw, 6), (0, -14), (0, 14)), tri((hw, 6), (0, 14), (0, -14)),   # wings
            tri((-22, hh), (0, hh - 14), (0, hh)), tri((22, hh), (0, hh), (0, hh - 14))]  # tail


def gun_painter(col):
    def paint(ctx, art):
        c = art.w / 2
        ctx.set_source_rgb(*col)
        ctx.arc(c, c + 8, c - 10, 0, 2 * math.pi)   # turret
        ctx.fill()
        ctx.rectangle(c - 8, 2, 16, c)            # barrel, pointing up the screen
        ctx.fill()
        ctx.set_source_rgb(1, 1, 1)
        ctx.arc(c, c + 8, 9, 0, 2 * math.pi)
        ctx.fill()
    return paint


def platform_painter(ctx, art):
    ctx.set_source_rgb(1, 1, 1)
    ctx.rectangle(0, 0, art.w, art.h)
    ctx.fill()
    ctx.set_source_rgb(0.78, 0.78, 0.78)
    for i in range(6):
        x = 10 + i * (art.w - 20) / 5.0
        ctx.move_to(x - 6, art.h - 4)
        ctx.line_to(x + 6, 4)
    ctx.set_line_width(4)
    ctx.stroke()


def arts():
    out = [Art("shoot_pane", PLANE_W, PLANE_H, plane_parts(), sheet="elements_9", shape=False,
               doc="plane %dx%d, nose down" % (PLANE_W, PLANE_H)),
           Art("shoot_black", GUN, GUN, [], sheet="elements_9", shape=False, painter=gun_painter((0, 0, 0)),
               doc="black gun"),
           Art("shoot_red", GUN, GUN, [], sheet="elements_9", shape=False, painter=gun_painter((1, 0, 0)),
               doc="red gun"),
           Art("shoot_platform", PLATFORM_W, PLATFORM_H, [], sheet="elements_9", shape=False,
               painter=platform_painter, doc="platform %dx%d" % (PLATFORM_W, PLATFORM_H))]
    # the plane's body "plane_blue" and the bullet "bullet" are PLANES' (mode_planes.py); hits are judged by
    # the drawn boxes
    return out
