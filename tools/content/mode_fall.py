# SPDX-License-Identifier: MIT
"""FALL's rising bars and its ball outline. Each bar is wider than the field, so it closes the field
wherever it is shifted; its openings, 130 points wide, let the 92-point ball drop through."""
from .geom import Art, Circle, rect

THICK = 30
GAP = 130
ONE_W = 1000            # one opening, shifted up to 180 points either way
TWO_W, TWO_AT = 900, 110  # two openings 110 points either side of the centre, shifted up to 95
GREY = 0.80


def bar_with_openings(name, width, centres):
    """Straight pieces between the openings, with round ends facing each opening."""
    r = THICK / 2
    edges = [-width / 2]
    for c in centres:
        edges += [c - GAP / 2, c + GAP / 2]
    edges.append(width / 2)
    parts = []
    for i in range(0, len(edges), 2):
        x0, x1 = edges[i], edges[i + 1]
        left_round = i > 0
        right_round = i + 2 < len(edges)
        a = x0 + (r if left_round else 0)
        b = x1 - (r if right_round else 0)
        parts.append(rect(a, -r, b, r))
        if left_round:
            parts.append(Circle(a, 0, r))
        if right_round:
            parts.append(Circle(b, 0, r))
    return Art(name, width, THICK, parts, sheet="elements_3",
               doc="bar %dx%d, openings of %d at x %s" % (width, THICK, GAP, ",".join("%g" % c for c in centres)))


def arts():
    return [bar_with_openings("fall_1", ONE_W, [0]),
            bar_with_openings("fall_2", TWO_W, [-TWO_AT, TWO_AT]),
            # the ball skin is drawn unscaled (96 points); its rim is a 47-point circle
            Art("fall_ball", 96, 96, [Circle(0, 0, 46)], sheet=None, doc="FALL ball outline r46")]
