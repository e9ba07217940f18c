# SPDX-License-Identifier: MIT
"""ZIGZAG: nothing of its own to draw. Its ball, placed by hand every frame, uses the "ball_dash" body of
the ball shapes (balls.py), as DODGE, DASH, LEAP and the other hand-placed balls do; the skin picture is
chosen at run time."""


def arts():
    return []
