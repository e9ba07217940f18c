# SPDX-License-Identifier: MIT
"""BRAIN: the ring, the square and circle pieces that travel on it, and their bodies.

The round piece is the plain "ball.png" of the ball shapes; the square piece "block_1.png" is a shared
piece (shared_pieces.py); the game scales both to the same size.
"""
import math

from .geom import Art, Circle, octagon

RING_R = 200       # points, the ring's radius: the pieces travel on this line
RING_LINE = 8
PIECE = 60         # points, a square's side and a circle's diameter
TOKEN_R = 28       # the token's round body: a square or a circle, it meets a piece where they touch


def ring_painter(ctx, art):
    c = art.w / 2
    ctx.arc(c, c, RING_R, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(RING_LINE)
    ctx.stroke()


def arts():
    out = [Art("brain_circle", 2 * RING_R + 20, 2 * RING_R + 20, [], sheet="elements_6", shape=False,
               painter=ring_painter, doc="the ring, radius %d, line %d" % (RING_R, RING_LINE)),
           Art("brain_ball", 2 * TOKEN_R + 2, 2 * TOKEN_R + 2, [Circle(0, 0, TOKEN_R)], sheet=None,
               doc="the token's body, circle r%d" % TOKEN_R),
           Art("brain_square", PIECE, PIECE, [octagon(0, 0, PIECE, PIECE, 2)], sheet=None,
               doc="a piece's body, %dx%d" % (PIECE, PIECE))]
    return out
