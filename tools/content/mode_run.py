"""RUN: the ground band, the drop, and the block's round outline (the block shows the ball skin)."""
import glob
import os

from .geom import Art, Circle, rect, tri

GROUND_W, GROUND_H = 640, 300
BLOCK_R = 20          # the block is drawn 40 points high
DROP_W, DROP_H, DROP_R = 28, 40, 14


def defined_elsewhere(name, mine):
    """True when another mode's content file already makes `name` (several modes use the same piece), so it
    is made once. A file that defers the same way does not count, so the piece is never left out."""
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "mode_*.py"))):
        if os.path.basename(path) in mine:
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if '"%s"' % name in text and "defined_elsewhere" not in text:
            return True
    return False


MINE = ("mode_run.py", "mode_shoot.py")


def drop_parts():
    """A round bottom under a pointed top: the circle and the triangle tangent to it at 30 degrees."""
    cy = -DROP_H / 2 + DROP_R
    sx, sy = DROP_R * 0.8660254, cy + DROP_R * 0.5
    return [Circle(0, cy, DROP_R), tri((-sx, sy), (sx, sy), (0, DROP_H / 2))]


def arts():
    out = [Art("run_drop", DROP_W, DROP_H, drop_parts(), sheet="elements_8",
               doc="drop %dx%d: a circle r%d under a point" % (DROP_W, DROP_H, DROP_R))]
    if not defined_elsewhere("up_1", MINE):
        out.append(Art("up_1", GROUND_W, GROUND_H, [rect(-GROUND_W / 2, -GROUND_H / 2, GROUND_W / 2, GROUND_H / 2)],
                       sheet="elements_8", doc="ground bar %dx%d, stretched by the modes" % (GROUND_W, GROUND_H)))
    if not defined_elsewhere("spring_block", MINE):
        out.append(Art("spring_block", 2 * BLOCK_R, 2 * BLOCK_R, [Circle(0, 0, BLOCK_R)], sheet=None,
                       doc="the block's body: a circle r%d under a 40-point ball skin" % BLOCK_R))
    return out
