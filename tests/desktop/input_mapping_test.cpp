// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "cli/InputMapping.h"

using desktop::FingerPool;
using desktop::Tilt;
using desktop::TiltFilter;

TEST(FingerPool, LowestFreeIdFromOneAndReuse) {
    FingerPool pool;
    EXPECT_EQ(pool.acquire(-1).value_or(-1), 1);   // Space
    EXPECT_EQ(pool.acquire(100).value_or(-1), 2);  // a touchscreen finger
    EXPECT_FALSE(pool.acquire(-1).has_value());    // key repeat does not add a finger
    EXPECT_EQ(pool.release(-1).value_or(-1), 1);
    EXPECT_FALSE(pool.release(-1).has_value());
    EXPECT_EQ(pool.acquire(200).value_or(-1), 1);  // the freed id is handed out again
    EXPECT_EQ(pool.find(100).value_or(-1), 2);
    for (int i = 0; i < FingerPool::kMaxId - 2; ++i) ASSERT_TRUE(pool.acquire(1000 + i).has_value());
    EXPECT_FALSE(pool.acquire(5000).has_value());  // never id 0 (the mouse) nor beyond the last id
}

TEST(TiltFilter, RestsFlatAndSmoothsTowardsKeyTarget) {
    TiltFilter f;
    EXPECT_DOUBLE_EQ(f.value().z, -1);
    f.setInput(1, 0);
    Tilt target = f.target();
    EXPECT_DOUBLE_EQ(target.x, TiltFilter::kKeyTiltG);
    EXPECT_NEAR(std::hypot(target.x, target.y, target.z), 1.0, 1e-9);  // still 1 g in total
    const Tilt& after1 = f.step(1.0 / 60);
    EXPECT_GT(after1.x, 0);
    EXPECT_LT(after1.x, 0.1);  // one frame moves only a little
    // One time constant covers about 63 % of the way.
    TiltFilter g;
    g.setInput(1, 0);
    for (int i = 0; i < 9; ++i) g.step(1.0 / 60);
    EXPECT_NEAR(g.value().x / TiltFilter::kKeyTiltG, 1 - std::exp(-1.0), 0.01);
    for (int i = 0; i < 120; ++i) g.step(1.0 / 60);
    EXPECT_NEAR(g.value().x, TiltFilter::kKeyTiltG, 1e-3);
    g.setInput(0, 0);
    for (int i = 0; i < 120; ++i) g.step(1.0 / 60);
    EXPECT_NEAR(g.value().x, 0, 1e-3);
    EXPECT_NEAR(g.value().z, -1, 1e-3);
}

TEST(TiltFilter, ScriptReadingIsExactAndBecomesTheRest) {
    TiltFilter f;
    f.setReading({0.3, -0.2, -0.9});
    EXPECT_DOUBLE_EQ(f.value().x, 0.3);
    f.step(1.0 / 60);
    EXPECT_DOUBLE_EQ(f.value().x, 0.3);
    EXPECT_DOUBLE_EQ(f.value().z, -0.9);
    f.setInput(5, -5);  // clamped directions
    Tilt t = f.target();
    EXPECT_LE(t.x, 1.0);
    EXPECT_GE(t.y, -1.0);
}

TEST(StickDirection, DeadZoneThenContinuousToFullDeflection) {
    struct Case {
        int raw;
        double expected;
    };
    const Case cases[] = {
        {0, 0},         {8000, 0},    {-8191, 0},  // resting drift reads as centred
        {8192, 0.0},    {20480, 0.5},              // past the dead zone the reading starts from 0
        {32767, 1},     {-32768, -1},              // full deflection, clamped on the negative side
        {-20480, -0.5},
    };
    for (const auto& c : cases) EXPECT_NEAR(desktop::stickDirection(c.raw), c.expected, 1e-3) << c.raw;
}

TEST(OtherTrack, TheMirrorFingerStandsAtTheSamePlaceInTheOtherTrack) {
    struct Case {
        float x, centre, expected;
    };
    const Case cases[] = {
        {160, 320, 480}, {480, 320, 160},  // ball to ball on a 640-wide screen
        {10, 320, 330},  {319, 320, 639}, {320, 320, 0},
        {300, 400, 620}, {560, 400, 240},  // a wider screen centres the playfield
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(desktop::otherTrackX(c.x, c.centre), c.expected) << c.x;
}
