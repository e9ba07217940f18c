# SPDX-License-Identifier: MIT
"""Pictures and outlines that several modes name: each is drawn here once, so no mode's content file
depends on another's and none is drawn twice."""
from .geom import Art, Circle, octagon, rect


def arts():
    return [
        # UP's floor between the frame's walls (its top 20 above its centre), SPRING's base bar and RUN's
        # ground band (RUN stretches it)
        Art("up_1", 620, 40, [octagon(0, 0, 620, 40, 8)], sheet="elements_9", doc="floor 620x40, corners cut 8"),
        # the body of a 40-point ball skin placed by hand (SPRING's ball, RUN's block)
        Art("spring_block", 40, 40, [Circle(0, 0, 20)], sheet=None, doc="ball body drawn 40 high, r20"),
        # "block_1": BRAIN's plain square piece as a picture; as an outline, the round body of a ball skin
        # drawn 40 to 50 points high (2BLOCKS, UP), which never shows this picture
        Art("block_1", 60, 60, [octagon(0, 0, 60, 60, 4)], sheet="elements_6", phys_parts=[Circle(0, 0, 22)],
            doc="plain square piece 60x60; body: circle r22 for 40-50 point balls"),
        # FLAPPY's block (three with two 228-point openings cover the screen) and PIANO TILE's tile, which
        # stretches it: plain and white, so the tint is its colour and stretched edges stay sharp
        Art("flap_3", 100, 260, [rect(-50, -130, 50, 130)], sheet="elements_8", doc="plain block 100x260"),
    ]
