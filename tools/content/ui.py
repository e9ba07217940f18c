# SPDX-License-Identifier: MIT
"""UI pictures loaded as image files (ui/pics): buttons and their pressed forms, page dots, row and skin
backgrounds, the tick, the colour-picker icon and the theme guide cover."""
import math

import cairo

from . import modes

DARK = (0.10, 0.10, 0.12)
PRESSED = (0.35, 0.35, 0.38)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    c.set_antialias(cairo.ANTIALIAS_GRAY)
    return s, c


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def star(ctx, cx, cy, ro, ri, n=5):
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + 180.0 * i / n)
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


# ---- icons, drawn white in a 100x100 box ---------------------------------------------------------------

def i_palette(c):
    # a painter's palette: a disc with a notch on the right and a thumb hole, four paint dabs
    c.push_group()
    c.set_source_rgb(1, 1, 1)
    c.arc(50, 50, 28, 0, 2 * math.pi)
    c.fill()
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.arc(79, 62, 12, 0, 2 * math.pi)
    c.fill()
    c.arc(58, 64, 5.5, 0, 2 * math.pi)
    c.fill()
    c.set_operator(cairo.OPERATOR_OVER)
    c.pop_group_to_source()
    c.paint()
    for (x, y), col in zip(((37, 41), (51, 33), (65, 39), (36, 57)),
                           ((0.95, 0.30, 0.35), (1.0, 0.78, 0.10), (0.20, 0.72, 0.40), (0.20, 0.55, 0.95))):
        c.arc(x, y, 6.5, 0, 2 * math.pi)
        c.set_source_rgb(*col)
        c.fill()


def i_podium(c):
    c.set_source_rgb(1, 1, 1)
    for x, h in ((24, 20), (40, 34), (56, 26)):
        c.rectangle(x, 74 - h, 16 + (4 if x == 40 else 0), h)
    c.fill()
    star(c, 50, 28, 9, 4)
    c.fill()


def i_ring(c):
    c.arc(50, 50, 28, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.9)
    c.set_line_width(4)
    c.stroke()


def i_star(c):
    star(c, 50, 53, 27, 11)
    c.set_source_rgb(1, 1, 1)
    c.fill()


def speaker(c):
    c.set_source_rgb(1, 1, 1)
    c.move_to(26, 42)
    c.line_to(38, 42)
    c.line_to(52, 30)
    c.line_to(52, 70)
    c.line_to(38, 58)
    c.line_to(26, 58)
    c.close_path()
    c.fill()


def i_sound_on(c):
    speaker(c)
    c.set_line_width(4)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for r in (10, 19):
        c.arc(54, 50, r, -0.8, 0.8)
        c.stroke()


def i_sound_off(c):
    speaker(c)
    c.set_line_width(4)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.move_to(60, 40)
    c.line_to(76, 60)
    c.move_to(76, 40)
    c.line_to(60, 60)
    c.stroke()


def i_arrow(direction):
    def draw(c):
        c.set_source_rgb(1, 1, 1)
        if direction < 0:
            c.move_to(60, 28), c.line_to(36, 50), c.line_to(60, 72)
        else:
            c.move_to(40, 28), c.line_to(64, 50), c.line_to(40, 72)
        c.set_line_width(9)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
    return draw


def i_retry(c):
    c.set_source_rgb(1, 1, 1)
    c.set_line_width(8)
    c.arc(50, 52, 22, math.radians(-60), math.radians(230))
    c.stroke()
    c.move_to(58, 20)
    c.line_to(78, 32)
    c.line_to(58, 44)
    c.close_path()
    c.fill()


def i_share(c):
    c.set_source_rgb(1, 1, 1)
    pts = ((66, 30), (34, 50), (66, 70))
    c.set_line_width(5)
    c.move_to(*pts[0]), c.line_to(*pts[1]), c.line_to(*pts[2])
    c.stroke()
    for x, y in pts:
        c.arc(x, y, 9, 0, 2 * math.pi)
        c.fill()


def i_menu(c):
    c.set_source_rgb(1, 1, 1)
    for y in (34, 48, 62):
        rounded(c, 28, y, 44, 7, 3.5)
    c.fill()


def i_home(c):
    c.set_source_rgb(1, 1, 1)
    c.move_to(50, 24)
    c.line_to(76, 48)
    c.line_to(68, 48)
    c.line_to(68, 74)
    c.line_to(32, 74)
    c.line_to(32, 48)
    c.line_to(24, 48)
    c.close_path()
    c.fill()
    c.set_source_rgb(*DARK)
    c.rectangle(44, 56, 12, 18)
    c.fill()


def round_button(icon, pressed=False):
    s, c = surface(100, 100)
    c.arc(50, 50, 48, 0, 2 * math.pi)
    c.set_source_rgba(*(PRESSED if pressed else DARK), 0.92)
    c.fill()
    if icon:
        if pressed:
            c.translate(50, 50)
            c.scale(0.92, 0.92)
            c.translate(-50, -50)
        icon(c)
    return s


def plate(w, h, col, r=16, border=None, alpha=1.0):
    s, c = surface(w, h)
    rounded(c, 1, 1, w - 2, h - 2, r)
    c.set_source_rgba(*col, alpha)
    c.fill_preserve() if border else c.fill()
    if border:
        c.set_source_rgb(*border)
        c.set_line_width(4)
        c.stroke()
    return s


def dot(r, col, alpha):
    s, c = surface(2 * r + 2, 2 * r + 2)
    c.arc(r + 1, r + 1, r, 0, 2 * math.pi)
    c.set_source_rgba(*col, alpha)
    c.fill()
    return s


