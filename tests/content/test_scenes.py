# SPDX-License-Identifier: MIT
"""The four scene files follow the scene format and give exactly the members, kinds and selectors the
game binds, under the root classes the game registers."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

sys.path.insert(0, os.path.join(common.SOURCE, "tools"))
from content import scenes  # noqa: E402

# file -> (root class, {member: type}, {selectors})
EXPECTED = {
    "gamelayer.ccbi": ("GameLayer", {"mScoreLabel": "Label", "mTipLabel": "Label", "mDescLabel": "Label",
                                     "mScoreBg": "LayerColor"}, set()),
    "gamestart.ccbi": ("GameStartDialog",
                       {"mMenu": "Menu", "mSoundBtn": "MenuItemImage", "mMoreBtn": "MenuItemImage",
                        "mRankBtn": "MenuItemImage", "mRateBtn": "MenuItemImage", "mPrevBtn": "MenuItemImage",
                        "mNextBtn": "MenuItemImage", "mTitle": "Label", "mModeBg": "LayerColor",
                        "mTitleBg": "Sprite", "mSubTitle": "Label", "mShopBtn": "MenuItemImage"},
                       {"leaderboard", "rate", "more", "sound", "prev", "next", "shop"}),
    "gameover.ccbi": ("GameOverDialog",
                      {"mMenu": "Menu", "mBestScore": "Label", "mScore": "Label", "mGameModeLabel": "Label",
                       "mRetryBtn": "MenuItemImage", "mScoreLabel": "Label", "mBestScoreLabel": "Label",
                       "mShareBtn": "MenuItemImage", "mRankBtn": "MenuItemImage", "mMenuBtn": "MenuItemImage",
                       "mScoreBg": "LayerColor", "mBtnBg": "LayerColor", "mTitleBg": "Sprite"},
                      {"leaderboard", "menu", "share", "start"}),
    "gameballs.ccbi": ("GameBallLayer", {"mMenu": "Menu", "mTitleBg": "Sprite", "mTitle": "Label"}, {"home"}),
}
# members the code places by their centre: colour layers must honour their anchor for that
CENTRED_LAYERS = {("gamelayer.ccbi", "mScoreBg"), ("gamestart.ccbi", "mModeBg"), ("gameover.ccbi", "mScoreBg"),
                  ("gameover.ccbi", "mBtnBg")}


def images():
    names = set(common.frames())
    names |= set(os.listdir(os.path.join(common.ROOT, "ui", "pics")))
    return names


class Scenes(unittest.TestCase):
    def test_members_kinds_and_selectors(self):
        imgs = images()
        for fn, (root, members, selectors) in EXPECTED.items():
            with self.subTest(fn):
                nodes = scenes.check(os.path.join(common.ROOT, "ui", "ccb", fn), imgs, {"fonts/04b_19.ttf"})
                depth, typ, attrs, _ = nodes[0]
                self.assertEqual((typ, attrs.get("class")), ("Layer", root))
                self.assertEqual(attrs.get("size"), "640,1136")
                got = {a["member"]: t for _d, t, a, _n in nodes if "member" in a}
                self.assertEqual(got, members)
                self.assertEqual({a["selector"] for _d, t, a, _n in nodes if "selector" in a}, selectors)
                for _d, t, a, _n in nodes:
                    if t == "MenuItemImage":
                        self.assertIn("selector", a)
                        self.assertIn("normal", a)
                    if (fn, a.get("member")) in CENTRED_LAYERS:
                        self.assertEqual((a.get("anchor"), a.get("ignoreAnchor")), ("0.5,0.5", "0"))

    def test_reader_faults_are_reported_with_the_line(self):
        import tempfile
        bad = {"scene 2\nLayer\n": ":1: expected", "scene 1\nLayer\n   Sprite\n": ":3: indentation",
               "scene 1\nLayer\n    Sprite\n": ":3: child more", "scene 1\nLayer\nLayer\n": ":3: a second root",
               "scene 1\nLayer bogus=1\n": ":2: key bogus", "scene 1\nWidget\n": ":2: unknown type",
               "scene 1\nLayer\n  Sprite image=nope.png\n": ":3: picture nope.png"}
        with tempfile.TemporaryDirectory() as tmp:
            for text, msg in bad.items():
                with self.subTest(text):
                    p = os.path.join(tmp, "bad.ccbi")
                    with open(p, "w") as f:
                        f.write(text)
                    with self.assertRaises(scenes.SceneError) as cm:
                        scenes.check(p, set(), set())
                    self.assertIn(msg, str(cm.exception))


if __name__ == "__main__":
    common.require_root()
    unittest.main(argv=sys.argv[:1])
