#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the whole content root (sheets, shapes, particles, UI pictures, scenes, fonts, sounds).

usage: gen_content.py --out BUILD/Resources --src SOURCE/Resources [--stamp FILE] [--no-sounds]
"""
import argparse
import glob
import importlib
import os
import shutil
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import balls, contact, fonts, icon, modes, particles, scenes, sounds, track, ui  # noqa: E402
from content import manifest, pack, plist, shared_pieces  # noqa: E402

SHEETS = ["elements_1", "elements_2", "elements_3", "elements_4", "elements_5", "elements_6", "elements-dual",
          "elements_7", "elements_8", "elements_9", "character"]
SHAPE_FILES = ["linesphysics", "linesphysics-dual"]
SEARCH_PATHS = ["ui/pics", "ui/ccb", "fonts", "elements", "physics"]


def mode_modules():
    """Each mode's own content file, content/mode_<name>.py: arts() and, when it has any, ui_pictures()."""
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "content")
    names = sorted(os.path.basename(f)[:-3] for f in glob.glob(os.path.join(here, "mode_*.py")))
    return [importlib.import_module("content." + n) for n in names]


def all_arts():
    arts = (modes.frames() + track.single_track() + track.dual_track() + balls.skins() + balls.shapes()
            + modes.cars() + modes.joystick() + modes.misc() + shared_pieces.arts())
    for module in mode_modules():
        arts += module.arts()
    return arts


def all_ui_pictures():
    out = list(ui.pictures()) + particles.ui_pictures()
    for module in mode_modules():
        if hasattr(module, "ui_pictures"):
            out += module.ui_pictures()
    return out


def _sound_job(args):
    name, out_dir, work_dir = args
    sounds.make(name, out_dir, work_dir)
    return name


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--src", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--no-sounds", action="store_true")
    ap.add_argument("--doc", action="store_true", help="print the README segment table and stop")
    a = ap.parse_args(argv)
    if a.doc:
        from content import doc
        sys.stdout.write(doc.table(modes.frames() + track.single_track() + track.dual_track() + balls.shapes()
                                   + modes.cars()))
        return
    t0 = time.monotonic()
    out = os.path.abspath(a.out)
    for d in ("elements", "physics", "ui/pics", "ui/ccb", "fonts", "sound", ".work"):
        os.makedirs(os.path.join(out, d), exist_ok=True)

    # sounds are the slowest part: synthesise them on the second core while the pictures are drawn
    pool = None
    futures = []
    if not a.no_sounds:
        pool = ProcessPoolExecutor(max_workers=2)
        order = sorted(sounds.SOUNDS, key=lambda n: -sounds.SOUNDS[n][2])
        futures = [pool.submit(_sound_job, (n, os.path.join(out, "sound"), os.path.join(out, ".work")))
                   for n in order]

    arts = all_arts()
    names = [x.name for x in arts]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise SystemExit("gen_content: duplicate names %s" % dup)

    surfaces = {}
    by_sheet = {s: [] for s in SHEETS}
    for art in arts:
        if art.sheet is None:
            continue
        if art.sheet not in by_sheet:
            raise SystemExit("gen_content: %s names unknown sheet %s" % (art.name, art.sheet))
        surf = art.render()
        surfaces[art.frame] = surf
        by_sheet[art.sheet].append((art.frame, surf))
    for sheet in SHEETS:
        if not by_sheet[sheet]:
            raise SystemExit("gen_content: sheet %s is empty" % sheet)
        pack.write_sheet(os.path.join(out, "elements"), sheet, by_sheet[sheet])

    for shape_file in SHAPE_FILES:
        bodies = {}
        for art in sorted((x for x in arts if x.shape and x.shape_file == shape_file), key=lambda x: x.name):
            bodies[art.name] = art.body()
        plist.write(os.path.join(out, "physics", shape_file + ".plist"),
                    {"metadata": {"format": 1, "ptm_ratio": plist.Real(128)}, "bodies": bodies})

    plist.write(os.path.join(out, "elements", "explodeEffect.plist"), particles.explode_effect())

    ui_names = []
    for name, surf in all_ui_pictures():
        surf.write_to_png(os.path.join(out, "ui", "pics", name))
        ui_names.append(name)

    fonts.copy_fonts(out)
    image_names = set(ui_names) | set(surfaces)
    scenes.copy_scenes(os.path.join(a.src, "ui", "ccb"), os.path.join(out, "ui", "ccb"), image_names,
                       {"fonts/04b_19.ttf"})

    icon.write(os.path.join(out, "icon"))
    contact.write(os.path.join(out, "contact-sheet.png"), [x for x in arts if x.sheet], surfaces)

    if pool:
        for f in futures:
            f.result()
        pool.shutdown()
    # last: it records the size and checksum of every file written above
    manifest.write(out, SEARCH_PATHS, SHEETS, SHAPE_FILES)
    shutil.rmtree(os.path.join(out, ".work"), ignore_errors=True)
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("content\n")
    print("gen_content: %d frames, %d UI pictures, %d sounds in %.1f s"
          % (len(surfaces), len(ui_names), len(futures), time.monotonic() - t0))


if __name__ == "__main__":
    main()