def tick():
    s, c = surface(44, 44)
    c.arc(22, 22, 21, 0, 2 * math.pi)
    c.set_source_rgb(1, 1, 1)
    c.fill()
    c.move_to(11, 23)
    c.line_to(19, 31)
    c.line_to(33, 14)
    c.set_source_rgb(0.1, 0.1, 0.1)
    c.set_line_width(5)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    return s


def colour_picker_icon():
    s, c = surface(64, 64)
    for k in range(12):
        a0, a1 = math.radians(30 * k), math.radians(30 * k + 30)
        h = k / 12.0
        r, g, b = hsv(h, 0.9, 1.0)
        c.move_to(32, 32)
        c.arc(32, 32, 30, a0, a1)
        c.close_path()
        c.set_source_rgb(r, g, b)
        c.fill()
    c.arc(32, 32, 13, 0, 2 * math.pi)
    c.set_source_rgb(1, 1, 1)
    c.fill()
    c.move_to(25, 32), c.line_to(39, 32), c.move_to(32, 25), c.line_to(32, 39)
    c.set_source_rgb(0.2, 0.2, 0.2)
    c.set_line_width(3)
    c.stroke()
    return s


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]


# Where the colour style button sits (scene file gamestart.ccbi) and where the guide cover is shown:
# the guide is placed at (-25, 0) and its cover centred on it at scale 2.
STYLE_BTN = (64, 110)


def theme_cover():
    # Wider than the design so the guide, shifted 25 points left, still covers screens up to 800 wide.
    w, h = 400, 568
    s, c = surface(w, h)
    c.rectangle(0, 0, w, h)
    c.set_source_rgba(0, 0, 0, 0.72)
    c.fill()
    # light hole over the colour style button, relative to the cover's centre (the guide's centre is
    # 320 in a 640-wide design, and the button keeps its offset from the centre on wider screens)
    hx, hy = w / 2.0 + (STYLE_BTN[0] + 25 - 320) / 2.0, (1136 - STYLE_BTN[1]) / 2.0
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.arc(hx, hy, 30, 0, 2 * math.pi)
    c.fill()
    c.set_operator(cairo.OPERATOR_OVER)
    c.arc(hx, hy, 32, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.95)
    c.set_line_width(2.5)
    c.stroke()
    # a pointer from the hole up to where the guide text starts
    c.move_to(hx + 18, hy - 28)
    c.line_to(hx + 40, hy - 58)
    c.set_line_width(2)
    c.stroke()
    return s


def row_colours():
    return [(0.91, 0.33, 0.38), (0.96, 0.55, 0.13), (0.21, 0.66, 0.42), (0.16, 0.50, 0.86)]


def pictures():
    """(file name, surface) for every UI picture."""
    out = []
    buttons = {"bt_style": i_palette, "bt_rank": i_podium, "bt_shop": i_ring, "bt_rate": i_star,
               "bt_prev": i_arrow(-1), "bt_next": i_arrow(1), "bt_retry": i_retry, "bt_share": i_share,
               "bt_menu": i_menu, "bt_home": i_home}
    for name, icon in sorted(buttons.items()):
        out.append((name + ".png", round_button(icon)))
        out.append((name + "_p.png", round_button(icon, pressed=True)))
    out.append(("sound_on.png", round_button(i_sound_on)))
    out.append(("sound_off.png", round_button(i_sound_off)))
    out.append(("bt_round_p.png", round_button(None, pressed=True)))
    out.append(("point.png", dot(8, (1, 1, 1), 0.35)))
    out.append(("point_focus.png", dot(8, (1, 1, 1), 1.0)))
    for i, col in enumerate(row_colours()):
        out.append(("bt_bg_main_%d.png" % i, plate(150, 80, col, r=14)))
    out.append(("title_bg.png", band(640, 200)))
    out.append(("nolock_bg.png", plate(174, 114, (0.22, 0.22, 0.25), r=18)))
    out.append(("lock_bg.png", plate(174, 114, (0.22, 0.22, 0.25), r=18)))
    out.append(("lock_checked_bg.png", plate(174, 114, (0.22, 0.22, 0.25), r=18, border=(1.0, 0.80, 0.15))))
    out.append(("checked.png", tick()))
    out.append(("colorPicker.png", colour_picker_icon()))
    out.append(("tip_cover_for_theme.png", theme_cover()))
    out.append(("bt_bg_continue.png", plate(240, 96, (0.10, 0.10, 0.12), r=48)))
    out.append(("bt_bg_continue_pressed.png", plate(240, 96, (0.32, 0.32, 0.36), r=48)))
    out.append(("bt_bg_over.png", plate(240, 96, (0.55, 0.55, 0.58), r=48)))
    out.append(("bt_bg_over_pressed.png", plate(240, 96, (0.72, 0.72, 0.75), r=48)))
    # the joystick pictures are also kept as files for code that loads them by file name
    for art in modes.joystick():
        out.append((art.frame, art.render()))
    return out


def band(w, h):
    # a flat dark band with a hairline at each edge
    s, c = surface(w, h)
    c.rectangle(0, 0, w, h)
    c.set_source_rgba(0.09, 0.09, 0.11, 0.98)
    c.fill()
    c.set_source_rgba(1, 1, 1, 0.10)
    c.rectangle(0, 3, w, 2)
    c.rectangle(0, h - 5, w, 2)
    c.fill()
    return s
