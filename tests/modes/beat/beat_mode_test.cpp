// SPDX-License-Identifier: MIT
// BEAT played through the mode harness: kicks on the ball, the bounce off the walls, the drop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/BeatGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Plays BEAT frame by frame and checks what starts and scores, what speed a kick leaves, where the
// ball turns back or is lost, and what a retry restores. Taps go in through the harness as a
// player's would, while putBall sets place and speed directly, so a test can reach a wall or the
// bottom without waiting for the right flight. Each test calls start() first and then reads the
// result from the sprite, the Box2D body and the harness score.
constexpr int kMode = 37;

class BeatTest : public harness::ModeTest<BeatGameContainer, kMode> {
  protected:
    b2Body* body() { return ball()->getBody(); }
    // A tap on the ball where it is now, in screen points.
    void kick() { harness::tap(*h, h->container()->convertToWorldSpace(ball()->getPosition())); }
    // Moves body and sprite together. The world counts in metres and the sprite in points, hence
    // the division by PTM_RATIO; moving just one would leave the two disagreeing about where the
    // ball is.
    void putBall(Vec2 at, b2Vec2 velocity) {
        body()->SetTransform(b2Vec2(at.x / PTM_RATIO, at.y / PTM_RATIO), 0);
        body()->SetLinearVelocity(velocity);
        ball()->setPosition(at);
    }
};

TEST_F(BeatTest, ATapBesideTheBallDoesNothingAndOneOnItStartsAndScores) {
    BeatGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "BEAT THE SPINNER\nDON'T DROP");
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 400));
    const float radius = ball()->getContentSize().width / 2;

    // Two taps land 4 points outside the rim, to the right and below, and one far away, so a touch
    // area that much wider than the ball would show up here.
    for (Vec2 beside : {Vec2(320 + radius + 4, 400), Vec2(320, 400 - radius - 4), Vec2(100, 900)}) {
        harness::tap(*h, beside);
        EXPECT_FALSE(field->isPlaying());
        EXPECT_EQ(h->score(), 0);
    }
    h->step(30);
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 400)) << "it hangs still until kicked";

    // 6 points inside the rim, 10 from the miss on the same side. This one tap both starts play
    // and scores.
    harness::tap(*h, {320 + radius - 6, 400});
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_FLOAT_EQ(field->getWorld()->GetGravity().y, -15);
    EXPECT_EQ(h->score(), 1);
}

TEST_F(BeatTest, EveryKickSetsTheSameUpwardSpeedAndASmallWholeSidewaysOne) {
    BeatGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    std::set<int> sideways;
    for (int kickNo = 0; kickNo < 60; ++kickNo) {
        SCOPED_TRACE(kickNo);
        // Falling fast, sliding sideways: the kick replaces all of it.
        if (kickNo > 0) putBall({320, 500}, b2Vec2(kickNo % 2 ? 3.0f : -2.5f, -9.0f));
        // Begun and stepped by hand, so the speed is read after exactly one frame: 13 up, less one
        // frame of gravity (15 / 60 = 0.25), leaves 12.75.
        h->touchBegin(h->container()->convertToWorldSpace(ball()->getPosition()));
        h->step();
        const b2Vec2 v = body()->GetLinearVelocity();
        EXPECT_NEAR(v.y, 13 - 15.0f / 60, 1e-3);
        EXPECT_LE(std::fabs(v.x), 4.0f);
        EXPECT_FLOAT_EQ(v.x, std::round(v.x)) << "0 to 4 metres per second to one side";
        sideways.insert(static_cast<int>(std::round(v.x)));
        h->touchEnd({0, 0});
        h->step();
    }
    EXPECT_EQ(sideways, (std::set<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4})) << "every push, either way";
    EXPECT_EQ(h->score(), 60);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(BeatTest, TheBallBouncesOffTheTopAndTheSidesAndIsLostOnlyAtTheBottom) {
    BeatGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    kick();
    struct Case {
        const char* edge;
        Vec2 at;
        b2Vec2 velocity;
    };
    for (Case c : {Case{"top", {320, 1000}, {0, 12}}, Case{"left", {120, 700}, {-10, 0}},
                   Case{"right", {520, 700}, {10, 0}}}) {
        SCOPED_TRACE(c.edge);
        putBall(c.at, c.velocity);
        h->step(30);
        const b2Vec2 v = body()->GetLinearVelocity();
        // Just the top case starts with an upward speed; the side cases are judged by the sign of
        // x.
        if (c.velocity.y > 0) {
            EXPECT_LT(v.y, 0) << "sent back down";
        } else {
            EXPECT_EQ(v.x > 0, c.velocity.x < 0) << "sent back the other way";
        }
        const Vec2 p = ball()->getPosition();
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, 640);
        EXPECT_LT(p.y, 1136);
        EXPECT_FALSE(field->isGameOver());
    }

    // Lost once its centre sinks below half its height.
    const float half = ball()->getContentSize().height / 2;
    // With gravity off, a ball at rest one point above the limit stays in play. At 3 metres per
    // second it then sinks 0.1 m in two frames and crosses it.
    field->getWorld()->SetGravity(b2Vec2(0, 0));
    putBall({320, half + 1}, b2Vec2(0, 0));
    h->step();
    EXPECT_FALSE(field->isGameOver());
    putBall({320, half + 1}, b2Vec2(0, -3));
    h->step(2);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    kick();
    EXPECT_EQ(h->score(), 1) << "no kick after the game over";
}

TEST_F(BeatTest, TheSpinIsThePicturesOwn) {
    BeatGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    kick();
    h->step(15);
    // 17 frames at 6 degrees make 102, two frames more than the 15 stepped here. The margin of 7
    // is about one frame, and fabs accepts a turn either way.
    EXPECT_NEAR(std::fabs(ball()->getRotation()), 360.0f * 17 / 60, 7.0f) << "a turn a second";
    EXPECT_FLOAT_EQ(body()->GetAngle(), 0) << "the body never takes the picture's turn";
}

TEST_F(BeatTest, ARetryHangsTheBallBackAndKeepsOneSetOfWalls) {
    BeatGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const int bodies = field->getWorld()->GetBodyCount();
    EXPECT_EQ(bodies, 2) << "the ball and the walls";
    kick();
    // Nobody kicks again, so the ball drops. The cap of 8 seconds keeps a ball that never falls
    // from hanging the test; the assertion below fails instead.
    for (int i = 0; i < 8 * 60 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    EXPECT_EQ(field->getWorld()->GetBodyCount(), bodies);
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 400));
    EXPECT_FLOAT_EQ(field->getWorld()->GetGravity().y, 0);
    h->step(30);
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 400));
    kick();
    EXPECT_TRUE(field->isPlaying());
    // A point carried over from the first game would make this 2.
    EXPECT_EQ(h->score(), 1);
}

}  // namespace
