# SPDX-License-Identifier: MIT
"""WHEEL: one quarter of the wheel (drawn four times, turned and tinted) and the arrow inside it."""
import math

from .geom import Art

SHEET = "elements_5"
R_OUT, R_IN = 250, 168   # the ring, points
GAP = 3                  # half the gap between two quarters, points
W_Q = int(2 * R_OUT * math.sin(math.radians(45))) + 2
DIAL_W, DIAL_H = 48, 170  # the arrow turns about a point a tenth of its height up


def quarter_painter(ctx, art):
    """A ring segment from -45 to +45 degrees about the vertical, its pivot at the bottom centre."""
    cx, cy = art.w / 2, art.h
    a_in = math.asin(GAP / R_IN)
    a_out = math.asin(GAP / R_OUT)
    top = -math.pi / 2
    ctx.new_path()
    ctx.arc(cx, cy, R_OUT, top - math.pi / 4 + a_out, top + math.pi / 4 - a_out)
    ctx.arc_negative(cx, cy, R_IN, top + math.pi / 4 - a_in, top - math.pi / 4 + a_in)
    ctx.close_path()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def dial_painter(ctx, art):
    """A white arrow pointing up with a hub at its pivot; tinted in the target's colour."""
    w, h = art.w, art.h
    pivot = h * 0.9            # pixels from the top
    ctx.set_source_rgb(1, 1, 1)
    ctx.rectangle(w / 2 - 7, h * 0.25, 14, pivot - h * 0.25)
    ctx.fill()
    ctx.move_to(w / 2, 0)
    ctx.line_to(w, h * 0.3)
    ctx.line_to(0, h * 0.3)
    ctx.close_path()
    ctx.fill()
    ctx.arc(w / 2, pivot, 15, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.arc(w / 2, pivot, 6, 0, 2 * math.pi)
    ctx.fill()


def arts():
    return [Art("wheel_1", W_Q, R_OUT, [], sheet=SHEET, shape=False, painter=quarter_painter,
                doc="a quarter of the wheel, ring %d..%d, pivot at the bottom centre" % (R_IN, R_OUT)),
            Art("wheel_dial", DIAL_W, DIAL_H, [], sheet=SHEET, shape=False, painter=dial_painter,
                doc="the arrow, %dx%d, pivot a tenth of its height up" % (DIAL_W, DIAL_H))]
