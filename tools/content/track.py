# SPDX-License-Identifier: MIT
"""Track segment pictures and outlines, single track (640 points wide) and dual track (320 wide).

Every segment is stacked from its anchor: the main sprite stands at anchor + (0, H) where H is half its
drawn height, so a segment covers [anchor, anchor + 2H] and the next one starts 180..329 points above.
"""
from .geom import Art, Circle, arm, box, clip, hub_dot, ngon, octagon, rect, stadium, tri

S1, S2, S3, S6, SD = "elements_1", "elements_2", "elements_3", "elements_6", "elements-dual"


def gap_bar(name, w, t, gap, sheet, shape_file="linesphysics"):
    """A long bar with one centred gap; round caps face the gap."""
    r = t / 2
    c = gap / 2 + r
    parts = [rect(-w / 2, -r, -c, r), Circle(-c, 0, r), rect(c, -r, w / 2, r), Circle(c, 0, r)]
    return Art(name, w, t, parts, sheet=sheet, shape_file=shape_file,
               doc="bar %dx%d with a centred gap of %d" % (w, t, gap))


def wall_bars(name, w, t, gap, sheet, shape_file="linesphysics"):
    """Two bars from the side walls leaving a centred opening for a turning part."""
    r = t / 2
    c = gap / 2 + r
    parts = [rect(-w / 2, -r, -c, r), Circle(-c, 0, r), rect(c, -r, w / 2, r), Circle(c, 0, r)]
    return Art(name, w, t, parts, sheet=sheet, shape_file=shape_file,
               doc="frame of two wall bars %dx%d, opening %d" % (w, t, gap))


def bar(name, length, thick, sheet, hub=0, shape_file="linesphysics"):
    parts = stadium(0, 0, length, thick)
    h = thick
    if hub:
        parts.append(Circle(0, 0, hub))
        h = max(thick, 2 * hub)
    return Art(name, length, h, parts, sheet=sheet, shape_file=shape_file,
               deco=hub_dot(hub * 0.4) if hub else None,
               doc="round-ended bar %dx%d%s" % (length, thick, ", hub r%d" % hub if hub else ""))


def spokes(name, n, reach, width, hub, sheet, start=90, shape_file="linesphysics"):
    """n straight arms from the centre: crosses, stars, windmills, propellers."""
    parts = [arm(0, 0, 0, reach, width, start + 360.0 * i / n) for i in range(n)] + [Circle(0, 0, hub)]
    tip = (reach ** 2 + (width / 2) ** 2) ** 0.5
    side = 2 * int(tip + 1.5)
    return Art(name, side, side, parts, sheet=sheet, shape_file=shape_file, deco=hub_dot(hub * 0.45),
               doc="%d arms of %d x %d, hub r%d, tip radius %.1f" % (n, reach, width, hub, tip))


def gear(name, teeth, core, r0, tip, width, sheet, shape_file="linesphysics"):
    parts = [Circle(0, 0, core)] + [arm(0, 0, r0, tip, width, 90 + 360.0 * i / teeth) for i in range(teeth)]
    t = (tip ** 2 + (width / 2) ** 2) ** 0.5
    side = 2 * int(t + 1.5)
    return Art(name, side, side, parts, sheet=sheet, shape_file=shape_file, deco=hub_dot(core * 0.35),
               doc="gear, %d teeth, core r%d, tip radius %.1f" % (teeth, core, t))


def blocks(name, w, h, centres, bw, sheet, cut=8, shape_file="linesphysics"):
    parts = [octagon(x, 0, bw, h, cut) for x in centres]
    return Art(name, w, h, parts, sheet=sheet, shape_file=shape_file,
               doc="%d block(s) %dx%d at x %s" % (len(centres), bw, h, ",".join("%g" % c for c in centres)))


# ---- large still mazes drawn at scale 2 (field coordinates: x 0..FW, y 0..height, y up) ---------------

