# SPDX-License-Identifier: MIT
"""FLY: the three circles the ball circles and catches on, and the ball's body."""

from .geom import Art, Circle, hub_dot

SHEET = "elements_6"
# Radii: each circle's range of x keeps its orbit (radius + the 50-point ball) inside the frame.
CIRCLES = {"fly_1": 100, "fly_2": 85, "fly_3": 70}


def arts():
    out = [Art(name, 2 * r, 2 * r, [Circle(0, 0, r)], sheet=SHEET, deco=hub_dot(r * 0.18),
               doc="circle r%d" % r) for name, r in CIRCLES.items()]
    out.append(Art("fly_ball", 50, 50, [Circle(0, 0, 24)], sheet=None, doc="ball body drawn 50 high, r24"))
    return out
