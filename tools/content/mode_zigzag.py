"""ZIGZAG: the body of the ball that is placed by hand every frame, "ball_dash". DODGE, DASH and the later
modes with such a ball use this one outline; the skin picture is chosen at run time."""
from .geom import Art, Circle

BALL_DASH_R = 23.0   # drawn 50 points across: a hair inside the picture's rim


def arts():
    side = int(2 * BALL_DASH_R) + 2
    return [Art("ball_dash", side, side, [Circle(0, 0, BALL_DASH_R)], sheet=None,
                doc="ball body, circle r%g" % BALL_DASH_R)]
