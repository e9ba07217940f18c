// SPDX-License-Identifier: MIT
// RADICAL played through the mode harness: one finger drives, the ball wraps round the sides, the bars.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/label.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/RadicalGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

// The ball's body is as wide as the ball drawn, so what a player sees touch is what ends the game.
float bodyWidth(GamePhysicsCCSprite* ball) {
    // The limits start out the wrong way round, so the first fixture sets both, and each further
    // one can only widen them.
    float lo = 1e9f, hi = -1e9f;
    for (b2Fixture* f = ball->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        // Box2D gives circles and polygons a single child shape, which has index 0.
        const b2AABB box = f->GetAABB(0);
        lo = std::min(lo, box.lowerBound.x), hi = std::max(hi, box.upperBound.x);
    }
    // Box2D measures in its own units; PTM_RATIO turns the width into the points the ball is drawn
    // in.
    return (hi - lo) * PTM_RATIO;
}

using engine::Vec2;

constexpr int kMode = 18;
constexpr Vec2 kLeftHalf{100, 700}, kRightHalf{540, 700};
// 360 / 60 = 6 points. The tests below count sideways movement in these steps.
constexpr float kStep = 6;  // 360 points per second, one frame

class RadicalTest : public harness::ModeTest<RadicalGameContainer, kMode> {
  protected:
    // In play with no bar in the way.
    RadicalGameContainer* playing() {
        // Play begins 3.2 s after the start, so 3.25 s ends just inside it, before a bar can reach
        // the ball. Null is passed on when the start failed, and the tests check for it.
        RadicalGameContainer* field = playAfter(3.25f);
        if (field) harness::clearObstacles(field);
        return field;
    }
    void setBallX(float x) { ball()->setPositionX(x); }
};

TEST_F(RadicalTest, OneFingerDrivesAndASecondOnTheOtherHalfIsRefused) {
    RadicalGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "HOLD LEFT OR RIGHT TO MOVE");
    h->touchBegin(kLeftHalf);  // in the countdown: refused
    h->runSeconds(3.25f);
    ASSERT_TRUE(field->isPlaying());
    // The finger put down in the countdown is still down here, yet it has not been taken up when
    // play began.
    EXPECT_FALSE(field->isHolding());
    h->touchEnd(kLeftHalf);
    h->step();
    harness::clearObstacles(field);

    // Finger 0 now owns the drive. Each step below moves the ball by six points, so its position
    // tells whether the drive went on: 314, 308, 302, and then 302 again once the finger is
    // lifted.
    h->touchBegin(kLeftHalf, 0);
    h->step();
    EXPECT_NEAR(ballX(), 320 - kStep, 0.01f);
    h->touchBegin(kRightHalf, 1);
    h->step();
    EXPECT_TRUE(field->isDrivingLeft()) << "the second finger changes nothing";
    EXPECT_NEAR(ballX(), 320 - 2 * kStep, 0.01f);
    h->touchEnd(kRightHalf, 1);
    h->step();
    EXPECT_TRUE(field->isHolding()) << "lifting the refused finger does not stop the drive";
    EXPECT_NEAR(ballX(), 320 - 3 * kStep, 0.01f);
    h->touchEnd(kLeftHalf, 0);
    h->step(5);
    EXPECT_FALSE(field->isHolding());
    EXPECT_NEAR(ballX(), 320 - 3 * kStep, 0.01f) << "the ball moves only while held";

    // The other way round: the driving finger lifted while the refused one stays down stops the ball.
    h->touchBegin(kRightHalf, 0);
    h->touchBegin(kLeftHalf, 1);
    h->step();
    h->touchEnd(kRightHalf, 0);
    h->step(3);
    EXPECT_FALSE(field->isHolding());
    // One frame to the right took the ball from 302 to 308, and the three frames after the lift
    // added nothing. The refused left finger does not take over although it is still down.
    EXPECT_NEAR(ballX(), 320 - 2 * kStep, 0.01f);
    h->touchEnd(kLeftHalf, 1);
    h->step();

    // The exact middle drives right.
    h->touchBegin({320, 700}, 2);
    h->step();
    EXPECT_FALSE(field->isDrivingLeft());
    h->touchEnd({320, 700}, 2);
    h->step();
}

