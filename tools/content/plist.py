# SPDX-License-Identifier: MIT
"""Writes the XML property-list subset the engine reads, byte for byte the same on every run."""
from xml.sax.saxutils import escape


def num(v):
    """Shortest stable text of a number: at most 3 decimals, no trailing zeros, never "-0"."""
    if isinstance(v, bool):
        raise TypeError("bool is not a number here")
    if isinstance(v, int):
        return str(v)
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def point(x, y):
    return "{%s,%s}" % (num(x), num(y))


def size(w, h):
    return "{%s,%s}" % (num(w), num(h))


def rect(x, y, w, h):
    return "{%s,%s}" % (point(x, y), size(w, h))


class Real(float):
    """A number that must be written as <real> even when it is whole."""


def _emit(v, out, ind):
    pad = "  " * ind
    if isinstance(v, dict):
        out.append(pad + "<dict>")
        for k in v:  # insertion order: callers build dicts in a fixed order
            out.append(pad + "  <key>%s</key>" % escape(str(k)))
            _emit(v[k], out, ind + 1)
        out.append(pad + "</dict>")
    elif isinstance(v, (list, tuple)):
        out.append(pad + "<array>")
        for item in v:
            _emit(item, out, ind + 1)
        out.append(pad + "</array>")
    elif isinstance(v, bool):
        out.append(pad + ("<true/>" if v else "<false/>"))
    elif isinstance(v, Real):
        out.append(pad + "<real>%s</real>" % num(float(v)))
    elif isinstance(v, int):
        out.append(pad + "<integer>%d</integer>" % v)
    elif isinstance(v, float):
        out.append(pad + "<real>%s</real>" % num(v))
    elif isinstance(v, str):
        out.append(pad + "<string>%s</string>" % escape(v))
    else:
        raise TypeError("cannot write %r" % (v,))


def dumps(root):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">']
    _emit(root, out, 0)
    out.append("</plist>")
    return ("\n".join(out) + "\n").encode("utf-8")


def write(path, root):
    with open(path, "wb") as f:
        f.write(dumps(root))
