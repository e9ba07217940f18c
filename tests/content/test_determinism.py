# SPDX-License-Identifier: MIT
"""Two runs of the generator write the same bytes."""
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402


def digest(root):
    out = {}
    for d, _dirs, files in os.walk(root):
        for f in files:
            p = os.path.join(d, f)
            rel = os.path.relpath(p, root)
            if rel.startswith(".work"):
                continue
            with open(p, "rb") as fh:
                out[rel] = hashlib.sha256(fh.read()).hexdigest()
    return out


class Determinism(unittest.TestCase):
    def test_two_runs_same_bytes(self):
        gen = os.path.join(common.SOURCE, "tools", "gen_content.py")
        src = os.path.join(common.SOURCE, "Resources")
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for out in (a, b):
                subprocess.run([sys.executable, "-B", gen, "--out", out, "--src", src], check=True,
                               stdout=subprocess.DEVNULL)
            da, db = digest(a), digest(b)
            self.assertEqual(sorted(da), sorted(db))
            self.assertEqual([k for k in da if da[k] != db[k]], [])
            # and the build's own content matches a fresh run
            if common.ROOT:
                dr = digest(common.ROOT)
                self.assertEqual([k for k in da if dr.get(k) != da[k]], [])


class ReadmeTable(unittest.TestCase):
    def test_readme_segment_table_matches_the_definitions(self):
        sys.path.insert(0, os.path.join(common.SOURCE, "tools"))
        from content import balls, doc, modes, track
        arts = modes.frames() + track.single_track() + track.dual_track() + balls.shapes() + modes.cars()
        with open(os.path.join(common.SOURCE, "Resources", "README.md"), encoding="utf-8") as f:
            readme = f.read()
        self.assertIn(doc.table(arts), readme, "regenerate the README table with tools/gen_content.py --doc")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
