// SPDX-License-Identifier: MIT
#pragma once
// How fast a mode runs after it has covered some distance; every scrolling mode is one of these.

// Speed in points per second after `distance` points: 60 x (start + slope x distance) until that
// factor passes capFactor, then `cap`.
struct SpeedCurve {
    float start;
    float slope;
    float capFactor;
    float cap;
    float at(float distance) const {
        const float a = start + slope * distance;
        return a > capFactor ? cap : 60.0f * a;
    }
};
