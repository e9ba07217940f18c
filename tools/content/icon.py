# SPDX-License-Identifier: MIT
"""The application icon, drawn once as vectors and written as a 256 px PNG and an SVG: a ball on its orbit
over the game's purple."""
import math
import os

import cairo

NAME = "orbit-sprint"


def paint(ctx, size):
    s = size / 256.0
    ctx.scale(s, s)
    r = 48
    ctx.new_sub_path()
    ctx.arc(256 - r, r, r, -math.pi / 2, 0)
    ctx.arc(256 - r, 256 - r, r, 0, math.pi / 2)
    ctx.arc(r, 256 - r, r, math.pi / 2, math.pi)
    ctx.arc(r, r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.set_source_rgb(48 / 255, 2 / 255, 69 / 255)
    ctx.fill()
    # the orbit: a tilted ring
    ctx.save()
    ctx.translate(128, 132)
    ctx.rotate(math.radians(-24))
    ctx.scale(1, 0.42)
    ctx.arc(0, 0, 92, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(0.99, 0.40, 0.45)
    ctx.set_line_width(14)
    ctx.stroke()
    # the ball, white with a dark rim, riding the ring
    ctx.arc(128, 128, 50, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.1, 0.1, 0.12)
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.arc(110, 110, 12, 0, 2 * math.pi)
    ctx.set_source_rgb(0.85, 0.85, 0.9)
    ctx.fill()
    # a small moon on the near side of the orbit
    ctx.arc(206, 104, 16, 0, 2 * math.pi)
    ctx.set_source_rgb(0.13, 0.80, 0.69)
    ctx.fill()


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    png = cairo.ImageSurface(cairo.FORMAT_ARGB32, 256, 256)
    paint(cairo.Context(png), 256)
    png.write_to_png(os.path.join(out_dir, NAME + ".png"))
    svg = cairo.SVGSurface(os.path.join(out_dir, NAME + ".svg"), 256, 256)
    paint(cairo.Context(svg), 256)
    svg.finish()
