// SPDX-License-Identifier: MIT
// ZIGZAG played through the mode harness: the countdown, the ball that runs and turns by itself, taps
// that reverse it, the kinds of bar the distance allows, the crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/audio.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "lines/LineBase.h"
#include "modes/ZigZagGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Checks a ball that runs sideways by itself, turns round at x 115 and 525, and is reversed by
// taps while bars scroll down. startPlaying() waits out the countdown and ghosts the ball, which
// keeps bars from ending a test of movement or layout; the crash and frame tests go through
// start() and leave the ball solid. A refused tap shows in the unchanged direction and in the
// audio record, where a marker is written beforehand because a swap sound would replace it.
constexpr int kMode = 5;

class ZigZagTest : public harness::ModeTest<ZigZagGameContainer, kMode> {
  protected:
    ZigZagGameContainer* startPlaying() {
        ZigZagGameContainer* field = playAfter(3.85f);
        if (field) harness::ghostBalls(field);
        return field;
    }
};

TEST_F(ZigZagTest, TapsInTheCountdownAreNotClaimedAndTheBallThenRunsRightAt360PointsPerSecond) {
    ZigZagGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP SWITCH DIRECTION");
    engine::Audio::getInstance().playEffect("marker");

    for (int i = 0; i < 3; ++i) harness::tap(*h, {320, 600});  // 6 frames
    EXPECT_FALSE(field->isRunningLeft());
    // The three taps used up 6 frames, so each event comes 6 frames earlier in this count. 6 + 220
    // = 226 stops two frames short of play at 228, which is why no scroll is seen.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 220);
    EXPECT_EQ(first.two, 60 - 6);
    EXPECT_EQ(first.one, 120 - 6);
    EXPECT_EQ(first.go, 180 - 6);
    EXPECT_EQ(first.firstScroll, -1);
    EXPECT_FALSE(field->isRunningLeft());
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:marker") << "no swap sound";
    EXPECT_FLOAT_EQ(ballX(), 320);

    h->runSeconds(0.1f);
    ASSERT_TRUE(field->isPlaying());
    harness::ghostBalls(field);
    GamePhysicsCCSprite* marker = harness::lowestObstacle(field);
    ASSERT_NE(marker, nullptr);
    const float x0 = ballX(), y0 = marker->getPositionY();
    h->step();
    EXPECT_FLOAT_EQ(ballX() - x0, 6) << "6 points a frame, to the right";
    EXPECT_NEAR(y0 - marker->getPositionY(), 4.5f, 0.01f) << "the track at 270 points per second";
    // The step of 4.5 points is reported as a whole number with its fraction dropped.
    EXPECT_EQ(h->listener().heights().back(), 4);
    EXPECT_FLOAT_EQ(field->getBall()->getPositionY(), 300);
    // The speed is 270 plus 0.0072 for each point of distance. 45833 gives 599.9976 and 45834
    // would give 600.0048, so the two stand on either side of the limit.
    const struct {
        float distance, speed;
    } cases[] = {{0, 270}, {10000, 342}, {45833, 599.9976f}, {45834, 600}, {1e6f, 600}};
    for (const auto& c : cases) {
        field->setDistance(c.distance);
        EXPECT_NEAR(field->currentSpeed(), c.speed, 0.01f) << "distance " << c.distance;
    }
}

TEST_F(ZigZagTest, UntappedTheBallShuttlesBetweenTheLimitsAndATapReversesIt) {
    ZigZagGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    float lo = 1e9f, hi = -1e9f;
    // 300 frames of 6 points make 1800, enough for the 205 to the right limit and then more than
    // three crossings of 410.
    for (int i = 0; i < 300; ++i) {
        h->step();
        lo = std::min(lo, ballX());
        hi = std::max(hi, ballX());
    }
    // The ball may pass a limit by up to one step of 6 before it turns, so 109 is the lowest
    // allowed. The second check of each pair makes sure that it gets as far as the limit at all.
    EXPECT_GE(lo, 115 - 6);
    EXPECT_LE(lo, 115 + 1e-3f);
    EXPECT_LE(hi, 525 + 6);
    EXPECT_GE(hi, 525 - 1e-3f);

    // The middle is far from both limits, so a turn seen from here on comes from the tap.
    field->getBall()->setPositionFromSprite({320, 300});
    h->step();
    const bool left = field->isRunningLeft();
    const float x0 = ballX();
    harness::tap(*h, {100, 900});
    EXPECT_NE(field->isRunningLeft(), left);
    // A tap lasts two frames and counts from the first, so both steps of 6 go the new way and make
    // 12 points.
    EXPECT_FLOAT_EQ(ballX() - x0, (left ? 6.0f : -6.0f) * 2);
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/swap.mp3");
}

