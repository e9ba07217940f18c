# SPDX-License-Identifier: MIT
"""One geometric definition per picture: the same parts are filled into the picture and written as the
body outline, so what the player sees is what collides.

Part coordinates are design points, y up, relative to the picture centre (the anchor point 0.5,0.5).
A picture drawn "at scale 2" is half as many pixels as points; its outline stays in full points because
bodies are made unscaled while the sprite is shown scaled.
"""
import math

import cairo

MAX_VERTICES = 8


class Poly:
    def __init__(self, pts):
        pts = [(float(x), float(y)) for x, y in pts]
        if signed_area(pts) < 0:
            pts.reverse()
        self.pts = pts
        check_convex(pts)

    def moved(self, dx, dy):
        return Poly([(x + dx, y + dy) for x, y in self.pts])

    def rotated(self, deg, cx=0.0, cy=0.0):
        return Poly([rot_pt(p, deg, cx, cy) for p in self.pts])

    def bbox(self):
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        return min(xs), min(ys), max(xs), max(ys)


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = float(cx), float(cy), float(r)

    def moved(self, dx, dy):
        return Circle(self.cx + dx, self.cy + dy, self.r)

    def rotated(self, deg, cx=0.0, cy=0.0):
        x, y = rot_pt((self.cx, self.cy), deg, cx, cy)
        return Circle(x, y, self.r)

    def bbox(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r


def rot_pt(p, deg, cx=0.0, cy=0.0):
    """Counter-clockwise rotation by deg degrees about (cx, cy)."""
    a = math.radians(deg)
    x, y = p[0] - cx, p[1] - cy
    return (cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a))


def signed_area(pts):
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        s += x0 * y1 - x1 * y0
    return s / 2


def check_convex(pts):
    if not 3 <= len(pts) <= MAX_VERTICES:
        raise ValueError("polygon needs 3..%d vertices, has %d" % (MAX_VERTICES, len(pts)))
    if signed_area(pts) <= 1.0:
        raise ValueError("degenerate polygon %r" % (pts,))
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        cx, cy = pts[(i + 2) % n]
        if (bx - ax) * (cy - by) - (by - ay) * (cx - bx) <= 1e-9:
            raise ValueError("polygon is not strictly convex and counter-clockwise: %r" % (pts,))


# ---- building blocks -------------------------------------------------------------------------------

def rect(x0, y0, x1, y1):
    return Poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def box(cx, cy, w, h, deg=0.0):
    p = rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)
    return p.rotated(deg, cx, cy) if deg else p


def octagon(cx, cy, w, h, c, deg=0.0):
    """A rectangle with its corners cut by c: a softer block that is still one convex polygon."""
    x0, y0, x1, y1 = cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2
    p = Poly([(x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c), (x1 - c, y1), (x0 + c, y1),
              (x0, y1 - c), (x0, y0 + c)])
    return p.rotated(deg, cx, cy) if deg else p


def stadium(cx, cy, length, thick, deg=0.0):
    """A bar with round ends: a box between two circles."""
    r = thick / 2
    half = length / 2 - r
    parts = [rect(cx - half, cy - r, cx + half, cy + r), Circle(cx - half, cy, r), Circle(cx + half, cy, r)]
    return [p.rotated(deg, cx, cy) for p in parts] if deg else parts


def ngon(cx, cy, r, n, deg=0.0):
    return Poly([(cx + r * math.cos(math.radians(deg + 360.0 * i / n)),
                  cy + r * math.sin(math.radians(deg + 360.0 * i / n))) for i in range(n)])


def arm(cx, cy, r0, r1, width, deg):
    """A straight spoke from radius r0 to r1 around (cx, cy), pointing at deg."""
    p = rect(r0, -width / 2, r1, width / 2).rotated(deg)
    return p.moved(cx, cy)


def tri(*pts):
    return Poly(pts)


def flatten(items):
    out = []
    for it in items:
        if isinstance(it, (list, tuple)):
            out.extend(flatten(it))
        else:
            out.append(it)
    return out


# ---- the picture + outline definition ----------------------------------------------------------------

CAT_DEFAULT = 0x0001


