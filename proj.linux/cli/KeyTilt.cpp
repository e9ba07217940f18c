// SPDX-License-Identifier: MIT
#include "cli/KeyTilt.h"

#include <algorithm>
#include <cmath>

namespace desktop {

double KeyTilt::step(int held, double dt) {
    if (!(dt > 0)) return mValue;
    if (held != 0) {
        // Reversing a lean first returns to level at the settling speed, then rises the other way.
        const double rate = mValue * held < 0 ? kSettlePerSecond : kRisePerSecond;
        mValue = std::clamp(mValue + held * rate * dt, -1.0, 1.0);
    } else if (mValue > 0) {
        mValue = std::max(0.0, mValue - kSettlePerSecond * dt);
    } else {
        mValue = std::min(0.0, mValue + kSettlePerSecond * dt);
    }
    if (std::fabs(mValue) < 1e-9) mValue = 0;  // rounding left over from settling is level
    return mValue;
}

double LevelReading::report(double x, bool leaning) {
    if (leaning) mArmed = true;
    if (!mArmed || leaning || std::fabs(x) > kDeadZoneG) {
        if (std::fabs(x) > kDeadZoneG) mLast = x;
        return x;
    }
    // The other way from the last speed the ball was given, then back: it moves 0.43 points and returns.
    mLast = mLast > 0 ? -kHoverG : kHoverG;
    return mLast;
}

}  // namespace desktop
