"""The crash burst: a short radial spray of soft dots; the game sets its colours."""
from . import plist as P

R = P.Real


def explode_effect():
    return {
        "emitterMode": 0, "maxParticles": 60, "duration": R(0.12), "emissionRate": R(500),
        "particleLifespan": R(0.55), "particleLifespanVariance": R(0.2),
        "angle": R(90), "angleVariance": R(180), "speed": R(330), "speedVariance": R(120),
        "gravityx": R(0), "gravityy": R(-240),
        "radialAcceleration": R(-120), "radialAccelVariance": R(0),
        "tangentialAcceleration": R(0), "tangentialAccelVariance": R(40),
        "startParticleSize": R(24), "startParticleSizeVariance": R(10),
        "finishParticleSize": R(4), "finishParticleSizeVariance": R(2),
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
