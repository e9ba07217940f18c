# SPDX-License-Identifier: MIT
"""SNAKE: the frame around its 21 x 37 grid of 30-point cells (blocks and food come from BALL VS BLOCK)."""
from .ui import rounded, surface

W, H = 640, 1120   # drawn at its shown size, so the cell lines stay one pixel sharp
MARGIN = 5
CELL = 30
COLUMNS, ROWS = 21, 37


def edge():
    s, c = surface(W, H)
    x0, y0 = MARGIN, MARGIN
    gw, gh = CELL * COLUMNS, CELL * ROWS
    # faint cell lines, so a player can count the cells to the food
    c.set_source_rgba(0, 0, 0, 0.06)
    c.set_line_width(1)
    for i in range(1, COLUMNS):
        c.move_to(x0 + CELL * i + 0.5, y0)
        c.line_to(x0 + CELL * i + 0.5, y0 + gh)
    for j in range(1, ROWS):
        c.move_to(x0, y0 + CELL * j + 0.5)
        c.line_to(x0 + gw, y0 + CELL * j + 0.5)
    c.stroke()
    # the wall the head must not leave through
    c.set_source_rgb(0.16, 0.16, 0.18)
    c.set_line_width(MARGIN)
    rounded(c, MARGIN / 2, MARGIN / 2, W - MARGIN, H - MARGIN, 6)
    c.stroke()
    return s


def arts():
    return []


def ui_pictures():
    return [("edge.png", edge())]
