# SPDX-License-Identifier: MIT
"""DODGE: the barrier. Four blocks on every other one of the eight columns (57 points apart); shifted one
column it blocks the other four. White: the mode tints it with the style's table colour."""
from .geom import Art, octagon

COLUMN = 57.0
BLOCK_W, BLOCK_H = 52, 40          # a ball (r23) passes an open column with 8 points to spare each side
CENTRES = (-199.5, -85.5, 28.5, 142.5)  # seen from the barrier's centre at x 320: columns 1, 3, 5, 7


def arts():
    w = 2 * (max(abs(c) for c in CENTRES) + BLOCK_W / 2)
    parts = [octagon(c, 0, BLOCK_W, BLOCK_H, 8) for c in CENTRES]
    return [Art("line_2_2", w, BLOCK_H, parts, sheet="elements_9",
                doc="barrier: blocks %dx%d at x %s, on every other column" %
                (BLOCK_W, BLOCK_H, ",".join("%g" % c for c in CENTRES)))]
