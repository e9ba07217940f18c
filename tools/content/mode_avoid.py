# SPDX-License-Identifier: MIT
"""AVOID: the circle that swings round its own pivot. White: the mode tints it with a style colour."""
from .geom import Art, Circle

CIRCLE = 60   # points across; the hit test uses the same width


def arts():
    return [Art("circle", CIRCLE, CIRCLE, [Circle(0, 0, CIRCLE / 2 - 1)], sheet="elements_9", shape=False,
                doc="circle %d across, tinted, no body" % CIRCLE)]