TEST_F(ZigZagTest, ATapAtALimitIsUndoneInTheNextFrame) {
    // A new run heads right, so the tap points the ball left. At 526 and 525 that is already the
    // way back to the middle, while at 115 and 100 the limit has to overrule it.
    const struct {
        float x;
        bool runsLeft;
    } cases[] = {{526, true}, {525, true}, {115, false}, {100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        ZigZagGameContainer* field = startPlaying();
        ASSERT_NE(field, nullptr);
        field->getBall()->setPositionFromSprite({c.x, 300});
        h->touchBegin({320, 600});  // whichever way it ran, the tap points it the other way...
        h->step();
        EXPECT_EQ(field->isRunningLeft(), c.runsLeft) << "...and the limit turns it back";
        const float x0 = ballX();
        h->step();
        EXPECT_FLOAT_EQ(ballX() - x0, c.runsLeft ? -6.0f : 6.0f);
        h->touchEnd({320, 600});
        h->step();
    }
}

TEST_F(ZigZagTest, TheDistanceWidensTheChoiceOfBars) {
    // Both thresholds are strict: exactly 1000 still gives two kinds and exactly 6000 three, while
    // 1000.5 and 6001 open the next ones.
    const struct {
        float distance;
        std::set<int> kinds;
    } cases[] = {
        {1000, {93, 94}}, {1000.5f, {93, 94, 95}}, {6000, {93, 94, 95}}, {6001, {93, 94, 95, 5, 9, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        ZigZagGameContainer* field = start();
        ASSERT_NE(field, nullptr);
        field->setDistance(c.distance);
        std::set<int> seen;
        LineBase* before = field->createRandomLine();
        ASSERT_NE(before, nullptr);
        for (int i = 0; i < 60; ++i) {
            h->clock().advanceSeconds(0.0011 * (i + 1));
            const float top = before->getPostionY() + before->getContentHeight();
            LineBase* line = field->createRandomLine();
            ASSERT_NE(line, nullptr);
            seen.insert(line->getType());
            EXPECT_FLOAT_EQ(line->getAnchor().y - top, 300) << "always 300 points of room";
            before = line;
        }
        // Whole sets are compared, so each allowed kind must turn up within the 60 draws and no
        // other may.
        EXPECT_EQ(seen, c.kinds);
    }
}

TEST_F(ZigZagTest, RunningIntoABarEndsTheGameOnceAndLaterTapsAreNotClaimed) {
    ZigZagGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->runSeconds(3.85f);
    for (int i = 0; i < 30 * 60 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    const bool left = field->isRunningLeft();
    engine::Audio::getInstance().playEffect("marker");
    harness::tap(*h, {320, 600});
    h->step(60);
    EXPECT_EQ(field->isRunningLeft(), left);
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:marker");
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    EXPECT_FLOAT_EQ(ballX(), 320);
    EXPECT_FALSE(field->isRunningLeft()) << "a new game runs right first";
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 200);
    EXPECT_EQ(retry.two, 48);
    EXPECT_EQ(retry.one, 96);
    EXPECT_EQ(retry.go, 144);
    // GO comes at 144, the wait after it takes 48 frames, and the first scroll follows in the
    // frame after play begins.
    EXPECT_EQ(retry.firstScroll, 193);
}

TEST_F(ZigZagTest, DuringPlayTheNextBarComesWhenTheNewestDropsBelowTheTopOfTheScreen) {
    ZigZagGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    auto top = [&] { return harness::lowestFirst(harness::obstacles(field)).back()->getPositionY(); };
    EXPECT_GE(top(), 2272) << "the layout builds two screens ahead";
    const float first = harness::lowestFirst(harness::obstacles(field)).front()->getPositionY();
    EXPECT_GT(first, 800 - 4.5f * 2) << "the first bar stands half its height above 800";
    EXPECT_LT(first, 800 + 30);
    int built = 0;
    for (int f = 0; f < 60 * 30 && built < 3; ++f) {
        const float before = top();
        h->step();
        // Without a new bar the highest one sinks each frame, so a top above its old height means
        // that a bar was built in this step.
        if (top() <= before) continue;
        ++built;
        SCOPED_TRACE("bar " + std::to_string(built));
        const float newest = before - 4.5f;  // where the old top bar stands now
        EXPECT_LT(newest, 1136);
        EXPECT_GE(before, 1136) << "built in the first frame below 1136, not earlier";
        // Bars of kinds 93 and 94 stand 300 points plus half their picture above the last one.
        EXPECT_GT(top() - newest, 300);
        EXPECT_LT(top() - newest, 300 + 60);
    }
    EXPECT_EQ(built, 3);
}

TEST_F(ZigZagTest, TheBallGrazingTheFrameDoesNotEndTheGame) {
    ZigZagGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // The ball is not ghosted here, since a ghosted one would tell nothing about what touching the
    // frame does.
    h->runSeconds(3.85f);
    ASSERT_TRUE(field->isPlaying());
    field->getBall()->setPositionFromSprite({25, 300});  // its body overlaps the frame's left wall
    h->step(2);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 0);
}

}  // namespace
