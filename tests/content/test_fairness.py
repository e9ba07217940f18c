# SPDX-License-Identifier: MIT
"""For the 50-point ball, every single-track segment kind leaves a way through at least 70 points wide:
still kinds always, moving kinds for at least half of their cycle. The segment is laid out as the track
builder places it, from the shipped outlines; the walls are grown by 35 points and a path of free cells is
searched from below the segment to above it inside the frame."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import cairo  # noqa: E402

import common  # noqa: E402

CLEAR = 35.0        # half of the passage the ball needs
FRAME = 10.0        # playfield wall thickness
RES = 2.0           # points per cell
SAMPLES = 40


def size(name):
    _s, _x, _y, w, h = common.frames()[name + ".png"]
    return w, h


def tri(u):
    """0 -> 1 -> 0 over one cycle (a move there and back)."""
    u %= 1.0
    return 2 * u if u < 0.5 else 2 - 2 * u


def half_h(name):
    return size(name)[1] / 2


# A layout gives, for a phase u in [0, 1) of the segment's cycle, the sprites as (shape, dx, dy, rotation)
# relative to the anchor; rotation in degrees clockwise as sprites count it.

def still(name, dx=0.0, rot=0.0, H=None):
    def lay(u):
        h = half_h(name) if H is None else H
        return [(name, dx, h, rot)]
    return lay


def sway(name, x0, d, rot=0.0, H=None, y=None):
    def lay(u):
        h = half_h(name) if H is None else H
        return [(name, x0 + d * tri(u), h if y is None else y, rot)]
    return lay


def spin(name, sign=1, H=None, dx=0.0):
    def lay(u):
        h = size(name)[0] / 2 if H is None else H
        return [(name, dx, h, sign * 360.0 * u)]
    return lay


def combine(*lays):
    def lay(u):
        out = []
        for f in lays:
            out += f(u)
        return out
    return lay


def line8(main, second=None, second_dx=0.0, turning=None, sign=1):
    def lay(u):
        H = half_h(main)
        m_rot = sign * 360.0 * u if turning == "main" else 0.0
        out = [(main, 0.0, H, m_rot)]
        if second:
            s_rot = sign * 360.0 * u if turning == "second" else 0.0
            out.append((second, second_dx, H, s_rot))
        return out
    return lay


def rock_kind4(u):
    H = half_h("line_2")
    rot = 45.0 - 90.0 * tri(u)
    return [("line_2", 0.0, H, 0.0), ("line_2_1", 0.0, 2 * H - 10, rot)]


def gears(k):
    name = ("line_6_1", "line_6_2", "line_6_3")[k]

    def lay(u):
        H = half_h(name)
        return [(name, -100.0, H, -360.0 * u), (name, 100.0, H, (180.0 if k == 2 else 0.0) + 360.0 * u),
                ("line_6", -330.0, H, 0.0), ("line_6", 330.0, H, 0.0)]
    return lay


def line10(n):
    name = "line_10_%d" % n
    return still(name, -1.0, H=size(name)[1])


def kind55(s, dir_a, dir_b):
    """Parts turning at 2.5 s and 4.0 s: one joint cycle is 20 s."""
    def lay(u):
        H = size("line_10_29")[1]
        t = 20.0 * u
        a = ("line_10_29_2", 27.0 * s, H - 222 if s > 0 else H + 253, dir_a * 360.0 * t / 2.5)
        places = [(27.0, H - 222), (-27.0, H + 253)]
        pa, pb = (places[0], places[1]) if s > 0 else (places[1], places[0])
        a = ("line_10_29_2", pa[0], pa[1], dir_a * 360.0 * t / 2.5)
        b = ("line_10_29_1", pb[0], pb[1], dir_b * 360.0 * t / 4.0)
        return [a, b, ("line_10_29", -1.0, H, 0.0)]
    return lay


def kind56(part, sign):
    def lay(u):
        H = size("line_10_30")[1]
        return [(part, 0.0, H - 162, sign * 360.0 * u), ("line_10_30", -1.0, H, 0.0)]
    return lay


def cases():
    """(label, layout, moving) for every single-track kind and each of its random outcomes."""
    C = []
    for off in (-179, -90, 0, 90, 179):
        C.append(("0 off %d" % off, still("line_1", off), False))
    C.append(("1", sway("line_1", -180, 360), True))
    C.append(("2", sway("line_1_1", -150, 300), True))
    C.append(("3", still("line_2"), False))
    C.append(("4", rock_kind4, True))
    C.append(("5", still("line_3"), False))
    C.append(("6", sway("line_3", -100, 200), True))
    C.append(("7", still("line_4", 0, 45, H=115), False))
    C.append(("8", sway("line_4", -115, 230, 45, H=115), True))
    C.append(("9", still("line_5"), False))
    C.append(("10", sway("line_5", -100, 200), True))
    for x in (-460, 460):
        C.append(("11 from %d" % x, sway("line_6", x, -x), True))
    C.append(("12", combine(sway("line_6", -290, 60), sway("line_6", 290, -60)), True))
    for s in (1, -1):
        C.append(("13 s %d" % s, combine(still("line_6", -130, 35 * s, H=size("line_6")[0] / 4),
                                         still("line_6", 130, 35 * s, H=size("line_6")[0] / 4)), False))
    for kind, name in zip(range(14, 20), ["line_7_%d" % i for i in range(1, 7)]):
        C.append((str(kind), spin(name), True))
    C.append(("20", line8("line_8_1", "line_8_2", 100.0), False))
    C.append(("21", line8("line_8_1", "line_8_2", turning="second"), True))
    C.append(("22", line8("line_8_3", turning="main"), True))
    C.append(("23", line8("line_8_3", "line_8_4", turning="main"), True))
    C.append(("24", line8("line_8_1", "line_8_5", turning="second"), True))
    C.append(("25", line8("line_8_1", "line_7_2", turning="second"), True))
    C.append(("26", spin("line_9"), True))
    for n in range(1, 29):
        C.append((str(26 + n), line10(n), False))
    for s in (1, -1):
        for da in (1, -1):
            for db in (1, -1):
                C.append(("55 s %d dirs %d %d" % (s, da, db), kind55(s, da, db), True))
    for part in ("line_10_29_1", "line_10_29_2"):
        C.append(("56 %s" % part, kind56(part, 1), True))
    C.append(("57", still("line_11_1", H=size("line_11_1")[1]), False))
    C.append(("58", still("line_11_2", H=size("line_11_2")[1]), False))
    C.append(("59", sway("line_11_3", -60, 120, H=size("line_11_3")[1]), True))
    for off in (-149, 0, 149):
        C.append(("93 off %d" % off, still("line_1_2", off), False))
        C.append(("95 off %d" % off, still("line_1_1", off), False))
    C.append(("94", sway("line_1_3", -150, 300), True))
    C.append(("96", sway("line_3", -360, 720), True))
    C.append(("97", sway("line_4", -345, 690, 45, y=0.0), True))
    C.append(("98", sway("line_5", -360, 720), True))
    C.append(("99", combine(sway("line_6", -330, 100), sway("line_6", 330, -100)), True))
    for k in range(3):
        C.append(("100 k %d" % k, gears(k), True))
    C.append(("101 k 0", spin("line_7_5", H=half_h("line_7_5")), True))
    C.append(("101 k 1", spin("line_8_3", H=half_h("line_8_3")), True))
    return C


def passable(sprites):
    """True when a disk of radius CLEAR gets from below the sprites to above them inside the frame."""
    bodies = common.bodies()
    placed = []
    lo, hi = 0.0, 0.0
    for name, dx, dy, rot in sprites:
        a = math.radians(-rot)  # the body turns the other way round from the sprite's clockwise degrees
        ca, sa = math.cos(a), math.sin(a)
        for kind, v in common.outline(bodies[name][1]):
            if kind == "circle":
                cx, cy, r = v
                p = ("circle", (320 + dx + cx * ca - cy * sa, dy + cx * sa + cy * ca, r))
                lo, hi = min(lo, p[1][1] - r), max(hi, p[1][1] + r)
            else:
                pts = [(320 + dx + x * ca - y * sa, dy + x * sa + y * ca) for x, y in v]
                p = ("poly", pts)
                lo, hi = min([lo] + [q[1] for q in pts]), max([hi] + [q[1] for q in pts])
            placed.append(p)
    y0, y1 = lo - CLEAR - 20, hi + CLEAR + 20
    W, H = int(640 / RES), int(math.ceil((y1 - y0) / RES))
    surf = cairo.ImageSurface(cairo.FORMAT_A8, W, H)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.scale(1 / RES, -1 / RES)
    ctx.translate(0, -y1)
    ctx.set_line_width(2 * CLEAR)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for kind, v in placed:
        if kind == "circle":
            ctx.new_sub_path()
            ctx.arc(v[0], v[1], v[2] + CLEAR, 0, 2 * math.pi)
            ctx.fill()
        else:
            ctx.move_to(*v[0])
            for q in v[1:]:
                ctx.line_to(*q)
            ctx.close_path()
            ctx.fill_preserve()
            ctx.stroke()
    ctx.rectangle(-10, y0 - 10, FRAME + CLEAR + 10, y1 - y0 + 20)
    ctx.rectangle(640 - FRAME - CLEAR, y0 - 10, FRAME + CLEAR + 10, y1 - y0 + 20)
    ctx.fill()
    grid = common.a8_bytes(surf)
    # free runs per row, then a search over runs that touch from one row to the next
    rows = []
    for r in range(H):
        row = grid[r * W:(r + 1) * W]
        runs, x = [], 0
        while x < W:
            if row[x] == 0:
                s = x
                while x < W and row[x] == 0:
                    x += 1
                runs.append((s, x))
            else:
                x += 1
        rows.append(runs)
    seen = set((H - 1, i) for i in range(len(rows[H - 1])))  # the bottom row (y down in the grid)
    stack = list(seen)
    while stack:
        r, i = stack.pop()
        if r == 0:
            return True
        s, e = rows[r][i]
        for nr in (r - 1, r + 1):
            if 0 <= nr < H:
                for j, (s2, e2) in enumerate(rows[nr]):
                    if s2 < e and s < e2 and (nr, j) not in seen:
                        seen.add((nr, j))
                        stack.append((nr, j))
    return False


class Fairness(unittest.TestCase):
    def test_every_single_track_kind_leaves_a_passage(self):
        for label, lay, moving in cases():
            with self.subTest(kind=label):
                if not moving:
                    self.assertTrue(passable(lay(0.0)), "kind %s is closed" % label)
                else:
                    ok = sum(passable(lay(i / SAMPLES)) for i in range(SAMPLES))
                    self.assertGreaterEqual(ok / SAMPLES, 0.5, "kind %s open only %d/%d of its cycle"
                                            % (label, ok, SAMPLES))


if __name__ == "__main__":
    common.require_root()
    unittest.main(argv=sys.argv[:1])
