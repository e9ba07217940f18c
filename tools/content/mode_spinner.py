# SPDX-License-Identifier: MIT
"""SPINNER: the fidget spinner, drawn in its own colours (the mode never tints it)."""
import math

from .geom import Art, Circle, arm

SIDE = 320
HUB_R, LOBE_R, LOBE_AT, ARM_W = 52, 54, 100, 64
BODY = (0.16, 0.17, 0.20)
RING = (0.88, 0.89, 0.91)


def spinner_parts():
    parts = [Circle(0, 0, HUB_R)]
    for k in range(3):
        deg = 90 + 120 * k
        a = math.radians(deg)
        parts.append(arm(0, 0, 0, LOBE_AT, ARM_W, deg))
        parts.append(Circle(LOBE_AT * math.cos(a), LOBE_AT * math.sin(a), LOBE_R))
    return parts


def spinner_painter(ctx, art):
    ctx.set_source_rgb(*BODY)
    for p in art.parts:
        art.path(ctx, [p])
        ctx.fill()
    for k in range(3):  # a bearing in every lobe
        a = math.radians(90 + 120 * k)
        cx, cy = art.to_px(LOBE_AT * math.cos(a), LOBE_AT * math.sin(a))
        ctx.set_source_rgb(*RING)
        ctx.arc(cx, cy, LOBE_R * 0.62, 0, 2 * math.pi)
        ctx.fill()
        ctx.set_source_rgb(*BODY)
        ctx.arc(cx, cy, LOBE_R * 0.40, 0, 2 * math.pi)
        ctx.fill()
    cx, cy = art.to_px(0, 0)  # the cap the fingers hold
    ctx.set_source_rgb(*RING)
    ctx.arc(cx, cy, HUB_R * 0.62, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(0.62, 0.63, 0.66)
    ctx.arc(cx, cy, HUB_R * 0.30, 0, 2 * math.pi)
    ctx.fill()


def arts():
    return [Art("spinner", SIDE, SIDE, spinner_parts(), sheet="elements_9", painter=spinner_painter,
                doc="fidget spinner: hub r%d, three lobes r%d at %d" % (HUB_R, LOBE_R, LOBE_AT))]