TEST_F(RadicalTest, TheBallIsThirtyPointsHighOverTheBarsWithABodyAsWide) {
    RadicalGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ball()->getShapeName(), "ball_arcade");
    EXPECT_NEAR(bodyWidth(ball()), 30, 3) << "the body is the ball drawn";
    EXPECT_EQ(ball()->getBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(ball()->getZOrder(), 110);
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 300));
    // A 30 point square turned by 45 degrees has a box 30 x 1.414 = 42.4 high, which the tolerance
    // of 13 just takes in.
    EXPECT_NEAR(ball()->getBoundingBox().size.height, 30, 13) << "turning: its box grows";
}

TEST_F(RadicalTest, TheCountdownStepsEvery1sAnd0_5sAfterARetryAndPlayBegins0_2sAfterGo) {
    RadicalGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const struct {
        const char* when;
        // Frame numbers at 60 a second, counted from the start of the countdown. Go comes after
        // three steps, and play 0.2 s or 12 frames later: 180 + 12 = 192, and 90 + 12 = 102 after
        // a retry.
        int two, one, go, playing;
    } rounds[] = {{"start", 60, 120, 180, 192}, {"retry", 30, 60, 90, 102}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.when);
        // 200 frames are enough for the longer countdown, including its first scroll in frame 193.
        const harness::CountdownFrames c = harness::watchCountdown(*h, 200);
        EXPECT_EQ(c.two, r.two);
        EXPECT_EQ(c.one, r.one);
        EXPECT_EQ(c.go, r.go);
        EXPECT_EQ(c.playing, r.playing);
        EXPECT_EQ(c.hidden, r.playing);
        EXPECT_EQ(c.firstScroll, r.playing + 1);
        // Nobody steers, so the ball stays in the middle until a bar that is closed there ends the
        // game. The limit of 900 frames is 15 seconds.
        for (int i = 0; i < 900 && !field->isGameOver(); ++i) h->step();
        ASSERT_TRUE(field->isGameOver());
        h->step(120);  // the game over dialog is up
        // Leads into the next round of the loop, which is why the retry row has to follow the
        // start row.
        h->retry();
    }
}

