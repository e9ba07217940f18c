"""PIANO TILE: the plain rectangle every tile and the red miss marker are made of.

FLAPPY's walls use the same frame, "flap_3"; whichever content file is there first to draw it does, so
the two modes can be made side by side without a clash of names.
"""
import glob
import os

from .geom import Art, rect

NAME = "flap_3"


def drawn_elsewhere(name, mine=__file__):
    """True when a mode content file other than `mine` names the picture."""
    here = os.path.dirname(os.path.abspath(__file__))
    for path in glob.glob(os.path.join(here, "mode_*.py")):
        if os.path.basename(path) == os.path.basename(mine):
            continue
        with open(path, encoding="utf-8") as f:
            if '"%s"' % name in f.read():
                return True
    return False


def arts():
    if drawn_elsewhere(NAME):
        return []
    # White, so the tint is the tile's colour; a full-bleed block keeps its edges sharp when stretched.
    return [Art(NAME, 40, 40, [rect(-20, -20, 20, 20)], sheet="elements_9",
                doc="plain block 40x40, tinted and stretched (PIANO TILE tiles, FLAPPY walls)")]
