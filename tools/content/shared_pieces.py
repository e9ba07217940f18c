"""Pictures and outlines that several modes name: each is drawn here once, so no mode's content file
depends on another's and none is drawn twice."""
from .geom import Art, Circle, octagon


def arts():
    return [
        # UP's floor, SPRING's base bar and RUN's ground band (RUN stretches it)
        Art("up_1", 640, 30, [octagon(0, 0, 640, 30, 6)], sheet="elements_8", doc="floor 640x30"),
        # the body of a 40-point ball skin placed by hand (SPRING's ball, RUN's block)
        Art("spring_block", 40, 40, [Circle(0, 0, 20)], sheet=None, doc="ball body drawn 40 high, r20"),
    ]