class Art:
    """A picture and (unless shape=False) the body outline of the same name."""

    def __init__(self, name, w, h, parts=(), scale=1, sheet=None, shape=True, deco=None, fill=(1, 1, 1, 1),
                 painter=None, phys_parts=None, shape_file="linesphysics", doc=""):
        self.name = name            # frame name without ".png"
        self.w, self.h = int(w), int(h)
        self.scale = scale
        self.parts = flatten(parts)
        self.phys = flatten(phys_parts) if phys_parts is not None else self.parts
        self.sheet = sheet
        self.shape = shape
        self.deco = deco            # deco(ctx, art): extra detail drawn in pixel space over the fill
        self.fill = fill
        self.painter = painter      # painter(ctx, art): replaces the plain fill (balls, UI)
        self.shape_file = shape_file
        self.doc = doc
        for p in self.phys:
            self._check_inside(p)

    @property
    def frame(self):
        return self.name + ".png"

    def _check_inside(self, p):
        x0, y0, x1, y1 = p.bbox()
        hw, hh = self.w * self.scale / 2 + 0.01, self.h * self.scale / 2 + 0.01
        if x0 < -hw or x1 > hw or y0 < -hh or y1 > hh:
            raise ValueError("%s: a part reaches outside the picture (%g,%g,%g,%g)" % (self.name, x0, y0, x1, y1))

    # pixel mapping: points (y up, centre origin) -> pixels (y down, top-left origin)
    def to_px(self, x, y):
        return self.w / 2 + x / self.scale, self.h / 2 - y / self.scale

    def path(self, ctx, parts):
        for p in parts:
            if isinstance(p, Circle):
                cx, cy = self.to_px(p.cx, p.cy)
                ctx.new_sub_path()
                ctx.arc(cx, cy, p.r / self.scale, 0, 2 * math.pi)
                ctx.close_path()
            else:
                ctx.move_to(*self.to_px(*p.pts[0]))
                for q in p.pts[1:]:
                    ctx.line_to(*self.to_px(*q))
                ctx.close_path()

    def render(self):
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        ctx = cairo.Context(surf)
        ctx.set_antialias(cairo.ANTIALIAS_GRAY)
        if self.painter:
            self.painter(ctx, self)
        else:
            ctx.set_source_rgba(*self.fill)
            for p in self.parts:  # one at a time: overlapping parts must never cancel out
                self.path(ctx, [p])
                ctx.fill()
            if self.deco:
                self.deco(ctx, self)
        surf.flush()
        return surf

    def body(self, category=CAT_DEFAULT, mask=0xFFFF):
        """The body entry of the shape file: one POLYGON fixture holding every polygon, one CIRCLE each."""
        from . import plist as P
        base = {"filter_categoryBits": category, "filter_maskBits": mask, "filter_groupIndex": 0,
                "friction": P.Real(0.2), "density": P.Real(1.0), "restitution": P.Real(0.0), "isSensor": 0}
        fixtures = []
        polys = [p for p in self.phys if isinstance(p, Poly)]
        if polys:
            f = dict(base)
            f["fixture_type"] = "POLYGON"
            f["polygons"] = [[P.point(x, y) for x, y in p.pts] for p in polys]
            fixtures.append(f)
        for c in self.phys:
            if isinstance(c, Circle):
                f = dict(base)
                f["fixture_type"] = "CIRCLE"
                f["circle"] = {"radius": P.Real(c.r), "position": P.point(c.cx, c.cy)}
                fixtures.append(f)
        return {"anchorpoint": P.point(0.5, 0.5), "fixtures": fixtures}

    def outline_bbox(self):
        bs = [p.bbox() for p in self.phys]
        return (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))


def hub_dot(r_pt, grey=0.72, at=(0, 0)):
    def deco(ctx, art):
        cx, cy = art.to_px(*at)
        ctx.arc(cx, cy, r_pt / art.scale, 0, 2 * math.pi)
        ctx.set_source_rgba(grey, grey, grey, 1)
        ctx.fill()
    return deco


def both(*decos):
    def deco(ctx, art):
        for d in decos:
            d(ctx, art)
    return deco


def clip(poly, x0, y0, x1, y1):
    """The part of a convex polygon inside a box (still convex); None when nothing is left."""
    pts = poly.pts
    for axis, bound, keep_less in ((0, x0, False), (0, x1, True), (1, y0, False), (1, y1, True)):
        out = []
        n = len(pts)
        for i in range(n):
            a, b = pts[i], pts[(i + 1) % n]
            ina = a[axis] <= bound if keep_less else a[axis] >= bound
            inb = b[axis] <= bound if keep_less else b[axis] >= bound
            if ina:
                out.append(a)
            if ina != inb:
                t = (bound - a[axis]) / (b[axis] - a[axis])
                out.append((a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))
        pts = out
        if len(pts) < 3:
            return None
    # drop points closer than 0.05 to their neighbour and collinear ones
    clean = []
    for p in pts:
        if not clean or abs(p[0] - clean[-1][0]) + abs(p[1] - clean[-1][1]) > 0.05:
            clean.append(p)
    if len(clean) > 1 and abs(clean[0][0] - clean[-1][0]) + abs(clean[0][1] - clean[-1][1]) <= 0.05:
        clean.pop()
    res = []
    n = len(clean)
    for i in range(n):
        a, b, c = clean[i - 1], clean[i], clean[(i + 1) % n]
        if abs((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])) > 1e-6:
            res.append(b)
    if len(res) < 3 or abs(signed_area(res)) < 2:
        return None
    return Poly(res)