TEST_F(RadicalTest, TheBallWrapsOnlyOnceItIsPastTheEdge) {
    const struct {
        float from;
        bool left;
        float to;
    } cases[] = {{80, true, 565}, {81, true, 75}, {560, false, 75}, {559, false, 565}, {320, true, 314}};
    // The ball may stand on 75 and 565 but not beyond them. From 81 it reaches 75 and stays; from
    // 80 it would reach 74 and comes in at 565. On the right, 559 gives 565, while 560 would give
    // 566 and comes in at 75.
    for (const auto& c : cases) {
        RadicalGameContainer* field = playing();
        ASSERT_NE(field, nullptr);
        setBallX(c.from);
        field->setDistance(0);  // exactly 6 points this frame
        h->touchBegin(c.left ? kLeftHalf : kRightHalf);
        h->step();
        EXPECT_FLOAT_EQ(ballX(), c.to) << "from " << c.from << (c.left ? " left" : " right");
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(RadicalTest, TheScoreRisesAtTheFallSpeedWhetherTheBallMovesOrNot) {
    RadicalGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    // Drops the reports made so far, so that the list holds exactly the 20 frames run below, ten
    // without a finger and ten with one.
    h->listener().clear();
    const float before = field->getDistance();
    h->step(10);
    h->touchBegin(kRightHalf);
    h->step(10);
    const std::vector<int> heights = h->listener().heights();
    ASSERT_EQ(heights.size(), 20u);
    for (int delta : heights) EXPECT_EQ(delta, 4);  // 240 points per second
    EXPECT_NEAR(field->getDistance() - before, 80, 1.0f) << "the speed grows a little as it goes";
    // The speed rises from 240 by 0.018 for each point: 20000 gives 240 + 360 = 600, and 36667
    // gives just over 900, which is cut to 900.
    EXPECT_FLOAT_EQ(RadicalGameContainer::kSpeed.at(36667), 900);
    EXPECT_FLOAT_EQ(RadicalGameContainer::kSpeed.at(20000), 600);
}

TEST_F(RadicalTest, BarsStand300ApartAndOnlyTheEdgeOpeningsCarryArrows) {
    RadicalGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    for (int lane = 0; lane < RadicalGameContainer::kLanes; ++lane) {
        GamePhysicsCCSprite* bar = field->addBar(lane, 900);
        ASSERT_NE(bar, nullptr);
        // The five openings are 90 points apart, at 140, 230, 320, 410 and 500. Lane 2 is
        // therefore the one over the ball's starting place.
        EXPECT_FLOAT_EQ(bar->getPositionX(), 140 + 90 * lane);
        // The arrows are a label hung on the bar as its first child. A bar without children gives
        // null, which is what the middle lanes must show.
        auto* arrows = bar->getChildren().empty()
                           ? nullptr
                           : dynamic_cast<engine::Label*>(bar->getChildren().front().get());
        if (lane == 0 || lane == 4) {
            ASSERT_NE(arrows, nullptr) << lane;
            EXPECT_EQ(arrows->getString(), lane == 0 ? "<<<" : ">>>");
        } else {
            EXPECT_EQ(arrows, nullptr) << lane;
        }
    }
    GamePhysicsCCSprite* next = field->createRandomSprite();
    ASSERT_NE(next, nullptr);
    // The last bar was added at 900, and the next is placed 300 above it.
    EXPECT_FLOAT_EQ(next->getPositionY(), 1200);
}

TEST_F(RadicalTest, BarsStandFrom800Up300ApartBuiltAheadTo2272) {
    RadicalGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const auto bars = harness::lowestFirst(harness::obstacles(field));
    ASSERT_EQ(bars.size(), 6u) << "800 to 2300";
    // The last one stands at 800 + 300 x 5 = 2300, the first place at or past 2272, where building
    // ahead stops.
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_FLOAT_EQ(bars[i]->getPositionY(), 800 + 300 * i);
    h->runSeconds(3.25f);
    ASSERT_TRUE(field->isPlaying());
    field->setDistance(40000);  // top speed, so several come in
    // One comes in on the frame the newest has come below 1136, not before.
    EXPECT_GT(
        harness::refillsAt(
            *h, 1136, 240, [&] { return field->newestObstacle(); }, [&] { harness::ghostBalls(field); }),
        2);
}

TEST_F(RadicalTest, ABarOutsideItsOpeningEndsTheGameOnce) {
    RadicalGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->addBar(0, 400), nullptr);  // the opening at 140, the ball at 320
    // At four points a frame the bar sinks 240 points, from 400 to 160, and so passes right
    // through the ball's height of 300.
    h->step(60);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    // The opening over the ball lets it through.
    field = playing();
    ASSERT_NE(field, nullptr);
    // Lane 2 opens at 140 + 90 x 2 = 320, exactly where the ball stands.
    ASSERT_NE(field->addBar(2, 400), nullptr);
    h->step(60);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(RadicalTest, AFingerHeldThroughARetryDoesNotStopTheNewOne) {
    RadicalGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    h->touchBegin(kLeftHalf, 0);
    // Lane 4 opens at 500 on the right, while the held finger drives the ball to the left, so the
    // bar is sure to hit it.
    ASSERT_NE(field->addBar(4, 400), nullptr);
    for (int i = 0; i < 120 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    harness::clearObstacles(field);
    // Finger 0 has not been lifted since the last game. It must not count as the driver of the new
    // one, or this touch would be refused.
    h->touchBegin(kRightHalf, 1);
    h->step();
    h->touchEnd(kLeftHalf, 0);  // the old finger
    h->step();
    EXPECT_TRUE(field->isHolding());
    // Two frames to the right, 320 + 12 = 332: the ball went on moving in the frame in which the
    // old finger was lifted.
    EXPECT_NEAR(ballX(), 320 + 2 * kStep, 0.01f);
}

}  // namespace
