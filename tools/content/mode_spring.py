# SPDX-License-Identifier: MIT
"""SPRING: bars with one gap each, the base under the ball and the ball's body."""
from .track import gap_bar

SHEET = "elements_4"
BAR_WIDTH = 1100   # reaches both walls wherever the gap stands (x 130..510)
BAR_THICK = 30
GAP = 110          # the 40-point ball passes with 35 points to spare on either side


def arts():
    # the base floor "up_1" and the ball's body "spring_block" are shared pieces (shared_pieces.py)
    return [gap_bar("spring_1", BAR_WIDTH, BAR_THICK, GAP, SHEET)]