class Maze:
    def __init__(self, fw, height):
        self.fw, self.hgt = fw, height
        self.parts = []

    def _xy(self, x, y):
        return x - self.fw / 2, y - self.hgt / 2

    def rect(self, x0, y0, x1, y1):
        (a, b), (c, d) = self._xy(x0, y0), self._xy(x1, y1)
        self.parts.append(rect(a, b, c, d))

    def row(self, y, t, gaps):
        """A full-width bar at height y (centre) with openings given as (centre x, width)."""
        edges = [0]
        for cx, gw in sorted(gaps):
            edges += [cx - gw / 2, cx + gw / 2]
        edges.append(self.fw)
        for i in range(0, len(edges), 2):
            if edges[i + 1] - edges[i] > 1:
                self.rect(edges[i], y - t / 2, edges[i + 1], y + t / 2)

    def peg(self, x, y, r):
        self.parts.append(Circle(*self._xy(x, y), r))

    def diamond(self, x, y, r):
        self.parts.append(ngon(*self._xy(x, y), r, 4))

    def block(self, x, y, w, h, cut=6):
        self.parts.append(octagon(*self._xy(x, y), w, h, cut))

    def _clipped(self, poly):
        # pieces that run into the side walls are cut at the picture's edge
        c = clip(poly, -self.fw / 2, -self.hgt / 2, self.fw / 2, self.hgt / 2)
        if c is not None:
            self.parts.append(c)

    def slab(self, x, y, length, t, deg):
        self._clipped(box(*self._xy(x, y), length, t, deg))

    def wedge(self, *pts):
        self._clipped(tri(*[self._xy(x, y) for x, y in pts]))

    def art(self, name, sheet, doc, shape_file="linesphysics"):
        return Art(name, self.fw // 2, self.hgt // 2, self.parts, scale=2, sheet=sheet, shape_file=shape_file,
                   doc=doc)


