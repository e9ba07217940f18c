// SPDX-License-Identifier: MIT
// SPINNER played through the mode harness: swipes that spin, friction, a point a turn, the 20 s clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "modes/SpinnerGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Checks a spinner whose speed, in degrees a frame, comes from sideways finger travel and is worn
// down by friction. Each test starts with a finger held at x 320, so later moves are measured from
// there, and many set the spin directly to reach a known state. Expected values take in the
// friction of the frame just stepped. The last tests follow the end of the clock, when touches
// stop counting and the game waits for the spinner to come to rest.
constexpr int kMode = 36;

// Friction takes 0.15 off the size of the spin per frame, whichever way it turns, and stops at 0
// instead of crossing it: -2 becomes -1.85 and 0.1 becomes 0.
float withFriction(float spin) {
    return spin > 0 ? std::max(0.0f, spin - 0.15f) : std::min(0.0f, spin + 0.15f);
}

// startPlaying() leaves the finger down, so a test can go on with touchMove() at once, and it has
// already used one frame of the clock.
class SpinnerTest : public harness::ModeTest<SpinnerGameContainer, kMode> {
  protected:
    // The first touch, held at (320, 700).
    SpinnerGameContainer* startPlaying() {
        SpinnerGameContainer* field = start();
        if (!field) return nullptr;
        h->touchBegin({320, 700});
        h->step();
        return field->isPlaying() ? field : nullptr;
    }
};

TEST_F(SpinnerTest, TheClockStartsAtTheFirstTouchAndTheTipShowsTheTimeLeft) {
    SpinnerGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "SWIPE TO SPINNER");
    ASSERT_NE(field->getBall(), nullptr);
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(320, 568));
    EXPECT_TRUE(field->getBall()->isVisible());
    h->runSeconds(3);
    EXPECT_FALSE(field->isPlaying());
    EXPECT_FLOAT_EQ(field->getTimeLeft(), 20) << "no clock before the first touch";
    EXPECT_EQ(h->tipText(), "SWIPE TO SPINNER");

    h->touchBegin({320, 700});
    h->step();
    ASSERT_TRUE(field->isPlaying());
    // With the frame of the first touch this makes 60 frames, one second off the 20.
    h->step(59);
    EXPECT_NEAR(field->getTimeLeft(), 19, 0.01f);
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "TIME LEFT:19.0'");
    EXPECT_EQ(h->score(), 0) << "a touch alone turns nothing";
}

TEST_F(SpinnerTest, ASwipeOnlySpeedsTheSpinnerUpInItsDirectionOrReversesIt) {
    struct Case {
        float spin, dx, after;  // dx in points; a quarter of it is the swipe's spin
    } cases[] = {
        {0, 40, 10},      // from rest
        {20, 40, 20},     // a slower swipe along a faster spin: nothing
        {20, 120, 30},    // a faster one: up to the swipe
        {20, -8, -2},     // against the spin: reversed at once
        {-20, -40, -20},  // slower, along
        {-20, 4, 1},      // against
        {5, 0, 0},        // a finger that moves only up or down holds the spinner still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spin " << c.spin << ", swipe " << c.dx);
        SpinnerGameContainer* field = startPlaying();
        ASSERT_NE(field, nullptr);
        field->setSpin(c.spin);
        h->touchMove({320 + c.dx, 700});
        h->step();
        // after is the spin the swipe leaves; the same step then applies friction, so a swipe of
        // 40 points from rest reads 10 - 0.15 = 9.85.
        EXPECT_NEAR(field->getSpin(), withFriction(c.after), 1e-4f);
    }
}

TEST_F(SpinnerTest, EveryFullTurnScoresAPointAndItsOvershootIsDropped) {
    SpinnerGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    const float angle = field->getBall()->getRotation();
    // Friction comes off before the angle is added, so the first frame turns 99.85 and not 100.
    // Three frames make 299.1, and the fourth takes the total to 398.5.
    field->setSpin(100);
    h->step(3);  // 99.85 + 99.7 + 99.55
    EXPECT_EQ(h->score(), 0);
    EXPECT_LT(field->getBall()->getRotation(), angle) << "a positive spin turns it anticlockwise";
    h->step();  // + 99.4 passes 360
    EXPECT_EQ(h->score(), 1);
    EXPECT_FLOAT_EQ(field->getTurnTotal(), 0);
    h->step();
    EXPECT_NEAR(field->getTurnTotal(), 99.25f, 1e-3f) << "the 38.5 degrees past the turn are gone";
}

