# SPDX-License-Identifier: MIT
"""The game's folders are layers: a file includes only its own folder, the engine and the folders below
it. A new include that points upward fails here, naming the file, the line and the layers."""
import os
import re
import sys
import unittest

SOURCE = os.environ.get("OS_TEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
# Lowest first: the store, texts, colours, audio and the host port; the host services; the playfield base;
# line tracks; the modes; the catalogue that makes them; the dialogs; the scene and the launch.
LAYERS = ["base", "host", "playfield", "lines", "modes", "catalogue", "dialogs", "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')


def upward_includes(classes):
    found = []
    for layer in LAYERS:
        rank = LAYERS.index(layer)
        for dirpath, _, files in os.walk(os.path.join(classes, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) in LAYERS and LAYERS.index(m.group(1)) > rank:
                            found.append("%s:%d: %s includes %s" % (os.path.relpath(path, classes), number,
                                                                    layer, m.group(1)))
    return found


class Layers(unittest.TestCase):
    def test_no_include_points_upward(self):
        self.assertEqual(upward_includes(os.path.join(SOURCE, "Classes")), [])

    def test_every_folder_of_the_game_is_a_layer(self):
        folders = sorted(d for d in os.listdir(os.path.join(SOURCE, "Classes"))
                         if os.path.isdir(os.path.join(SOURCE, "Classes", d)))
        self.assertEqual(folders, sorted(LAYERS))

    def test_the_check_sees_an_upward_include(self):
        import tempfile
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "playfield"))
            with open(os.path.join(tmp, "playfield", "Bad.cpp"), "w") as f:
                f.write('#include "base/MyCCUserDefault.h"\n#include "dialogs/GameOverDialog.h"\n')
            self.assertEqual(upward_includes(tmp), ["playfield/Bad.cpp:2: playfield includes dialogs"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
