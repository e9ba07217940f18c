// SPDX-License-Identifier: MIT
#pragma once
// Pure pieces of the window's input mapping, kept apart from SDL so tests can check them.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/finger_pool.h"

namespace desktop {

using FingerPool = engine::FingerPool;

// A raw stick axis (-32768..32767) as a direction in -1..1. A resting stick drifts a little, so the
// inner quarter reads 0; past it the reading starts from 0 again, so the tilt never jumps.
double stickDirection(int raw);

// DUALLINE with one mouse: a held key puts a second finger under the mouse in the other track, so the
// two balls move as one. The playfield is two 320-point tracks either side of `centreX`.
inline constexpr float kDualTrackWidth = 320;
float otherTrackX(float x, float centreX);

// A point in window coordinates (what the mouse reports) as a pixel of the drawable, which a high-DPI
// window makes larger than the window. Sizes of 0 or less (a window being torn down) leave the point as is.
struct PixelPoint {
    float x = 0, y = 0;
};
PixelPoint windowToPixel(float x, float y, int windowW, int windowH, int pixelW, int pixelH);

struct Tilt {
    double x = 0, y = 0, z = -1;  // g; lying flat reads z = -1
};

// A phone's accelerometer is low-pass filtered; keys jump, so we smooth them the same way.
class TiltFilter {
  public:
    static constexpr double kKeyTiltG = 0.5;
    static constexpr double kTimeConstant = 0.15;  // seconds

    // Direction in -1..1 on each axis (keys or a stick); the target is that times kKeyTiltG plus the
    // resting reading, with z completing a 1 g vector.
    void setInput(double dx, double dy);
    // Sets the resting reading and the current value at once (script tilt events are exact readings).
    void setReading(const Tilt& t);
    const Tilt& step(double dt);
    const Tilt& value() const { return mValue; }
    Tilt target() const;

  private:
    Tilt mRest, mValue;
    double mDx = 0, mDy = 0;
};

}  // namespace desktop
