# SPDX-License-Identifier: MIT
"""Shape files: the keys the loader reads, convex counter-clockwise polygons of at most 8 vertices, and
outlines that match their pictures (within 2 points both ways) so what is seen is what collides."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import cairo  # noqa: E402

import common  # noqa: E402

TOL = 2.0  # points
FIXTURE_KEYS = {"filter_categoryBits", "filter_maskBits", "filter_groupIndex", "friction", "density",
                "restitution", "isSensor", "fixture_type"}
# pictures drawn at scale 2: their outlines are in points, twice the picture's pixels
SCALE2_PREFIXES = ("line_10_", "line_11_", "line_dual_10_", "container_bg", "container_dual_bg")
SCALE1_EXCEPTIONS = ("line_10_29_1", "line_10_29_2")
# pictures drawn at half scale: their outlines are in points, half the picture's pixels
SCALE_HALF = ("plane_blue", "bullet")
# pictures drawn at scale 4 (ZAGA's big piece)
SCALE4_NAMES = ("zaga_14",)
# names whose picture and outline belong to different pieces by the game's own naming: the outline is a
# ball skin's body (2BLOCKS, UP), the picture BRAIN's square piece, never shown with that body
OUTLINE_OF_ANOTHER_PICTURE = ("block_1",)
# ball bodies and the height each is shown at
BALL_BODIES = {"ball": 50, "ball_follow": 50, "ball_normal": 50, "ball_arcade": 30}


def scale_of(name):
    if name in SCALE1_EXCEPTIONS:
        return 1
    if name in SCALE_HALF:
        return 0.5
    if name in SCALE4_NAMES:
        return 4
    return 2 if name.startswith(SCALE2_PREFIXES) else 1


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def draw_outline(ctx, parts, w, h, k):
    """Paths the outline into a w x h pixel picture, k pixels per point, anchor at the centre."""
    for kind, v in parts:
        if kind == "circle":
            cx, cy, r = v
            ctx.new_sub_path()
            ctx.arc(w / 2 + cx * k, h / 2 - cy * k, r * k, 0, 2 * math.pi)
            ctx.close_path()
        else:
            ctx.move_to(w / 2 + v[0][0] * k, h / 2 - v[0][1] * k)
            for x, y in v[1:]:
                ctx.line_to(w / 2 + x * k, h / 2 - y * k)
            ctx.close_path()


def dilate(w, h, alpha, radius_px):
    src, _keep = common.a8_from(w, h, alpha)
    out = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(out)
    r = int(math.floor(radius_px))
    for dx in range(-r, r + 1):
        for dy in range(-r, r + 1):
            if dx * dx + dy * dy <= radius_px * radius_px + 1e-9:
                ctx.set_source_rgba(0, 0, 0, 1)
                ctx.mask_surface(src, dx, dy)
    return common.a8_bytes(out)


def outline_mask(parts, w, h, k):
    s = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    for part in parts:  # one at a time: overlapping parts must never cancel out
        draw_outline(ctx, [part], w, h, k)
        ctx.fill()
    return common.a8_bytes(s)


def outside(a, b):
    """Pixels set in a and not in b."""
    return sum(1 for x, y in zip(a, b) if x and not y)


def mismatch(parts, frame, k, ring_only=False):
    """(outline pixels off the picture, picture pixels off the outline), each after a 2-point margin."""
    w, h, alpha = common.picture_alpha(frame)
    pic = common.threshold(alpha)
    out = outline_mask(parts, w, h, k)
    if ring_only:
        # a ball body only has to lie on the picture at its rim: nothing reaches inside a ball
        inner = outline_mask([(kind, (v[0], v[1], max(0.0, v[2] - TOL))) for kind, v in parts], w, h, k)
        out = bytes(255 if a and not b else 0 for a, b in zip(out, inner))
    r = TOL * k
    a = outside(out, dilate(w, h, pic, r))
    b = 0 if ring_only else outside(pic, dilate(w, h, out, r))
    return a, b


class Shapes(unittest.TestCase):
    def test_files_have_the_loader_keys(self):
        for fn in common.SHAPE_FILES:
            with self.subTest(fn):
                d = common.load(os.path.join(common.ROOT, "physics", fn))
                self.assertEqual(d["metadata"]["ptm_ratio"], 128)
                self.assertIsInstance(d["metadata"]["format"], int)
                self.assertTrue(d["bodies"])

    def test_fixtures(self):
        for name, (_fn, body) in sorted(common.bodies().items()):
            with self.subTest(name):
                ax, ay = common.parse_point(body["anchorpoint"])
                self.assertTrue(0 <= ax <= 1 and 0 <= ay <= 1)
                self.assertTrue(body["fixtures"])
                for fx in body["fixtures"]:
                    self.assertLessEqual(FIXTURE_KEYS, set(fx))
                    self.assertIn(fx["isSensor"], (0, 1))
                    if fx["fixture_type"] == "POLYGON":
                        self.assertTrue(fx["polygons"])
                        for poly in fx["polygons"]:
                            pts = [common.parse_point(p) for p in poly]
                            self.assertTrue(3 <= len(pts) <= 8, pts)
                            for i in range(len(pts)):
                                self.assertGreater(cross(pts[i], pts[(i + 1) % len(pts)], pts[(i + 2) % len(pts)]),
                                                   0, "not convex and counter-clockwise: %s" % pts)
                    else:
                        self.assertEqual(fx["fixture_type"], "CIRCLE")
                        self.assertGreater(float(fx["circle"]["radius"]), 0)
                        common.parse_point(fx["circle"]["position"])

    def test_outlines_match_their_pictures(self):
        frames = common.frames()
        for name, (_fn, body) in sorted(common.bodies().items()):
            if name + ".png" not in frames or name in OUTLINE_OF_ANOTHER_PICTURE:
                continue
            with self.subTest(name):
                a, b = mismatch(common.outline(body), name + ".png", 1.0 / scale_of(name))
                self.assertEqual(a, 0, "%d outline pixels lie off the picture" % a)
                self.assertEqual(b, 0, "%d picture pixels have no outline" % b)

    def test_ball_bodies_lie_on_every_skin(self):
        bodies = common.bodies()
        for shape, shown in BALL_BODIES.items():
            parts = common.outline(bodies[shape][1])
            self.assertEqual([p[0] for p in parts], ["circle"], shape)
            for i in range(1, 49):
                frame = "c_ball%03d.png" % i
                with self.subTest(shape=shape, skin=i):
                    _s, _x, _y, _w, h = common.frames()[frame]
                    a, _b = mismatch(parts, frame, h / shown, ring_only=True)
                    self.assertEqual(a, 0, "%d rim pixels off the picture" % a)

    def test_tinted_skins_stay_distinct_at_50_points(self):
        # the game tints skins 1-38 black, so only their coverage shows: no two may look alike, and none
        # may be a plain disc
        def shown(frame):
            w, h, alpha = common.picture_alpha(frame)
            src, _buf = common.a8_from(w, h, alpha)
            dst = cairo.ImageSurface(cairo.FORMAT_A8, 50, 50)
            ctx = cairo.Context(dst)
            ctx.scale(50.0 / w, 50.0 / h)
            ctx.set_source_surface(src, 0, 0)
            ctx.paint()
            return common.a8_bytes(dst)

        disc = cairo.ImageSurface(cairo.FORMAT_A8, 50, 50)
        ctx = cairo.Context(disc)
        ctx.arc(25, 25, 47 * 50 / 96.0, 0, 2 * math.pi)
        ctx.fill()
        looks = [("plain disc", common.a8_bytes(disc))] + [
            ("skin %d" % i, shown("c_ball%03d.png" % i)) for i in range(1, 39)]
        for i, (na, a) in enumerate(looks):
            for nb, b in looks[i + 1:]:
                diff = sum(abs(x - y) for x, y in zip(a, b)) / (255.0 * len(a))
                self.assertGreater(diff, 0.02, "%s and %s look alike when tinted" % (na, nb))


if __name__ == "__main__":
    common.require_root()
    unittest.main(argv=sys.argv[:1])
