# SPDX-License-Identifier: MIT
"""FLAPPY's obstacles (pipes, blocks, the wheel) and BOUNCE's sliding pads. Pipes and blocks are plain
rectangles: the sliding pipes and the walls by the wheel get box bodies of their drawn size."""
from .geom import Art, arm, rect, stadium, Circle

PIPE_W, PIPE_H = 100, 860      # tall enough to close the screen above and below any opening
# Two arms: with three the ball could hardly get by at the starting speed.
WHEEL_REACH, WHEEL_ARM, WHEEL_HUB, WHEEL_ARMS = 198, 28, 36, 2
PAD_W, PAD_H = 60, 852
GREY = 0.80


def bands(*spans):
    """Grey bands across the picture: (y0, y1) in points from the bottom, as lighter shades once tinted."""
    def deco(ctx, art):
        ctx.set_source_rgba(GREY, GREY, GREY, 1)
        for y0, y1 in spans:
            ctx.rectangle(8, art.h - y1, art.w - 16, y1 - y0)
            ctx.fill()
    return deco


def stripe(x0, x1, margin):
    """A grey stripe down the picture from x0 to x1 (points from the left), `margin` short of each end."""
    def deco(ctx, art):
        ctx.set_source_rgba(GREY, GREY, GREY, 1)
        ctx.rectangle(x0, margin, x1 - x0, art.h - 2 * margin)
        ctx.fill()
    return deco


def hub(r):
    def deco(ctx, art):
        ctx.set_source_rgba(GREY, GREY, GREY, 1)
        ctx.arc(art.w / 2, art.h / 2, r, 0, 6.283185307)
        ctx.fill()
    return deco


def arts():
    hw, hh = PIPE_W / 2, PIPE_H / 2
    pipe = Art("flap_1", PIPE_W, PIPE_H, [rect(-hw, -hh, hw, hh)], sheet="elements_6",
               deco=bands((12, 30), (PIPE_H - 30, PIPE_H - 12)),
               doc="pipe %dx%d, banded near both ends" % (PIPE_W, PIPE_H))
    # the block "flap_3" is shared with PIANO TILE (shared_pieces.py)
    spokes = ([arm(0, 0, 0, WHEEL_REACH, WHEEL_ARM, 90 + 360 / WHEEL_ARMS * i) for i in range(WHEEL_ARMS)]
              + [Circle(0, 0, WHEEL_HUB)])
    tip = (WHEEL_REACH ** 2 + (WHEEL_ARM / 2) ** 2) ** 0.5
    side = 2 * int(tip + 1.5)
    wheel = Art("flap_2", side, side, spokes, sheet="elements_8", deco=hub(WHEEL_HUB * 0.45),
                doc="wheel of %d arms %dx%d, hub r%d, %dx%d" % (WHEEL_ARMS, WHEEL_REACH, WHEEL_ARM, WHEEL_HUB, side, side))
    # Drawn for the right wall: the stripe faces the field; the left wall's pads are turned round.
    pad = Art("bounce_1", PAD_W, PAD_H, stadium(0, 0, PAD_H, PAD_W, 90), sheet="elements_6",
              deco=stripe(10, 22, PAD_W / 2 + 6),
              doc="pad %dx%d with round ends" % (PAD_W, PAD_H))
    return [pipe, wheel, pad]