def maze_single(i):
    """Recipes for line_10_1 .. line_10_28 (640 wide). Openings are at least 110 wide, rows at least 150
    apart, so a 70-point passage always exists."""
    W = 640
    R = [
        # staggered rows
        (240, lambda m: (m.row(15, 30, [(150, 130)]), m.row(225, 30, [(490, 130)])), "two rows, openings left then right"),
        (260, lambda m: (m.row(18, 36, [(490, 120)]), m.row(242, 36, [(150, 120)])), "two rows, openings right then left"),
        (380, lambda m: (m.row(15, 30, [(320, 120)]), m.row(190, 30, [(85, 130), (555, 130)]), m.row(365, 30, [(320, 120)])), "three rows, centre-sides-centre"),
        (360, lambda m: (m.row(13, 26, [(110, 130)]), m.row(180, 26, [(530, 130)]), m.row(347, 26, [(110, 130)])), "three rows zig-zag"),
        (260, lambda m: (m.row(15, 30, [(200, 115), (440, 115)]), m.row(245, 30, [(75, 120), (565, 120)])), "two rows with two openings each"),
        (300, lambda m: (m.row(20, 40, [(320, 115)]), m.row(280, 40, [(90, 120), (550, 120)])), "thick rows, centre then sides"),
        # pegs
        (300, lambda m: [m.peg(x, y, 22) for y, xs in ((40, (100, 320, 540)), (150, (210, 430)), (260, (100, 320, 540))) for x in xs], "peg field r22"),
        (420, lambda m: [m.peg(x, y, 30) for y, xs in ((45, (160, 480)), (160, (320,)), (275, (120, 520)), (380, (320,))) for x in xs], "big pegs r30"),
        (300, lambda m: [m.peg(x, y, 16) for y, xs in ((30, (80, 230, 380, 530)), (150, (155, 305, 455, 605)), (270, (80, 230, 380, 530))) for x in xs], "small peg grid r16"),
        (320, lambda m: [m.diamond(x, y, 34) for y, xs in ((45, (140, 320, 500)), (160, (230, 410)), (275, (140, 320, 500))) for x in xs], "diamond studs"),
        # blocks
        (300, lambda m: (m.block(120, 25, 200, 40), m.block(520, 25, 200, 40), m.block(320, 275, 220, 40)), "blocks: sides low, centre high"),
        (300, lambda m: (m.block(320, 25, 300, 40), m.block(75, 275, 130, 40), m.block(565, 275, 130, 40)), "blocks: centre low, sides high"),
        (420, lambda m: (m.block(110, 25, 200, 44), m.block(440, 210, 280, 44), m.block(180, 395, 240, 44)), "three staggered blocks"),
        (300, lambda m: (m.block(100, 150, 160, 300, 12), m.block(540, 150, 160, 300, 12), m.block(320, 150, 60, 60, 10)), "side pillars and a centre stud"),
        # diagonals
        (300, lambda m: (m.slab(140, 150, 270, 30, -25), m.slab(500, 150, 270, 30, 25)), "wide V, opening 110 at the bottom"),
        (300, lambda m: (m.slab(140, 150, 270, 30, 25), m.slab(500, 150, 270, 30, -25)), "roof, opening 110 at the top"),
        (420, lambda m: (m.slab(200, 60, 420, 28, 12), m.slab(440, 210, 420, 28, -12), m.slab(200, 360, 420, 28, 12)), "zig-zag slats"),
        (360, lambda m: (m.slab(150, 100, 300, 28, 30), m.slab(490, 260, 300, 28, 30)), "parallel slants"),
        # funnels
        (260, lambda m: (m.wedge((0, 0), (265, 130), (0, 260)), m.wedge((640, 0), (640, 260), (375, 130))), "funnel to the centre"),
        (260, lambda m: (m.wedge((0, 0), (385, 130), (0, 260)), m.wedge((640, 0), (640, 260), (495, 130))), "funnel to the right"),
        (480, lambda m: (m.wedge((0, 0), (180, 110), (0, 220)), m.wedge((640, 0), (640, 220), (290, 110)), m.wedge((0, 260), (350, 370), (0, 480)), m.wedge((640, 260), (640, 480), (460, 370))), "two funnels, left then right"),
        (280, lambda m: (m.wedge((0, 0), (250, 0), (0, 140)), m.wedge((640, 0), (640, 140), (390, 0)), m.wedge((0, 280), (0, 140), (250, 280)), m.wedge((640, 280), (390, 280), (640, 140))), "hourglass"),
        # combs
        (300, lambda m: (m.rect(0, 130, 520, 160), [m.rect(x - 12, 40, x + 12, 130) for x in (60, 260, 460)]), "comb hanging from a bar, opening right"),
        (300, lambda m: (m.rect(120, 130, 640, 160), [m.rect(x - 12, 160, x + 12, 250) for x in (180, 380, 580)]), "comb on a bar, opening left"),
        (420, lambda m: (m.rect(0, 20, 500, 46), m.rect(140, 374, 640, 400), m.block(320, 210, 120, 40)), "two combs' spines with a stud"),
        # mixed
        (360, lambda m: (m.row(15, 30, [(320, 130)]), m.peg(140, 200, 26), m.peg(500, 200, 26), m.row(345, 30, [(90, 130), (550, 130)])), "rows and pegs"),
        (380, lambda m: (m.wedge((0, 0), (250, 80), (0, 160)), m.wedge((640, 0), (640, 160), (390, 80)), m.row(365, 30, [(100, 130)])), "funnel and a bar"),
        (440, lambda m: _ring(m, 320, 220, 180, 26, skip=(0, 4)), "broken ring, in at the bottom, out at the top"),
    ]
    hgt, build, doc = R[i - 1]
    m = Maze(W, hgt)
    build(m)
    return m.art("line_10_%d" % i, "elements_4" if i <= 14 else "elements_5", doc)


def _ring(m, cx, cy, radius, t, skip=()):
    import math
    side = 2 * radius * math.tan(math.pi / 8)
    for k in range(8):
        if k in skip:
            continue
        a = -90 + 45 * k
        x = cx + radius * math.cos(math.radians(a))
        y = cy + radius * math.sin(math.radians(a))
        m.slab(x, y, side + t * 0.4, t, a + 90)


