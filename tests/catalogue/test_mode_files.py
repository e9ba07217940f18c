# SPDX-License-Identifier: MIT
"""Every mode's files name each other: each catalogue row that makes a playfield has its play row, its
test folder and its menu script, and every play row, test folder, script and content module belongs to a
row. An orphan is named, so a mode half added or half removed fails here first."""
import glob
import os
import re
import sys
import unittest

SOURCE = os.environ.get("OS_TEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


def read(rel):
    with open(os.path.join(SOURCE, rel), encoding="utf-8") as f:
        return f.read()


def rows():
    """index -> class of every catalogue row that makes a playfield."""
    text = read("Classes/catalogue/ModeCatalogue.cpp")
    return {int(i): c for i, c in re.findall(r"\b(?:labelled|titled)\(\s*(\d+),\s*playfieldOf<(\w+)>\(\)", text)}


def plays():
    """class file -> indexes its OS_MODE_PLAY rows name."""
    out = {}
    for f in glob.glob(os.path.join(SOURCE, "tests", "harness", "plays", "*.cpp")):
        with open(f, encoding="utf-8") as fh:
            out[os.path.basename(f)[:-4]] = [int(i) for i in re.findall(r"OS_MODE_PLAY\((\d+)\)", fh.read())]
    return out


def folders():
    """test folder -> the mode classes its tests include."""
    out = {}
    for d in sorted(glob.glob(os.path.join(SOURCE, "tests", "modes", "*", ""))):
        name = os.path.basename(os.path.dirname(d))
        if name in ("contract", "scripts"):
            continue
        classes = set()
        for f in glob.glob(os.path.join(d, "*.cpp")):
            with open(f, encoding="utf-8") as fh:
                classes |= set(re.findall(r'#include "(?:modes|lines)/(\w+)\.h"', fh.read()))
        out[name] = classes
    return out


def stem(cls):
    return re.sub(r"^Game|(Game)?Container$", "", cls).lower()


class ModeFiles(unittest.TestCase):
    def setUp(self):
        self.rows, self.plays, self.folders = rows(), plays(), folders()
        self.classes = set(self.rows.values())
        # a mode's folder: the one whose tests include its class (and only one folder claims a class)
        self.folder_of = {}
        for folder, included in self.folders.items():
            for cls in sorted(included & self.classes):
                if cls not in self.folder_of and (stem(cls) == folder or len(included & self.classes) == 1):
                    self.folder_of[cls] = folder

    def test_every_row_has_its_play_row_test_folder_and_script(self):
        self.assertGreater(len(self.rows), 40)
        scripts = {os.path.basename(f)[:-7] for f in glob.glob(os.path.join(SOURCE, "tests/modes/scripts/*.script"))}
        missing = []
        for index, cls in sorted(self.rows.items()):
            if index not in self.plays.get(cls, []):
                missing.append("mode %d (%s) has no play row in tests/harness/plays/%s.cpp" % (index, cls, cls))
            folder = self.folder_of.get(cls)
            if not folder:
                missing.append("mode %d (%s) has no test folder under tests/modes/" % (index, cls))
            elif folder not in scripts:
                missing.append("mode %d (%s) has no menu script tests/modes/scripts/%s.script" % (index, cls, folder))
        self.assertEqual(missing, [])

    def test_nothing_is_left_without_its_row(self):
        orphans = []
        for cls, indexes in sorted(self.plays.items()):
            for index in indexes:
                if self.rows.get(index) != cls:
                    orphans.append("play row %s.cpp names mode %d, whose row makes %s" % (cls, index,
                                                                                         self.rows.get(index)))
        for folder, included in sorted(self.folders.items()):
            if not included & self.classes:
                orphans.append("test folder tests/modes/%s/ tests no mode of the catalogue" % folder)
        known = set(self.folders) | {stem(c) for c in self.classes}
        for f in sorted(glob.glob(os.path.join(SOURCE, "tests/modes/scripts/*.script"))):
            name = os.path.basename(f)[:-7]
            if name not in self.folders:
                orphans.append("script %s.script has no test folder of that name" % name)
        for f in sorted(glob.glob(os.path.join(SOURCE, "tools/content/mode_*.py"))):
            name = os.path.basename(f)[5:-3]
            if name not in known:
                orphans.append("content module mode_%s.py belongs to no mode" % name)
        self.assertEqual(orphans, [])

    def test_the_menu_and_the_timings_know_every_row(self):
        count = int(re.search(r"kModeCount = (\d+);", read("Classes/catalogue/ModeCatalogue.h")).group(1))
        self.assertEqual(max(self.rows), count - 1, "kModeCount is one past the last row")
        timed = {int(i) for i in re.findall(r"\{(\d+), (?:countdown|after|kOnInput)",
                                            read("tests/modes/contract/start_timing_test.cpp"))}
        self.assertEqual(sorted(set(self.rows) - timed), [], "rows without a start-timing row")
        self.assertEqual(sorted(timed - set(self.rows)), [], "start-timing rows without a catalogue row")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
