// SPDX-License-Identifier: MIT
// GRAVITY played through the mode harness: the countdown, tilt steering and the crash into the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/ModeCatalogue.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "modes/GravityGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 1;

class GravityTest : public harness::ModeTest<GravityGameContainer, kMode> {
  protected:
    // Through the first countdown, into play.
    GravityGameContainer* startPlaying() { return playAfter(3.8f + harness::kFrame); }
    GravityGameContainer* field() { return h->playfield<GravityGameContainer>(); }
};

TEST_F(GravityTest, NothingMovesUntilPointEightSecondsAfterGoAndARetryCountsFaster) {
    GravityGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "SHAKE TO START");
    GamePhysicsCCSprite* marker = harness::lowestObstacle(field);
    ASSERT_NE(marker, nullptr);
    const float markerY = marker->getPositionY();

    // Tilting hard all through the countdown does nothing.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 227, [this] { h->tilt(0.5); });
    EXPECT_EQ(first.two, 60);
    EXPECT_EQ(first.one, 120);
    EXPECT_EQ(first.go, 180);
    EXPECT_EQ(first.hidden, -1);
    EXPECT_EQ(first.firstScroll, -1);
    EXPECT_FLOAT_EQ(ballX(), 320);
    EXPECT_FLOAT_EQ(marker->getPositionY(), markerY) << "the track stands still during the countdown";
    EXPECT_FALSE(field->isPlaying());

    h->step();  // 3.8 s: play begins, from the next frame on
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_EQ(h->listener().last("onVisibleTip")->text, "SHAKE TO START");
    h->step();
    EXPECT_LT(marker->getPositionY(), markerY);

    // Steer into the frame to end the game, then retry: 0.8 s a step.
    for (int i = 0; i < 120 && !field->isGameOver(); ++i) {
        h->tilt(1.0);
        h->step();
    }
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    EXPECT_FALSE(field->isGameOver());
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "SHAKE TO START");
    ASSERT_NE(field->getBall(), nullptr);
    EXPECT_FLOAT_EQ(ballX(), 320) << "the retry lays the field out afresh";
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 200);
    EXPECT_EQ(retry.two, 48);
    EXPECT_EQ(retry.one, 96);
    EXPECT_EQ(retry.go, 144);
    EXPECT_EQ(retry.hidden, 192);
    EXPECT_EQ(retry.firstScroll, 193);
}

TEST_F(GravityTest, TiltSetsTheSidewaysSpeedOutsideTheDeadZoneOnly) {
    GravityGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    b2Body* body = field->getBall()->getBody();

    // 0.02 g is inside the dead zone: from rest nothing happens.
    h->tilt(0.02);
    h->step(10);
    EXPECT_FLOAT_EQ(ballX(), 320);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 0);

    // 0.5 g: 512 points per second sideways, not a point up or down.
    h->tilt(0.5);
    h->step();
    EXPECT_NEAR(body->GetLinearVelocity().x * PTM_RATIO, 512, 0.01);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 0);
    const float x0 = ballX();
    h->step(15);
    EXPECT_NEAR(ballX() - x0, 512.0f * 15 / 60, 0.05);
    EXPECT_FLOAT_EQ(field->getBall()->getPositionY(), 300);

    // Back in the dead zone the ball drifts on at its last speed.
    h->tilt(-0.02);
    h->step();
    const float x1 = ballX();
    h->step(10);
    EXPECT_NEAR(ballX() - x1, 512.0f * 10 / 60, 0.05);

    h->tilt(-0.25);
    h->step();
    EXPECT_NEAR(body->GetLinearVelocity().x * PTM_RATIO, -256, 0.01);
    EXPECT_FLOAT_EQ(field->getBall()->getPositionY(), 300);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(GravityTest, SteeringIntoTheFrameEndsTheGameOnce) {
    GravityGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    for (int i = 0; i < 90; ++i) {
        h->tilt(-0.5);
        h->step();
    }
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_LT(ballX(), 60) << "ended at the left wall";
    const int frames = h->listener().count("onUpdateHeight");
    h->tilt(0.5);
    h->step(30);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames) << "paused after the crash";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

}  // namespace
