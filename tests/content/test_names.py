# SPDX-License-Identifier: MIT
"""Every content file and every frame and shape name the game refers to exists, in the expected place."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

SINGLE = (["line_1", "line_1_1", "line_1_2", "line_1_3", "line_2", "line_2_1", "line_3", "line_4", "line_5",
           "line_6", "line_6_1", "line_6_2", "line_6_3", "line_9"]
          + ["line_7_%d" % i for i in range(1, 7)] + ["line_8_%d" % i for i in range(1, 6)]
          + ["line_10_%d" % i for i in range(1, 31)] + ["line_10_29_1", "line_10_29_2"]
          + ["line_11_%d" % i for i in range(1, 4)])
DUAL = (["line_dual_%d" % i for i in range(1, 7)] + ["line_dual_7_1", "line_dual_7_2", "line_dual_9"]
        + ["line_dual_8_%d" % i for i in range(1, 6)] + ["line_dual_10_%d" % i for i in range(1, 13)]
        + ["line_dual_11_1", "line_dual_11_2"])
CARS = ["car_%d_%d" % (r, k) for r in (1, 2) for k in (1, 2, 3)]

# frames with a body of the same name, and the shape file that holds it
FRAMES_WITH_SHAPES = ([(n, "linesphysics.plist") for n in SINGLE + CARS + ["container_bg"]]
                      + [(n, "linesphysics-dual.plist") for n in DUAL + ["container_dual_bg"]])
PLAIN_FRAMES = ["c_ball%03d" % i for i in range(1, 49)] + ["joystick_bg", "joystick"]
BODY_ONLY = ["ball", "ball_follow", "ball_normal", "ball_arcade"]

UI_PICS = (["point", "point_focus", "sound_on", "sound_off", "checked", "colorPicker", "tip_cover_for_theme",
            "bt_bg_continue", "bt_bg_continue_pressed", "bt_bg_over", "bt_bg_over_pressed", "nolock_bg", "lock_bg",
            "lock_checked_bg", "joystick_bg", "joystick"] + ["bt_bg_main_%d" % i for i in range(4)])
SOUNDS = ["bg", "click", "cheer", "crash", "swap", "jump", "coin", "fidget_loop_1", "explode", "piano_tap",
          "piano_error", "score", "shoot", "error", "die2"]
FILES = (["elements/%s.%s" % (s, e) for s in common.SHEETS for e in ("png", "plist")]
         + ["elements/explodeEffect.plist", "physics/linesphysics.plist", "physics/linesphysics-dual.plist",
            "fonts/04b_19.ttf", "fonts/fallback_cjk.ttc", "LICENSES.md", "contact-sheet.png"]
         + ["ui/ccb/%s.ccbi" % n for n in ("gamelayer", "gamestart", "gameover", "gameballs")]
         + ["ui/pics/%s.png" % n for n in UI_PICS] + ["sound/%s.mp3" % n for n in SOUNDS])


class Names(unittest.TestCase):
    def test_manifest_names_the_games_content(self):
        self.assertEqual(common.SHEETS, ["elements_1", "elements_2", "elements_3", "elements_4", "elements_5",
                                         "elements_6", "elements-dual", "elements_7", "elements_8", "elements_9",
                                         "character"])
        self.assertEqual(common.SHAPE_FILES, ["linesphysics.plist", "linesphysics-dual.plist"])
        self.assertEqual([n for k, n in common.manifest() if k == "search"],
                         ["ui/pics", "ui/ccb", "fonts", "elements", "physics"])

    def test_files_exist_and_are_not_empty(self):
        for rel in FILES:
            with self.subTest(rel):
                p = os.path.join(common.ROOT, rel)
                self.assertTrue(os.path.isfile(p), rel)
                self.assertGreater(os.path.getsize(p), 0, rel)

    def test_frames_and_shapes(self):
        frames, bodies = common.frames(), common.bodies()
        for name, shape_file in FRAMES_WITH_SHAPES:
            with self.subTest(name):
                self.assertIn(name + ".png", frames)
                self.assertIn(name, bodies)
                self.assertEqual(bodies[name][0], shape_file)
        for name in PLAIN_FRAMES:
            with self.subTest(name):
                self.assertIn(name + ".png", frames)
        for name in BODY_ONLY:
            with self.subTest(name):
                self.assertIn(name, bodies)

    def test_sheet_frame_lists(self):
        for s in common.SHEETS:
            with self.subTest(s):
                d = common.load(os.path.join(common.ROOT, "elements", s + ".plist"))
                meta = d["metadata"]
                self.assertEqual(meta["format"], 1)
                self.assertEqual(meta["textureFileName"], s + ".png")
                W, H = common.parse_point(meta["size"])
                png = common.cairo.ImageSurface.create_from_png(os.path.join(common.ROOT, "elements", s + ".png"))
                self.assertEqual((png.get_width(), png.get_height()), (W, H))
                rects = []
                for name, f in d["frames"].items():
                    x, y, w, h = common.parse_rect(f["frame"])
                    self.assertEqual(f["offset"], "{0,0}", name)
                    self.assertEqual(common.parse_point(f["sourceSize"]), (w, h), name)
                    self.assertTrue(0 <= x and 0 <= y and x + w <= W and y + h <= H, name)
                    rects.append((x, y, w, h, name))
                for i, a in enumerate(rects):
                    for b in rects[i + 1:]:
                        overlap = a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
                        self.assertFalse(overlap, "%s overlaps %s" % (a[4], b[4]))

    def test_particle_file(self):
        d = common.load(os.path.join(common.ROOT, "elements", "explodeEffect.plist"))
        for k in ("maxParticles", "duration", "particleLifespan", "speed", "startParticleSize", "finishColorAlpha"):
            self.assertIn(k, d)
        self.assertGreater(d["duration"], 0)  # a burst, not an endless emitter
        self.assertLessEqual(d["duration"], 0.5)


if __name__ == "__main__":
    common.require_root()
    unittest.main(argv=sys.argv[:1])