def maze_dual(i):
    """Recipes for line_dual_10_1 .. 12 (320 wide, a 40-point ball): openings at least 96."""
    W = 320
    R = [
        (200, lambda m: (m.row(13, 26, [(80, 100)]), m.row(187, 26, [(240, 100)])), "two rows, left then right"),
        (220, lambda m: (m.row(15, 30, [(240, 100)]), m.row(205, 30, [(80, 100)])), "two rows, right then left"),
        (320, lambda m: (m.row(12, 24, [(160, 100)]), m.row(160, 24, [(55, 100), (265, 100)]), m.row(308, 24, [(160, 100)])), "three rows"),
        (260, lambda m: [m.peg(x, y, 18) for y, xs in ((35, (70, 250)), (130, (160,)), (225, (70, 250))) for x in xs], "pegs"),
        (220, lambda m: (m.wedge((0, 0), (112, 110), (0, 220)), m.wedge((320, 0), (320, 220), (208, 110))), "funnel"),
        (240, lambda m: (m.slab(85, 120, 170, 24, -25), m.slab(235, 120, 170, 24, 25)), "V"),
        (320, lambda m: (m.slab(110, 50, 220, 22, 12), m.slab(210, 160, 220, 22, -12), m.slab(110, 270, 220, 22, 12)), "zig-zag slats"),
        (240, lambda m: (m.block(70, 20, 120, 36), m.block(250, 20, 120, 36), m.block(160, 220, 120, 36)), "blocks"),
        (240, lambda m: (m.rect(0, 100, 210, 124), [m.rect(x - 10, 30, x + 10, 100) for x in (40, 170)]), "comb, opening right"),
        (260, lambda m: [m.peg(x, y, 12) for y, xs in ((25, (55, 165, 275)), (130, (110, 220)), (235, (55, 165, 275))) for x in xs], "small pegs"),
        (300, lambda m: (m.wedge((0, 0), (120, 70), (0, 140)), m.wedge((320, 0), (320, 140), (216, 70)), m.row(285, 30, [(250, 100)])), "funnel and a bar"),
        (360, lambda m: (m.wedge((0, 0), (90, 80), (0, 160)), m.wedge((320, 0), (320, 160), (190, 80)), m.wedge((0, 200), (130, 280), (0, 360)), m.wedge((320, 200), (320, 360), (230, 280))), "two funnels"),
    ]
    hgt, build, doc = R[i - 1]
    m = Maze(W, hgt)
    build(m)
    return m.art("line_dual_10_%d" % i, SD, doc, shape_file="linesphysics-dual")


def special_mazes():
    """line_10_29 and line_10_30 hold turning parts in their openings; the parts are drawn under them."""
    out = []
    # line_10_29: 300 px high (600 points); parts turn at (+27, 78) and (-27, 553) above the anchor.
    m = Maze(640, 600)
    m.row(78, 30, [(347, 340)])
    m.row(553, 30, [(293, 340)])
    m.block(90, 315, 150, 40)
    m.block(550, 315, 150, 40)
    out.append(m.art("line_10_29", "elements_5", "two shelves with openings for the turning parts, side blocks between"))
    # line_10_30: 200 px high (400 points); one part turns at (0, 38) above the anchor.
    m = Maze(640, 400)
    m.row(38, 30, [(320, 340)])
    m.wedge((0, 220), (200, 310), (0, 400))
    m.wedge((640, 220), (640, 400), (440, 310))
    out.append(m.art("line_10_30", "elements_5", "a shelf with an opening for the turning part, funnel above"))
    out.append(bar("line_10_29_1", 200, 26, "elements_5", hub=16))
    out.append(bar("line_10_29_2", 180, 26, "elements_5", hub=16))
    return out


