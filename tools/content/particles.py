# SPDX-License-Identifier: MIT
"""The crash burst: a short, bold radial spray of discs; the game sets their colour to the style's."""
import math

import cairo

from . import plist as P

R = P.Real

PARTICLE = "explode_particle.png"


def ui_pictures():
    """One burst disc: white, so the style colour tints it, with a darker rim that keeps even a pale
    style's burst visible on the white field."""
    n = 64
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, n, n)
    ctx = cairo.Context(surf)
    c = n / 2
    ctx.arc(c, c, c - 1, 0, 2 * math.pi)
    ctx.set_source_rgb(0.42, 0.42, 0.42)
    ctx.fill()
    ctx.arc(c, c, c - 9, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return [(PARTICLE, surf)]


def explode_effect():
    return {
        "textureFileName": PARTICLE,
        "emitterMode": 0, "maxParticles": 90, "duration": R(0.12), "emissionRate": R(750),
        "particleLifespan": R(0.55), "particleLifespanVariance": R(0.2),
        "angle": R(90), "angleVariance": R(180), "speed": R(380), "speedVariance": R(140),
        "gravityx": R(0), "gravityy": R(-240),
        "radialAcceleration": R(-120), "radialAccelVariance": R(0),
        "tangentialAcceleration": R(0), "tangentialAccelVariance": R(40),
        "startParticleSize": R(46), "startParticleSizeVariance": R(14),
        "finishParticleSize": R(12), "finishParticleSizeVariance": R(4),
        "startColorRed": R(1), "startColorGreen": R(1), "startColorBlue": R(1), "startColorAlpha": R(1),
        "startColorVarianceRed": R(0), "startColorVarianceGreen": R(0), "startColorVarianceBlue": R(0),
        "startColorVarianceAlpha": R(0),
        "finishColorRed": R(1), "finishColorGreen": R(1), "finishColorBlue": R(1), "finishColorAlpha": R(0),
        "finishColorVarianceRed": R(0), "finishColorVarianceGreen": R(0), "finishColorVarianceBlue": R(0),
        "finishColorVarianceAlpha": R(0),
        "sourcePositionVariancex": R(6), "sourcePositionVariancey": R(6),
        "rotationStart": R(0), "rotationStartVariance": R(180), "rotationEnd": R(0), "rotationEndVariance": R(180),
        "blendAdditive": 0,
    }
