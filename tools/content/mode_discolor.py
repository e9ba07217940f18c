# SPDX-License-Identifier: MIT
"""DISCOLOR: the player's halo disc and the two round outlines (the balls themselves show the ball skin)."""
from .geom import Art, Circle

PLAYER_R, FALLING_R = 40, 25  # drawn 80 and 50 points high


def arts():
    return [Art("discolor_1", 2 * PLAYER_R, 2 * PLAYER_R, [Circle(0, 0, PLAYER_R)], sheet="elements_9",
                doc="the player's halo and body, r%d" % PLAYER_R),
            Art("discolor_2", 2 * FALLING_R, 2 * FALLING_R, [Circle(0, 0, FALLING_R)], sheet=None,
                doc="a falling ball's body, r%d" % FALLING_R)]
