// SPDX-License-Identifier: MIT
// Releasing the arrow keys leaves GRAVITY's ball at rest: the settled reading hovers about level, just
// beyond the dead zone in which the ball would keep its last speed.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/InputMapping.h"
#include "cli/KeyTilt.h"
#include "harness/ModePlays.h"

namespace {

using desktop::LevelReading;

TEST(LevelReading, FollowsTheLeanThenHoversAboutLevelTheOtherWayFirst) {
    LevelReading level;
    EXPECT_EQ(level.report(0.0, false), 0.0) << "no key has leaned: level stays level";
    EXPECT_EQ(level.report(0.01, true), 0.01) << "a key held: the reading as it is";
    EXPECT_EQ(level.report(0.3, true), 0.3);
    EXPECT_EQ(level.report(0.1, false), 0.1) << "settling beyond the dead zone: as it is";
    EXPECT_EQ(level.report(0.02, false), -LevelReading::kHoverG) << "level: the other way first";
    EXPECT_EQ(level.report(0.01, false), LevelReading::kHoverG);
    EXPECT_EQ(level.report(0.0, false), -LevelReading::kHoverG);
    EXPECT_GT(LevelReading::kHoverG * 128, 3.0) << "beyond the dead zone";
    level.reset();
    EXPECT_EQ(level.report(0.0, false), 0.0) << "a reading set by a script is left alone";
    EXPECT_EQ(level.report(-0.2, true), -0.2);
    EXPECT_EQ(level.report(0.0, false), LevelReading::kHoverG) << "after a lean left, right first";
}

// The desktop's whole chain, keys to reading, into GRAVITY: a right arrow held for 0.4 s, then released.
// Without the hover the ball drifts on at the last reading beyond the dead zone.
TEST(LevelReading, ReleasedKeysLeaveGravitysBallAtRest) {
    for (bool hover : {true, false}) {
        SCOPED_TRACE(hover ? "hovering" : "plain reading");
        harness::ModeHarness h;
        const harness::ModePlay* play = harness::findModePlay(1);
        ASSERT_NE(play, nullptr);
        ASSERT_NE(h.startMode(1), nullptr);
        play->startPlay(h);
        desktop::KeyTilt key;
        desktop::TiltFilter filter;
        LevelReading level;
        auto frame = [&](int held) {
            filter.setInput(key.step(held, harness::kFrame), 0);
            const double x = filter.step(harness::kFrame).x;
            h.tilt(hover ? level.report(x, held != 0) : x);
            play->keepAlive(h.container());
            h.step();
        };
        for (int f = 0; f < 24; ++f) frame(1);
        for (int f = 0; f < 90; ++f) frame(0);  // the reading has settled inside the dead zone
        ASSERT_FALSE(h.container()->isGameOver());
        const float before = h.container()->getBall()->getPositionX();
        for (int f = 0; f < 120; ++f) frame(0);
        const float moved = h.container()->getBall()->getPositionX() - before;
        if (hover)
            EXPECT_LT(std::fabs(moved), 1.0f) << "at rest, give or take one frame's hover";
        else
            EXPECT_GT(moved, 40.0f) << "the drift the hover stops";
    }
}

}  // namespace
