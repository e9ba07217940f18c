# SPDX-License-Identifier: MIT
"""Shared readers for the content tests: frame lists, shape files, pictures cut from their sheets."""
import os
import plistlib
import re
import sys

import cairo

ROOT = os.environ.get("OS_TEST_RESOURCES") or (sys.argv[1] if len(sys.argv) > 1 else "")
SOURCE = os.environ.get("OS_TEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))



def manifest():
    """(kind, name) entries of the generated content.manifest, in order."""
    out = []
    with open(os.path.join(ROOT, "content.manifest")) as f:
        for line in f:
            words = line.split("#")[0].split()
            if words:
                out.append((words[0], words[1]))
    return out


SHEETS = [n for k, n in manifest() if k == "sheet"] if ROOT else []
SHAPE_FILES = [n + ".plist" for k, n in manifest() if k == "shapes"] if ROOT else []

NUM = r"-?\d+(?:\.\d+)?"


def parse_point(text):
    m = re.fullmatch(r"\{(%s),(%s)\}" % (NUM, NUM), text)
    if not m:
        raise ValueError("bad point text %r" % text)
    return float(m.group(1)), float(m.group(2))


def parse_rect(text):
    m = re.fullmatch(r"\{\{(%s),(%s)\},\{(%s),(%s)\}\}" % (NUM, NUM, NUM, NUM), text)
    if not m:
        raise ValueError("bad rect text %r" % text)
    return tuple(float(g) for g in m.groups())


def load(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


_frames = None


def frames():
    """frame name -> (sheet, x, y, w, h)."""
    global _frames
    if _frames is None:
        _frames = {}
        for s in SHEETS:
            d = load(os.path.join(ROOT, "elements", s + ".plist"))
            for name, f in d["frames"].items():
                if name in _frames:
                    raise AssertionError("frame %s is in %s and %s" % (name, _frames[name][0], s))
                x, y, w, h = parse_rect(f["frame"])
                _frames[name] = (s, x, y, w, h)
    return _frames


_bodies = None


def bodies():
    """shape name -> (file, body dict)."""
    global _bodies
    if _bodies is None:
        _bodies = {}
        for fn in SHAPE_FILES:
            d = load(os.path.join(ROOT, "physics", fn))
            for name, b in d["bodies"].items():
                if name in _bodies:
                    raise AssertionError("shape %s is in two files" % name)
                _bodies[name] = (fn, b)
    return _bodies


def outline(body):
    """[('poly', [(x, y)...]) | ('circle', (cx, cy, r))] in points relative to the anchor."""
    out = []
    for fx in body["fixtures"]:
        if fx["fixture_type"] == "POLYGON":
            for poly in fx["polygons"]:
                out.append(("poly", [parse_point(p) for p in poly]))
        else:
            c = fx["circle"]
            x, y = parse_point(c["position"])
            out.append(("circle", (x, y, float(c["radius"]))))
    return out


_sheet_cache = {}


def picture_alpha(frame_name):
    """(w, h, alpha bytes row-major) of a frame cut from its sheet."""
    s, x, y, w, h = frames()[frame_name]
    if s not in _sheet_cache:
        _sheet_cache[s] = cairo.ImageSurface.create_from_png(os.path.join(ROOT, "elements", s + ".png"))
    surf = _sheet_cache[s]
    data = surf.get_data()
    stride = surf.get_stride()
    x, y, w, h = int(x), int(y), int(w), int(h)
    rows = []
    for r in range(y, y + h):
        row = bytes(data[r * stride + 4 * x: r * stride + 4 * (x + w)])
        rows.append(row[3::4])  # little-endian ARGB32: B, G, R, A
    return w, h, b"".join(rows)


def a8_from(w, h, alpha):
    """A cairo A8 surface (padded rows) holding the given alpha bytes."""
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, w)
    buf = bytearray(stride * h)
    for r in range(h):
        buf[r * stride: r * stride + w] = alpha[r * w:(r + 1) * w]
    return cairo.ImageSurface.create_for_data(buf, cairo.FORMAT_A8, w, h, stride), buf


def a8_bytes(surf):
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = bytes(surf.get_data())
    return b"".join(data[r * stride: r * stride + w] for r in range(h))


def threshold(alpha, level=128):
    table = bytes(255 if v >= level else 0 for v in range(256))
    return alpha.translate(table)


def count_set(alpha):
    return len(alpha) - alpha.count(0)


def require_root():
    if not ROOT or not os.path.isdir(ROOT):
        print("content root not given (OS_TEST_RESOURCES or first argument)")
        sys.exit(2)
