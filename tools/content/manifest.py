# SPDX-License-Identifier: MIT
"""Writes content.manifest: what the content root holds, with every file the game loads by size and
CRC-32 (zlib's), so the game can refuse a damaged or missing file at launch."""
import os
import zlib

# The folders the game loads from; the icon, the contact sheet and the licence texts are not game content.
GAME_FOLDERS = ("elements", "physics", "ui", "fonts", "sound")
GAME_SUFFIXES = (".png", ".plist", ".ccbi", ".ttf", ".ttc", ".mp3")


def crc32_of(path):
    crc = 0
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            crc = zlib.crc32(block, crc)
    return crc


def game_files(out):
    """Root-relative paths of the files the game loads, sorted so the manifest is the same on any machine."""
    files = []
    for folder in GAME_FOLDERS:
        for d, dirs, names in os.walk(os.path.join(out, folder)):
            dirs.sort()
            for name in names:
                if name.endswith(GAME_SUFFIXES):
                    files.append(os.path.relpath(os.path.join(d, name), out).replace(os.sep, "/"))
    return sorted(files)


def write(out, search_paths, sheets, shape_files):
    lines = ["# written by gen_content.py: search paths, sprite sheets, physics outline files, and every",
             "# file the game loads with its size in bytes and its CRC-32"]
    lines += ["search " + p for p in search_paths]
    lines += ["sheet " + s for s in sheets]
    lines += ["shapes " + s for s in shape_files]
    for rel in game_files(out):
        path = os.path.join(out, rel)
        if " " in rel or "#" in rel:
            raise SystemExit("gen_content: %s: a content name holds a space or a '#'" % rel)
        lines.append("file %s %d %08x" % (rel, os.path.getsize(path), crc32_of(path)))
    with open(os.path.join(out, "content.manifest"), "w") as f:
        f.write("\n".join(lines) + "\n")
