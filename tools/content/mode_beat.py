# SPDX-License-Identifier: MIT
"""BEAT's spinner ball: a solid disc with three see-through lobes round a hub. Its outline is the disc,
springy, so the ball bounces off the top and the sides."""
import math

import cairo

from .geom import Art, Circle
from . import plist as P

RADIUS = 70
LOBE_R, LOBE_AT, HUB_R = 17, 36, 12


def paint(ctx, art):
    c = art.w / 2
    ctx.arc(c, c, RADIUS, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    # The lobes and the ring are half see-through: lighter shades of any tint, and still solid enough
    # to be part of the ball the outline describes.
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(4)
    ctx.arc(c, c, RADIUS - 12, 0, 2 * math.pi)
    ctx.stroke()
    for k in range(3):
        a = math.radians(90 + 120 * k)
        ctx.arc(c + LOBE_AT * math.cos(a), c - LOBE_AT * math.sin(a), LOBE_R, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 1)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        ctx.arc(c + LOBE_AT * math.cos(a), c - LOBE_AT * math.sin(a), LOBE_R - 7, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)


class SpringyArt(Art):
    def body(self, category=0x0001, mask=0xFFFF):
        entry = Art.body(self, category, mask)
        for f in entry["fixtures"]:
            f["restitution"] = P.Real(0.8)
            f["friction"] = P.Real(0.0)
        return entry


def arts():
    side = 2 * RADIUS + 4
    return [SpringyArt("beat", side, side, [Circle(0, 0, RADIUS)], sheet="elements_8", painter=paint,
                       doc="spinner ball r%d, springy" % RADIUS)]
