# SPDX-License-Identifier: MIT
"""WALL: the spikes that stick out from either wall, the hole in a wall, and the ball's body."""

from .geom import Art, Circle, Poly, rect

SHEET = "elements_6"
SPIKE_W, SPIKE_H = 200, 60   # from the wall (x 9 or 631) past the whole ball (drawn 80 across)
GAP_W, GAP_H = 100, 140      # covers the wall from outside and reaches the ball's edge at x 90 / 550


def spike(name, facing):
    hw, hh = SPIKE_W / 2, SPIKE_H / 2
    pts = [(-hw, -hh), (hw - 60, -hh), (hw, 0), (hw - 60, hh), (-hw, hh)]
    if facing < 0:
        pts = [(-x, y) for x, y in pts]
    return Art(name, SPIKE_W, SPIKE_H, [Poly(pts)], sheet=SHEET,
               doc="spike %dx%d from the %s wall" % (SPIKE_W, SPIKE_H, "left" if facing > 0 else "right"))


def blank_deco(ctx, art):
    # a faint hatch so the hole reads as a hole on a white field
    ctx.set_source_rgba(0.82, 0.82, 0.82, 1)
    ctx.set_line_width(2)
    for i in range(-art.h, art.w + art.h, 12):
        ctx.move_to(i, art.h)
        ctx.line_to(i + art.h, 0)
    ctx.stroke()


def arts():
    out = [spike("wall_spike_l", 1), spike("wall_spike_r", -1),
           Art("wall_blank", GAP_W, GAP_H, [rect(-GAP_W / 2, -GAP_H / 2, GAP_W / 2, GAP_H / 2)], sheet=SHEET,
               deco=blank_deco, doc="hole in a wall %dx%d" % (GAP_W, GAP_H))]
    # the ball's body "tunnel_box" is TUNNEL's (mode_tunnel.py)
    return out