TEST_F(SpinnerTest, APointScoredAtMoreThanTenDegreesAFrameSoundsAndASlowerOneDoesNot) {
    struct Case {
        float spinAfterFriction;
        const char* last;
    } cases[] = {{11, "effect:sound/fidget_loop_1.mp3"}, {9.9f, "effect:marker"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spinAfterFriction);
        SpinnerGameContainer* field = startPlaying();
        ASSERT_NE(field, nullptr);
        // Brings the total to 349.1, 10.9 short of a turn. At 11 the next frame scores; at 9.9 it
        // reaches only 359 and the frame after it scores, at 9.75.
        field->setSpin(100);
        h->step(3);  // 299.1 degrees
        field->setSpin(50.15f);
        h->step();  // 349.1
        ASSERT_EQ(h->score(), 0);
        // Puts a known name in the last request, so that silence can be told from a sound: if the
        // point plays nothing, the marker is still there.
        engine::Audio::getInstance().playEffect("marker");
        // The added 0.15 is what friction takes in the coming frame.
        field->setSpin(c.spinAfterFriction + 0.15f);
        for (int i = 0; i < 3 && h->score() == 0; ++i) h->step();
        ASSERT_EQ(h->score(), 1);
        EXPECT_EQ(engine::Audio::getInstance().lastRequest(), c.last);
    }
}

TEST_F(SpinnerTest, TheFastestSpinIs144DegreesAFrameAndFrictionTakesNineASecond) {
    SpinnerGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    h->touchMove({320 + 4000, 700});  // a swipe of 1000 degrees
    h->step();
    // Exactly 144 and not 143.85: the friction of this frame does not show below the limit.
    EXPECT_FLOAT_EQ(field->getSpin(), 144);
    h->touchEnd({4320, 700});
    h->step(60);
    // 60 frames at 0.15 take 9, leaving 135.
    EXPECT_NEAR(field->getSpin(), 144 - 9, 0.01f);
}

TEST_F(SpinnerTest, WhenTheTimeIsUpFingersAreRefusedAndTheGameEndsOnceTheSpinnerRests) {
    SpinnerGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    field->setSpin(30);
    // One frame is left, so the next step both handles the swipe and ends the clock.
    field->setTimeLeft(1.0f / 60);
    h->touchMove({320 + 200, 700});  // the swipe comes in the frame the clock ends: it still counts
    h->step();
    EXPECT_FLOAT_EQ(field->getTimeLeft(), 0);
    // The 200 point swipe is worth 50, more than the spin of 30, so it takes over.
    EXPECT_NEAR(field->getSpin(), 50 - 0.15f, 1e-3f);
    // Another 600 points would be worth 150; the spin falls by friction alone.
    h->touchMove({320 + 800, 700});  // the same finger after the end: nothing
    h->step();
    EXPECT_NEAR(field->getSpin(), 50 - 0.30f, 1e-3f);
    h->touchEnd({1120, 700});
    h->touchBegin({320, 700});  // a new finger: refused
    h->touchMove({900, 700});
    h->step();
    EXPECT_NEAR(field->getSpin(), 50 - 0.45f, 1e-3f);

    EXPECT_EQ(h->tipText(), "TIME LEFT:0.0'");
    const int before = h->score();
    int frames = 0;
    while (!field->isGameOver() && frames < 1000) h->step(), ++frames;
    EXPECT_NEAR(frames, std::ceil((50 - 0.45f) / 0.15f), 1) << "it ends the frame the spin reaches 0";
    EXPECT_GT(h->score(), before) << "the spinner scores while it runs out";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    h->step(60);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(SpinnerTest, ASpinnerAtRestWhenTheClockEndsEndsTheGameInThatFrame) {
    SpinnerGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Lifted without having moved, so the spin is still 0 when the clock runs out.
    h->touchEnd({320, 700});
    // 1198 frames and the one used by startPlaying() make 1199. The game is still on at 1199 and
    // 1200 and over at 1201, with no frames spent on running down.
    h->step(19 * 60 + 58);
    EXPECT_FALSE(field->isGameOver());
    h->step();
    EXPECT_FALSE(field->isGameOver());
    h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_FLOAT_EQ(field->getTimeLeft(), 0);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    EXPECT_FLOAT_EQ(field->getTimeLeft(), 20);
    EXPECT_FALSE(field->isPlaying()) << "the new clock waits for a new first touch";
    EXPECT_EQ(h->tipText(), "SWIPE TO SPINNER");
}

}  // namespace
