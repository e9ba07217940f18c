// SPDX-License-Identifier: MIT
#include "cli/InputMapping.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace desktop {

// A shift by one track, not a mirror image: with the centre at 320, x = 100 gives 420. A point
// exactly on the centre counts as the right track.
float otherTrackX(float x, float centreX) {
    return x < centreX ? x + kDualTrackWidth : x - kDualTrackWidth;
}

PixelPoint windowToPixel(float x, float y, int windowW, int windowH, int pixelW, int pixelH) {
    if (windowW <= 0 || windowH <= 0 || pixelW <= 0 || pixelH <= 0) return {x, y};
    return {x * static_cast<float>(pixelW) / static_cast<float>(windowW),
            y * static_cast<float>(pixelH) / static_cast<float>(windowH)};
}

double stickDirection(int raw) {
    constexpr double kDeadZone = 0.25;
    // -32768 / 32767 is slightly below -1, hence the clamp.
    double v = std::clamp(raw / 32767.0, -1.0, 1.0);
    double mag = std::fabs(v);
    if (mag <= kDeadZone) return 0;
    // Rescales what lies past the dead zone to the full range: 0.5 becomes 0.25 / 0.75, about
    // 0.33.
    return std::copysign((mag - kDeadZone) / (1 - kDeadZone), v);
}

void TiltFilter::setInput(double dx, double dy) {
    mDx = std::clamp(dx, -1.0, 1.0);
    mDy = std::clamp(dy, -1.0, 1.0);
}

void TiltFilter::setReading(const Tilt& t) {
    mRest = t;
    mValue = t;
}

Tilt TiltFilter::target() const {
    if (mDx == 0 && mDy == 0) return mRest;
    Tilt t;
    t.x = std::clamp(mRest.x + mDx * kKeyTiltG, -1.0, 1.0);
    t.y = std::clamp(mRest.y + mDy * kKeyTiltG, -1.0, 1.0);
    // With x and y both at 0.5, z is about -0.71. The max keeps the root real when x and y alone
    // exceed 1 g.
    t.z = -std::sqrt(std::max(0.0, 1.0 - t.x * t.x - t.y * t.y));
    return t;
}

const Tilt& TiltFilter::step(double dt) {
    Tilt t = target();
    // Exponential smoothing makes two half steps land where one full step does, whatever the frame
    // rate.
    double k = dt <= 0 ? 0 : 1 - std::exp(-dt / kTimeConstant);
    mValue.x += (t.x - mValue.x) * k;
    mValue.y += (t.y - mValue.y) * k;
    mValue.z += (t.z - mValue.z) * k;
    return mValue;
}

}  // namespace desktop