def single_track():
    A = [
        gap_bar("line_1", 1040, 30, 130, S1),
        gap_bar("line_1_1", 980, 40, 120, S1),
        gap_bar("line_1_2", 960, 24, 110, S1),
        gap_bar("line_1_3", 1000, 60, 150, S1),
        Art("line_2", 44, 200, [rect(-22, -100, 22, 78), Circle(0, 78, 22)], sheet=S1,
            deco=hub_dot(8, at=(0, 90)), doc="post 44x200, round top; the rocker turns 10 below its top"),
        bar("line_2_1", 340, 24, S1, hub=16),
        blocks("line_3", 240, 40, [0], 240, S1),
        blocks("line_4", 290, 35, [0], 290, S1),
        blocks("line_5", 450, 36, [-160, 160], 130, S1),
        bar("line_6", 200, 30, S2),
        gear("line_6_1", 6, 40, 30, 56, 18, S2),
        gear("line_6_2", 8, 38, 28, 54, 14, S2),
        spokes("line_6_3", 3, 56, 22, 20, S2),
        bar("line_7_1", 420, 30, S2),
        bar("line_7_2", 200, 24, S2),
        spokes("line_7_3", 4, 180, 26, 22, S2, start=0),
        spokes("line_7_4", 3, 196, 26, 24, S2),
        spokes("line_7_5", 4, 230, 26, 24, S2, start=0),
        bar("line_7_6", 460, 28, S2, hub=30),
        wall_bars("line_8_1", 640, 30, 320, S3),
        bar("line_8_2", 180, 24, S3),
        spokes("line_8_3", 4, 200, 26, 22, S3, start=0),
        Art("line_8_4", 80, 80, [ngon(0, 0, 40, 8, 22.5)], sheet=S3, deco=hub_dot(12), doc="octagonal hub r40"),
        spokes("line_8_5", 3, 80, 24, 18, S3),
        spokes("line_9", 4, 230, 28, 34, S3, start=0),
    ]
    for i in range(1, 29):
        A.append(maze_single(i))
    A += special_mazes()
    # line_11_*: scale 2, the extent is the picture height (half the drawn height)
    m = Maze(640, 260)
    m.row(15, 30, [(320, 120)])
    m.rect(120, 230, 520, 260)
    A.append(m.art("line_11_1", S6, "low bar with a centre opening, high bar leaving both sides open"))
    m = Maze(640, 260)
    m.wedge((0, 0), (265, 130), (0, 260))
    m.wedge((640, 0), (640, 260), (375, 130))
    A.append(m.art("line_11_2", S6, "funnel, opening 110"))
    m = Maze(760, 40)
    m.rect(0, 0, 155, 40)
    m.rect(285, 0, 475, 40)
    m.rect(605, 0, 760, 40)
    A.append(m.art("line_11_3", S6, "swaying bar 760 wide with two openings of 130"))
    return A


def dual_track():
    f = "linesphysics-dual"
    A = [
        gap_bar("line_dual_1", 320, 24, 100, SD, f),
        blocks("line_dual_2", 160, 30, [0], 160, SD, shape_file=f),
        blocks("line_dual_3", 110, 30, [0], 110, SD, shape_file=f),
        blocks("line_dual_4", 138, 20, [0], 138, SD, cut=5, shape_file=f),
        blocks("line_dual_5", 220, 26, [-80, 80], 60, SD, shape_file=f),
        bar("line_dual_6", 120, 24, SD, shape_file=f),
        bar("line_dual_7_1", 200, 20, SD, shape_file=f),
        bar("line_dual_7_2", 90, 18, SD, shape_file=f),
        wall_bars("line_dual_8_1", 320, 24, 220, SD, f),
        bar("line_dual_8_2", 100, 20, SD, shape_file=f),
        spokes("line_dual_8_3", 4, 90, 20, 16, SD, start=0, shape_file=f),
        Art("line_dual_8_4", 52, 52, [ngon(0, 0, 26, 8, 22.5)], sheet=SD, shape_file=f, deco=hub_dot(8),
            doc="octagonal hub r26"),
        spokes("line_dual_8_5", 3, 40, 18, 12, SD, shape_file=f),
        spokes("line_dual_9", 4, 90, 20, 18, SD, start=0, shape_file=f),
    ]
    for i in range(1, 13):
        A.append(maze_dual(i))
    m = Maze(320, 200)
    m.row(12, 24, [(90, 100)])
    m.row(188, 24, [(230, 100)])
    d1 = m.parts
    A.append(Art("line_dual_11_1", 320, 200, d1, sheet=SD, shape_file=f, doc="two rows, openings left then right"))
    A.append(Art("line_dual_11_2", 320, 200,
                 [tri((-160, -100), (-55, 0), (-160, 100)), tri((160, -100), (160, 100), (55, 0))],
                 sheet=SD, shape_file=f, doc="funnel, opening 110"))
    return A
