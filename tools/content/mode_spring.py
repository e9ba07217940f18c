"""SPRING: bars with one gap each, the base under the ball and the ball's body."""
import glob
import os

from .geom import Art, Circle, octagon
from .track import gap_bar

SHEET = "elements_4"
BAR_WIDTH = 1100   # reaches both walls wherever the gap stands (x 130..510)
BAR_THICK = 30
GAP = 110          # the 40-point ball passes with 35 points to spare on either side


def drawn_elsewhere(name, own):
    """True when another mode's content file draws a picture or outline of this name: pieces that modes
    share are drawn once, by whichever mode file has them."""
    here = os.path.dirname(os.path.abspath(__file__))
    for path in glob.glob(os.path.join(here, "mode_*.py")):
        if os.path.basename(path) == own:
            continue
        with open(path, encoding="utf-8") as f:
            if '"%s"' % name in f.read():
                return True
    return False


def shared(arts, own):
    return [a for a in arts if not drawn_elsewhere(a.name, own)]


def arts():
    own = os.path.basename(__file__)
    out = [gap_bar("spring_1", BAR_WIDTH, BAR_THICK, GAP, SHEET)]
    out += shared([
        Art("up_1", 640, 30, [octagon(0, 0, 640, 30, 6)], sheet=SHEET, doc="floor 640x30"),
        Art("spring_block", 42, 42, [Circle(0, 0, 19)], sheet=None, doc="ball body drawn 40 high, r19"),
    ], own)
    return out
