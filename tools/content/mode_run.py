# SPDX-License-Identifier: MIT
"""RUN: the ground band, the drop, and the block's round outline (the block shows the ball skin)."""
from .geom import Art, Circle, tri

DROP_W, DROP_H, DROP_R = 28, 40, 14


def drop_parts():
    """A round bottom under a pointed top: the circle and the triangle tangent to it at 30 degrees."""
    cy = -DROP_H / 2 + DROP_R
    sx, sy = DROP_R * 0.8660254, cy + DROP_R * 0.5
    return [Circle(0, cy, DROP_R), tri((-sx, sy), (sx, sy), (0, DROP_H / 2))]


def arts():
    out = [Art("run_drop", DROP_W, DROP_H, drop_parts(), sheet="elements_8",
               doc="drop %dx%d: a circle r%d under a point" % (DROP_W, DROP_H, DROP_R))]
    # the ground "up_1" and the block's body "spring_block" are shared pieces (shared_pieces.py)
    return out
