# SPDX-License-Identifier: MIT
"""The 48 ball skins. 1-38: white designs with see-through parts and holes (drawn in white and greys, the
greys then turned into partial coverage, so a tinted ball shows them as lighter shades); 39-48: multicoloured pictures that keep their colours. Every skin keeps a solid
rim, so the round body always lies on the picture."""
import math

import cairo

from .geom import Art, Circle

SIZE = 96
C = SIZE / 2
R = 47.0     # outer radius in pixels
RIM = 8.0    # solid rim kept by every design
W = (1, 1, 1)
G = (0.80, 0.80, 0.80)
G2 = (0.62, 0.62, 0.62)

# Body radii in points; each mode shows the ball at its own size (ball 50, ball_arcade 30 points).
BALL_SHAPES = {"ball": 24.0, "ball_follow": 23.0, "ball_normal": 24.0, "ball_arcade": 14.0, "ball_dash": 23.0}


def disk(ctx, r, col, cx=C, cy=C):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*col)
    ctx.fill()


def cut(ctx, draw):
    """Punch a hole: what draw() paths becomes transparent."""
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    draw()
    ctx.fill()
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in, n=5, rot=-90):
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def poly_path(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def inner_clip(ctx, r=R - RIM):
    ctx.arc(C, C, r, 0, 2 * math.pi)
    ctx.clip()


def base(ctx, col=W):
    disk(ctx, R, col)


# ---- single-colour designs ----------------------------------------------------------------------------

def d_plain(ctx):
    base(ctx)
    disk(ctx, 14, G, C - 14, C - 14)


def d_square(ctx):
    base(ctx)
    ctx.rectangle(C - 22, C - 22, 44, 44)
    ctx.set_source_rgb(*G2)
    ctx.fill()


def d_ring(ctx):
    base(ctx)
    cut(ctx, lambda: ctx.arc(C, C, R - RIM, 0, 2 * math.pi))
    disk(ctx, 12, W)


def d_double_ring(ctx):
    base(ctx)
    cut(ctx, lambda: ctx.arc(C, C, R - RIM, 0, 2 * math.pi))
    ctx.arc(C, C, 24, 0, 2 * math.pi)
    ctx.set_line_width(7)
    ctx.set_source_rgb(*W)
    ctx.stroke()


def d_target(ctx):
    base(ctx)
    for r, col in ((31, G), (22, W), (13, G), (5, W)):
        disk(ctx, r, col)


def stripes(ctx, angle, n, hole):
    base(ctx)
    ctx.save()
    inner_clip(ctx)
    ctx.translate(C, C)
    ctx.rotate(math.radians(angle))
    step = 2 * R / n
    for i in range(n):
        if i % 2:
            ctx.rectangle(-R, -R + i * step, 2 * R, step)
    if hole:
        ctx.set_operator(cairo.OPERATOR_CLEAR)
    else:
        ctx.set_source_rgb(*G)
    ctx.fill()
    ctx.restore()


def d_hstripes(ctx):
    stripes(ctx, 0, 7, False)


def d_vstripes(ctx):
    stripes(ctx, 90, 7, True)


def d_dstripes(ctx):
    stripes(ctx, 45, 9, False)


def d_polka(ctx):
    base(ctx)
    for dx, dy in ((0, 0), (-20, -12), (20, -12), (-20, 12), (20, 12), (0, -24), (0, 24)):
        cut(ctx, lambda dx=dx, dy=dy: ctx.arc(C + dx, C + dy, 6, 0, 2 * math.pi))


def d_bigdot(ctx):
    base(ctx)
    disk(ctx, 24, G)


def face(ctx, mouth, eyes="round"):
    base(ctx)
    if eyes == "round":
        for ex in (-14, 14):
            cut(ctx, lambda ex=ex: ctx.arc(C + ex, C - 10, 6, 0, 2 * math.pi))
    elif eyes == "wink":
        cut(ctx, lambda: ctx.arc(C - 14, C - 10, 6, 0, 2 * math.pi))
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.set_line_width(4)
        ctx.move_to(C + 8, C - 10)
        ctx.line_to(C + 20, C - 10)
        ctx.stroke()
        ctx.restore()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if mouth == "smile":
        ctx.arc(C, C + 2, 18, math.radians(25), math.radians(155))
        ctx.stroke()
    elif mouth == "sad":
        ctx.arc(C, C + 28, 16, math.radians(205), math.radians(335))
        ctx.stroke()
    elif mouth == "grin":
        ctx.arc(C, C + 6, 19, 0, math.pi)
        ctx.close_path()
        ctx.fill()
    elif mouth == "o":
        ctx.arc(C, C + 16, 7, 0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def d_cat(ctx):
    base(ctx)
    ctx.set_source_rgb(*G)
    poly_path(ctx, [(C - 30, C - 4), (C - 26, C - 34), (C - 8, C - 22)])
    ctx.fill()
    poly_path(ctx, [(C + 30, C - 4), (C + 26, C - 34), (C + 8, C - 22)])
    ctx.fill()
    for ex in (-12, 12):
        cut(ctx, lambda ex=ex: (ctx.save(), ctx.translate(C + ex, C), ctx.scale(0.5, 1),
                                ctx.arc(0, 0, 6, 0, 2 * math.pi), ctx.restore()))
    cut(ctx, lambda: poly_path(ctx, [(C - 5, C + 10), (C + 5, C + 10), (C, C + 16)]))


def d_star_cut(ctx):
    base(ctx)
    cut(ctx, lambda: star_path(ctx, C, C, 32, 13))


def d_star_grey(ctx):
    base(ctx)
    star_path(ctx, C, C, 34, 15)
    ctx.set_source_rgb(*G2)
    ctx.fill()


def heart_path(ctx, s=1.0):
    ctx.move_to(C, C + 26 * s)
    ctx.curve_to(C - 40 * s, C - 2 * s, C - 20 * s, C - 34 * s, C, C - 14 * s)
    ctx.curve_to(C + 20 * s, C - 34 * s, C + 40 * s, C - 2 * s, C, C + 26 * s)
    ctx.close_path()


def d_heart(ctx):
    base(ctx)
    cut(ctx, lambda: heart_path(ctx))


def d_plus(ctx):
    base(ctx)
    cut(ctx, lambda: (ctx.rectangle(C - 7, C - 26, 14, 52), ctx.rectangle(C - 26, C - 7, 52, 14)))


def d_x(ctx):
    base(ctx)
    ctx.save()
    ctx.translate(C, C)
    ctx.rotate(math.pi / 4)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.rectangle(-6, -28, 12, 56)
    ctx.rectangle(-28, -6, 56, 12)
    ctx.fill()
    ctx.restore()


def d_yinyang(ctx):
    base(ctx)
    ctx.save()
    inner_clip(ctx, R - 4)
    ctx.set_source_rgb(*G)
    ctx.arc(C, C, R, -math.pi / 2, math.pi / 2)
    ctx.fill()
    ctx.restore()
    disk(ctx, 19.5, G, C, C - 19.5)
    disk(ctx, 19.5, W, C, C + 19.5)
    disk(ctx, 5, W, C, C - 19.5)
    cut(ctx, lambda: ctx.arc(C, C + 19.5, 5, 0, 2 * math.pi))


def d_half(ctx):
    base(ctx)
    ctx.save()
    inner_clip(ctx)
    ctx.rectangle(C, 0, SIZE, SIZE)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()


def d_quarters(ctx):
    base(ctx)
    ctx.save()
    inner_clip(ctx)
    ctx.rectangle(0, 0, C, C)
    ctx.rectangle(C, C, C, C)
    ctx.set_source_rgb(*G)
    ctx.fill()
    ctx.restore()


def d_pie(ctx):
    base(ctx)
    ctx.save()
    inner_clip(ctx)
    for k in range(0, 8, 2):
        ctx.move_to(C, C)
        ctx.arc(C, C, R, math.radians(45 * k), math.radians(45 * k + 45))
        ctx.close_path()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()
    disk(ctx, 8, W)


def d_spiral(ctx):
    base(ctx)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(120):
        t = i / 119.0
        a = t * 4.2 * math.pi
        r = 3 + 33 * t
        (ctx.move_to if i == 0 else ctx.line_to)(C + r * math.cos(a), C + r * math.sin(a))
    ctx.stroke()
    ctx.restore()


def d_pinwheel(ctx):
    base(ctx)
    ctx.set_source_rgb(*G)
    for k in range(4):
        a = math.radians(90 * k)
        ctx.move_to(C, C)
        ctx.arc(C + 19 * math.cos(a), C + 19 * math.sin(a), 19, a + math.pi, a + 2 * math.pi)
        ctx.close_path()
        ctx.fill()


def d_eye(ctx):
    base(ctx)
    cut(ctx, lambda: (ctx.save(), ctx.translate(C, C), ctx.scale(1, 0.55), ctx.arc(0, 0, 34, 0, 2 * math.pi),
                      ctx.restore()))
    disk(ctx, 14, W)
    cut(ctx, lambda: ctx.arc(C, C, 5, 0, 2 * math.pi))


def d_sun(ctx):
    base(ctx)
    for k in range(10):
        a = math.radians(36 * k)
        cut(ctx, lambda a=a: poly_path(ctx, [(C + 21 * math.cos(a - 0.16), C + 21 * math.sin(a - 0.16)),
                                              (C + 37 * math.cos(a), C + 37 * math.sin(a)),
                                              (C + 21 * math.cos(a + 0.16), C + 21 * math.sin(a + 0.16))]))
    disk(ctx, 15, G)


def d_flower(ctx):
    base(ctx)
    for k in range(6):
        a = math.radians(60 * k)
        cut(ctx, lambda a=a: ctx.arc(C + 22 * math.cos(a), C + 22 * math.sin(a), 10, 0, 2 * math.pi))
    disk(ctx, 9, G)


def d_gear(ctx):
    base(ctx)

    def gear():
        for k in range(8):
            a0 = math.radians(45 * k - 10)
            a1 = math.radians(45 * k + 10)
            ctx.line_to(C + 32 * math.cos(a0), C + 32 * math.sin(a0))
            ctx.line_to(C + 32 * math.cos(a1), C + 32 * math.sin(a1))
            a2 = math.radians(45 * k + 22.5)
            ctx.line_to(C + 22 * math.cos(a2), C + 22 * math.sin(a2))
        ctx.close_path()
    cut(ctx, gear)
    disk(ctx, 11, W)


def regular_cut(n, r, rot):
    def d(ctx):
        base(ctx)
        cut(ctx, lambda: poly_path(ctx, [(C + r * math.cos(math.radians(rot + 360 * i / n)),
                                          C + r * math.sin(math.radians(rot + 360 * i / n))) for i in range(n)]))
    return d


def d_moon(ctx):
    base(ctx)
    ctx.save()
    inner_clip(ctx)
    ctx.arc(C - 6, C, 30, 0, 2 * math.pi)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()
    disk(ctx, 24, W, C - 16, C)


def d_tennis(ctx):
    base(ctx)
    ctx.set_source_rgb(*G2)
    ctx.set_line_width(5)
    ctx.arc(C - 52, C, 40, -0.9, 0.9)
    ctx.stroke()
    ctx.arc(C + 52, C, 40, math.pi - 0.9, math.pi + 0.9)
    ctx.stroke()


def d_baseball(ctx):
    base(ctx)
    ctx.set_source_rgb(*G2)
    ctx.set_line_width(2)
    ctx.arc(C - 52, C, 40, -0.9, 0.9)
    ctx.stroke()
    ctx.arc(C + 52, C, 40, math.pi - 0.9, math.pi + 0.9)
    ctx.stroke()
    ctx.set_line_width(2.5)
    for cx, a0 in ((C - 52, 0.0), (C + 52, 180.0)):
        for i in range(-3, 4):
            a = math.radians(a0 + 13 * i)
            x, y = cx + 40 * math.cos(a), C + 40 * math.sin(a)
            nx, ny = math.cos(a), math.sin(a)
            ctx.move_to(x - 5 * ny - 3 * nx, y + 5 * nx - 3 * ny)
            ctx.line_to(x + 5 * ny + 3 * nx, y - 5 * nx + 3 * ny)
        ctx.stroke()


def d_button(ctx):
    base(ctx)
    ctx.arc(C, C, 30, 0, 2 * math.pi)
    ctx.set_source_rgb(*G)
    ctx.set_line_width(3)
    ctx.stroke()
    for dx, dy in ((-10, -10), (10, -10), (-10, 10), (10, 10)):
        cut(ctx, lambda dx=dx, dy=dy: ctx.arc(C + dx, C + dy, 5, 0, 2 * math.pi))


def d_bolt(ctx):
    base(ctx)
    cut(ctx, lambda: poly_path(ctx, [(C + 6, C - 34), (C - 16, C + 4), (C - 2, C + 4), (C - 8, C + 34),
                                      (C + 16, C - 6), (C + 2, C - 6)]))


def d_paw(ctx):
    base(ctx)
    cut(ctx, lambda: (ctx.save(), ctx.translate(C, C + 10), ctx.scale(1.2, 1), ctx.arc(0, 0, 13, 0, 2 * math.pi),
                      ctx.restore()))
    for dx, dy in ((-20, -8), (-8, -22), (8, -22), (20, -8)):
        cut(ctx, lambda dx=dx, dy=dy: ctx.arc(C + dx, C + dy, 6.5, 0, 2 * math.pi))


def d_grid(ctx):
    base(ctx)
    for gx in (-20, 0, 20):
        for gy in (-20, 0, 20):
            if gx * gx + gy * gy <= 800:
                cut(ctx, lambda gx=gx, gy=gy: ctx.rectangle(C + gx - 7, C + gy - 7, 14, 14))


# ---- multicoloured skins ------------------------------------------------------------------------------

def m_beach(ctx):
    cols = [(0.93, 0.22, 0.22), (1, 1, 1), (1.0, 0.80, 0.10), (1, 1, 1), (0.15, 0.45, 0.90), (1, 1, 1)]
    for k, col in enumerate(cols):
        ctx.move_to(C, C)
        ctx.arc(C, C, R, math.radians(60 * k), math.radians(60 * k + 60))
        ctx.close_path()
        ctx.set_source_rgb(*col)
        ctx.fill()
    disk(ctx, 9, (1, 1, 1))


def m_basket(ctx):
    disk(ctx, R, (0.93, 0.48, 0.13))
    ctx.set_source_rgb(0.15, 0.08, 0.03)
    ctx.set_line_width(3)
    ctx.move_to(C - R, C)
    ctx.line_to(C + R, C)
    ctx.move_to(C, C - R)
    ctx.line_to(C, C + R)
    ctx.stroke()
    ctx.arc(C - 52, C, 40, -0.95, 0.95)
    ctx.stroke()
    ctx.arc(C + 52, C, 40, math.pi - 0.95, math.pi + 0.95)
    ctx.stroke()


def m_soccer(ctx):
    disk(ctx, R, (1, 1, 1))
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    poly_path(ctx, [(C + 14 * math.cos(math.radians(-90 + 72 * i)), C + 14 * math.sin(math.radians(-90 + 72 * i)))
                    for i in range(5)])
    ctx.fill()
    ctx.save()
    ctx.arc(C, C, R, 0, 2 * math.pi)
    ctx.clip()
    for i in range(5):
        a = math.radians(-90 + 36 + 72 * i)
        cx, cy = C + 40 * math.cos(a), C + 40 * math.sin(a)
        poly_path(ctx, [(cx + 11 * math.cos(a + math.radians(72 * j)), cy + 11 * math.sin(a + math.radians(72 * j)))
                        for j in range(5)])
        ctx.fill()
    ctx.restore()


def m_melon(ctx):
    disk(ctx, R, (0.18, 0.55, 0.20))
    disk(ctx, R - 5, (0.75, 0.92, 0.55))
    disk(ctx, R - 9, (0.95, 0.28, 0.33))
    ctx.set_source_rgb(0.12, 0.08, 0.08)
    for k in range(7):
        a = math.radians(360 / 7 * k)
        ctx.save()
        ctx.translate(C + 22 * math.cos(a), C + 22 * math.sin(a))
        ctx.rotate(a)
        ctx.scale(1.6, 1)
        ctx.arc(0, 0, 3, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()


def m_planet(ctx):
    disk(ctx, R, (0.17, 0.45, 0.85))
    ctx.save()
    ctx.arc(C, C, R, 0, 2 * math.pi)
    ctx.clip()
    ctx.set_source_rgb(0.30, 0.70, 0.30)
    for cx, cy, rx, ry in ((30, 34, 20, 13), (62, 60, 18, 22), (70, 22, 10, 8), (24, 70, 9, 7)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
    ctx.restore()
    disk(ctx, 9, (1, 1, 1), 58, 28)


def m_eyeball(ctx):
    disk(ctx, R, (1, 1, 1))
    disk(ctx, 22, (0.20, 0.55, 0.90))
    disk(ctx, 10, (0.05, 0.05, 0.08))
    disk(ctx, 4, (1, 1, 1), C + 5, C - 5)
    ctx.set_source_rgb(0.9, 0.35, 0.35)
    ctx.set_line_width(1.5)
    for a in (0.3, 2.5, 4.1):
        ctx.move_to(C + 44 * math.cos(a), C + 44 * math.sin(a))
        ctx.line_to(C + 28 * math.cos(a + 0.15), C + 28 * math.sin(a + 0.15))
    ctx.stroke()


def m_citrus(ctx):
    disk(ctx, R, (1.0, 0.60, 0.05))
    disk(ctx, R - 6, (1.0, 0.93, 0.70))
    for k in range(8):
        a0, a1 = math.radians(45 * k + 5), math.radians(45 * k + 40)
        ctx.move_to(C + 4 * math.cos((a0 + a1) / 2), C + 4 * math.sin((a0 + a1) / 2))
        ctx.arc(C, C, R - 10, a0, a1)
        ctx.close_path()
        ctx.set_source_rgb(1.0, 0.70, 0.15)
        ctx.fill()


def m_rainbow(ctx):
    cols = [(0.90, 0.20, 0.25), (1.0, 0.55, 0.10), (1.0, 0.85, 0.15), (0.25, 0.75, 0.30), (0.20, 0.50, 0.90),
            (0.50, 0.30, 0.80)]
    for i, col in enumerate(cols):
        disk(ctx, R - i * 7.5, col)
    disk(ctx, R - 6 * 7.5, (1, 1, 1))


def m_emoji(ctx):
    disk(ctx, R, (1.0, 0.80, 0.15))
    for ex in (-14, 14):
        disk(ctx, 5.5, (0.25, 0.15, 0.05), C + ex, C - 10)
    ctx.set_source_rgb(0.25, 0.15, 0.05)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.arc(C, C + 2, 20, math.radians(25), math.radians(155))
    ctx.stroke()
    disk(ctx, 6, (1.0, 0.55, 0.45), C - 26, C + 8)
    disk(ctx, 6, (1.0, 0.55, 0.45), C + 26, C + 8)


def m_eight(ctx):
    disk(ctx, R, (0.08, 0.08, 0.10))
    disk(ctx, 20, (1, 1, 1))
    ctx.set_source_rgb(0.08, 0.08, 0.10)
    ctx.set_line_width(3.5)
    ctx.arc(C, C - 6, 5.5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(C, C + 7, 7, 0, 2 * math.pi)
    ctx.stroke()
    ctx.save()
    ctx.arc(C - 20, C - 22, 10, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    ctx.restore()


DESIGNS = [
    d_plain, d_square, d_ring, d_double_ring, d_target, d_hstripes, d_vstripes, d_dstripes, d_polka, d_bigdot,
    lambda c: face(c, "smile"), lambda c: face(c, "sad"), lambda c: face(c, "o"), d_cat, d_star_cut, d_star_grey,
    d_heart, d_plus, d_x, d_yinyang, d_half, d_quarters, d_pie, d_spiral, d_pinwheel, d_eye, d_sun, d_flower,
    d_gear, regular_cut(6, 28, 0), regular_cut(3, 32, -90), d_moon, d_tennis, d_baseball, d_button, d_bolt,
    d_paw, lambda c: face(c, "grin", "wink"),
    m_beach, m_basket, m_soccer, m_melon, m_planet, m_eyeball, m_citrus, m_rainbow, m_emoji, m_eight,
]
assert len(DESIGNS) == 48


def grey_coverage(v):
    """How much of a white pixel a grey level keeps: the grey parts of skins 1-38 become see-through white,
    so a tinted ball shows them as a lighter shade of its colour instead of losing them in a flat disc."""
    if v >= 0.8:
        return 0.42 + (min(v, 1.0) - 0.8) / 0.2 * 0.58
    if v >= 0.62:
        return 0.28 + (v - 0.62) / 0.18 * 0.14
    return 0.28 * v / 0.62


def greys_to_coverage(surf):
    surf.flush()
    data = surf.get_data()
    px = bytearray(data)
    for i in range(0, len(px), 4):
        a = px[i + 3]
        if a == 0:
            continue
        v = px[i + 2] / a  # premultiplied and grey: red over alpha is the grey level
        a2 = int(round(a * grey_coverage(v)))
        px[i] = px[i + 1] = px[i + 2] = px[i + 3] = a2
    data[:] = bytes(px)
    surf.mark_dirty()


def skins():
    out = []
    for i, d in enumerate(DESIGNS, start=1):
        def painter(ctx, art, d=d, single=i <= 38):
            d(ctx)
            if single:
                greys_to_coverage(ctx.get_target())
        out.append(Art("c_ball%03d" % i, SIZE, SIZE, [], sheet="character", shape=False, painter=painter,
                       doc="ball skin %d" % i))
    return out


# Ball shapes that also have a plain white picture of their own ("ball.png": a round piece the style tints).
PLAIN_BALL_PICTURES = {"ball": "elements_9"}


def shapes():
    """Body entries for the ball shapes; the skin picture is chosen at run time, and a few shapes have a
    plain picture of the same outline too."""
    out = []
    for name, r in BALL_SHAPES.items():
        out.append(Art(name, int(2 * r) + 2, int(2 * r) + 2, [Circle(0, 0, r)], sheet=PLAIN_BALL_PICTURES.get(name),
                       doc="ball body, circle r%g" % r))
    return out
