# SPDX-License-Identifier: MIT
"""The manifest holds every file the game loads, each with the size and CRC-32 it has on disk."""
import os
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

GAME_FOLDERS = ("elements", "physics", "ui", "fonts", "sound")


def listed():
    out = {}
    with open(os.path.join(common.ROOT, "content.manifest")) as f:
        for line in f:
            words = line.split("#")[0].split()
            if words and words[0] == "file":
                out[words[1]] = (int(words[2]), words[3])
    return out


class Manifest(unittest.TestCase):
    def test_every_game_file_is_listed_with_its_size_and_crc32(self):
        files = listed()
        on_disk = set()
        for folder in GAME_FOLDERS:
            for d, _dirs, names in os.walk(os.path.join(common.ROOT, folder)):
                for name in names:
                    if name.endswith(".COPYING"):
                        continue
                    on_disk.add(os.path.relpath(os.path.join(d, name), common.ROOT).replace(os.sep, "/"))
        self.assertEqual(sorted(on_disk - set(files)), [], "loaded by the game but unchecked")
        self.assertEqual(sorted(set(files) - on_disk), [], "listed but not written")
        for rel, (size, crc) in sorted(files.items()):
            with open(os.path.join(common.ROOT, rel), "rb") as f:
                data = f.read()
            self.assertEqual((len(data), "%08x" % zlib.crc32(data)), (size, crc), rel)

    def test_every_sheet_and_outline_file_is_among_them(self):
        names = {os.path.basename(n) for n in listed()}
        needed = [s + ext for s in common.SHEETS for ext in (".png", ".plist")] + common.SHAPE_FILES
        self.assertEqual([n for n in needed if n not in names], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
