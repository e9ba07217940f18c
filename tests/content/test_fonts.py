# SPDX-License-Identifier: MIT
"""Texts drawn into pictures come from font files named by path: a machine that resolves no font family
at all gets the very same content."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402
from test_determinism import digest  # noqa: E402


class FontsByPath(unittest.TestCase):
    def test_no_font_configuration_same_bytes(self):
        gen = os.path.join(common.SOURCE, "tools", "gen_content.py")
        src = os.path.join(common.SOURCE, "Resources")
        with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as home:
            empty = os.path.join(home, "fonts.conf")
            with open(empty, "w") as f:
                f.write('<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
            env = dict(os.environ, FONTCONFIG_FILE=empty, FONTCONFIG_PATH=home, HOME=home,
                       XDG_CACHE_HOME=home, XDG_DATA_HOME=home)
            subprocess.run([sys.executable, "-B", gen, "--out", out, "--src", src], check=True,
                           stdout=subprocess.DEVNULL, env=env)
            fresh, built = digest(out), digest(common.ROOT)
            self.assertEqual([k for k in fresh if built.get(k) != fresh[k]], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
