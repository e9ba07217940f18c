# SPDX-License-Identifier: MIT
"""The segment table of the README appendix, from the same definitions the generator draws."""
from .geom import Circle


def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def outline_text(art):
    out = []
    for p in art.phys:
        if isinstance(p, Circle):
            out.append("circle r%s at (%s,%s)" % (fmt(p.r), fmt(p.cx), fmt(p.cy)))
        else:
            out.append("[" + " ".join("(%s,%s)" % (fmt(x), fmt(y)) for x, y in p.pts) + "]")
    return "; ".join(out)


def table(arts):
    rows = ["| Frame | Picture px | Drawn points | What it is | Outline (points from the centre, y up) |",
            "|---|---|---|---|---|"]
    for a in arts:
        if not a.shape:
            continue
        rows.append("| `%s` | %dx%d%s | %dx%d | %s | %s |" % (
            a.name, a.w, a.h, " (scale 2)" if a.scale == 2 else "", a.w * a.scale, a.h * a.scale, a.doc,
            outline_text(a)))
    return "\n".join(rows) + "\n"
