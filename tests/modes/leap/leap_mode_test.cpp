// SPDX-License-Identifier: MIT
// LEAP played through the mode harness: lines of sliding balls, a leap a tap, the picture scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/LeapGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

// The ball's body is as wide as the ball drawn, so what a player sees touch is what ends the game.
float bodyWidth(GamePhysicsCCSprite* ball) {
    // The bounds start inside out, so the first fixture sets both, and later ones only widen them.
    // Box2D works in metres, hence the ratio at the end. Its box can be larger than the shape or
    // out of date, so compare the result with a tolerance. The ball needs a body with at least one
    // fixture.
    float lo = 1e9f, hi = -1e9f;
    for (b2Fixture* f = ball->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        const b2AABB box = f->GetAABB(0);
        lo = std::min(lo, box.lowerBound.x), hi = std::max(hi, box.upperBound.x);
    }
    return (hi - lo) * PTM_RATIO;
}

using engine::Vec2;

constexpr int kMode = 17;
constexpr Vec2 kAnywhere{320, 700};

// The play row's start (playByRow) is a tap once row 1 has a gap where the ball lands.
using LeapTest = harness::ModeTest<LeapGameContainer, kMode>;

TEST_F(LeapTest, LinesAlternateAndHoldThreeToFiveBallsInDistinctSlots) {
    LeapGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO LEAP");
    EXPECT_EQ(f->rowAt(0)->ballCount(), 0) << "the start line is empty";
    EXPECT_EQ(f->rowAt(0)->getSpeed(), 0);
    EXPECT_EQ(f->rowAt(1)->getDirection(), 1) << "the first leap lands on a line moving right";
    for (int row = 1; row < LeapGameContainer::kRows; ++row) {
        SCOPED_TRACE(row);
        const LineLeap* line = f->rowAt(row);
        // Lines stand 150 points apart above the start line at 215, so row 1 is at 365. Odd rows
        // move right and even rows left.
        EXPECT_EQ(line->getPosition(), Vec2(320, 215 + 150 * row));
        EXPECT_EQ(line->getDirection(), row % 2 == 1 ? 1 : -1);
        EXPECT_GE(line->getSpeed(), 2.0f);
        EXPECT_LE(line->getSpeed(), 2.9f);
        EXPECT_GE(line->ballCount(), 3);
        EXPECT_LE(line->ballCount(), 5);
        // Two balls in one slot would share an x and collapse into one entry, leaving the set
        // smaller than the ball count.
        std::set<float> xs;
        for (int slot = 0; slot < LineLeap::kSlots; ++slot)
            if (const GamePhysicsCCSprite* b = line->ballAt(slot)) xs.insert(b->getPositionX());
        EXPECT_EQ(static_cast<int>(xs.size()), line->ballCount()) << "one ball a slot";
    }
}

TEST_F(LeapTest, TheBodiesAreTheBallTheSlidersAndTheLinesOfThisMode) {
    LeapGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ball()->getShapeName(), "ball_arcade");
    EXPECT_NEAR(ball()->getBoundingBox().size.height, 30, 0.01);
    EXPECT_NEAR(bodyWidth(ball()), 30, 3) << "the body is the ball drawn";
    EXPECT_EQ(ball()->getZOrder(), 110);
    EXPECT_EQ(f->rowAt(1)->getLine()->getShapeName(), "leap_2");
    EXPECT_EQ(f->rowAt(1)->getLine()->getTag(), 1022);
    for (int slot = 0; slot < LineLeap::kSlots; ++slot)
        if (const GamePhysicsCCSprite* b = f->rowAt(1)->ballAt(slot)) {
            EXPECT_EQ(b->getShapeName(), "leap_1");
            // Slots are 50 points apart from 120, so slot 3 stands at 270. This holds only before
            // the balls begin to slide, so no frame may be stepped before the check.
            EXPECT_FLOAT_EQ(b->getPositionX(), 120.0f + 50.0f * static_cast<float>(slot));
        }
}

TEST_F(LeapTest, TheScrollRunsAt180PointsASecondAndGains0018PerLeapUpTo900) {
    struct Case {
        // The speed is 180 + 0.018 * leaps: 1000 gives 198 and 20000 gives 540. 90000 would give
        // 1800 and is held at 900.
        float leaps, perSecond;
    } cases[] = {{0, 180}, {1000, 198}, {20000, 540}, {40000, 900}, {90000, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaps);
        LeapGameContainer* f = playByRow();
        ASSERT_NE(f, nullptr);
        harness::ghostBalls(f);
        f->setLeaps(c.leaps);
        // Row numbers shift when a leap lands. Only one frame passes between the two readings,
        // with no landing in it, so row 5 is the same line both times.
        const float y = f->rowAt(5)->getLine()->getPositionY();
        h->step();
        EXPECT_NEAR((y - f->rowAt(5)->getLine()->getPositionY()) * 60, c.perSecond, 0.05f);
    }
}

TEST_F(LeapTest, TappingAsFastAsLeapsAllowKeepsTheBallInSightForTwentyLines) {
    LeapGameContainer* f = playByRow();
    ASSERT_NE(f, nullptr);
    harness::ghostBalls(f);
    float highest = 0;
    // A leap reports 32, so twenty lines are 640. The limit of 3600 frames only keeps the loop
    // from running for ever if the ball stops advancing.
    for (int frame = 0; frame < 60 * 60 && h->listener().height < 20 * 32; ++frame) {
        // A touch begins in every frame, and those made during a leap are refused, so the ball
        // leaps as often as the mode permits. A leap gains 150 points while the scroll takes back
        // only about 3 a frame, which drives the ball towards the upper limit.
        h->touchBegin(kAnywhere);
        h->step();
        h->touchEnd(kAnywhere);
        ASSERT_FALSE(f->isGameOver()) << "frame " << frame;
        // The ball is 30 points high, so its edges are 15 from its centre, and a top of 1001 means
        // a centre no higher than 986.
        const float y = ball()->getPositionY(), top = y + 15;
        ASSERT_GE(y - 15, 0) << "frame " << frame;
        ASSERT_LE(top, 1001) << "frame " << frame << ": under the score band";
        highest = std::max(highest, y);
    }
    EXPECT_EQ(h->listener().height, 20 * 32);
    EXPECT_LE(highest, 986.01f) << "landed no higher than 986";
    // The lower bound shows that the ball really reached the limit; without it, slow leaping would
    // satisfy the upper bound as well.
    EXPECT_GE(highest, 960) << "the taps were taken as soon as the line came into view";
}

TEST_F(LeapTest, BeforeTheFirstTapTheBallsSlideButNothingScrolls) {
    LeapGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    const LineLeap* line = f->rowAt(1);
    GamePhysicsCCSprite* slider = nullptr;
    // Slots may be empty, so the first one that holds a ball is used.
    for (int slot = 0; slot < LineLeap::kSlots && !slider; ++slot) slider = line->ballAt(slot);
    ASSERT_NE(slider, nullptr);
    const Vec2 was = slider->getPosition();
    h->step(10);
    EXPECT_FALSE(f->isPlaying());
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 215)) << "the ball stands still on the empty line";
    EXPECT_FLOAT_EQ(slider->getPositionY(), was.y) << "nothing scrolls";
    EXPECT_NE(slider->getPositionX(), was.x) << "the balls slide";
    EXPECT_EQ(h->listener().height, 0);
}

TEST_F(LeapTest, ATapLeapsOntoTheNextLineAndTapsDuringTheLeapAreRefused) {
    LeapGameContainer* f = playByRow();
    ASSERT_NE(f, nullptr);
    // The leap is still in the air, so its 32 is reported at take-off and not on landing.
    EXPECT_EQ(h->listener().height, 32);
    EXPECT_FALSE(h->tipVisible());
    ASSERT_TRUE(f->isLeaping());
    // The landing line is kept now because it becomes row 0 when the leap ends.
    const LineLeap* next = f->rowAt(1);
    harness::tap(*h, kAnywhere);
    EXPECT_EQ(h->listener().height, 32) << "refused while in the air";
    h->step(6);
    EXPECT_FALSE(f->isLeaping());
    EXPECT_EQ(f->rowAt(0), next);
    EXPECT_NEAR(ball()->getPositionY(), next->getPosition().y, 0.01);
    // Carried with its line: the same sideways step as the line's balls.
    const float x = ball()->getPositionX();
    h->step();
    // The line moves right, so the ball's x grows by exactly the line's speed in one frame.
    EXPECT_NEAR(ball()->getPositionX() - x, next->getSpeed(), 1e-3);
    EXPECT_FALSE(f->isGameOver());
}

TEST_F(LeapTest, NothingIsMetInTheAirButABallOnTheLandingLineEndsTheRun) {
    LeapGameContainer* f = playByRow();
    ASSERT_NE(f, nullptr);
    // The starting leap has to land first. The balls are not ghosted in this test, because the
    // ending depends on a real hit.
    h->step(8);
    ASSERT_FALSE(f->isLeaping());
    // Put a ball of the next line right in the leap's path, halfway up.
    GamePhysicsCCSprite* onPath = nullptr;
    for (int slot = 0; slot < LineLeap::kSlots && !onPath; ++slot) onPath = f->rowAt(1)->ballAt(slot);
    ASSERT_NE(onPath, nullptr);
    // A stopped ball keeps the x it is given. Lines are 150 points apart, so 75 above the player's
    // ball is halfway along the leap.
    onPath->mSpeed = 0;
    const Vec2 from = ball()->getPosition();
    onPath->setPositionFromSprite({from.x, from.y + 75});
    harness::tap(*h, kAnywhere);
    h->step(2);
    EXPECT_FALSE(f->isGameOver()) << "passing through in the air";
    // The ball is now put where the leap will come down, so the same obstacle that did nothing in
    // mid-air ends the run on landing.
    onPath->setPositionFromSprite({ball()->getPositionX(), f->rowAt(1)->getPosition().y});
    h->step(8);
    EXPECT_TRUE(f->isGameOver()) << "landed on it";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(LeapTest, BallsWrapRoundAtTheSidesAndThePlayersBallDoesNot) {
    LeapGameContainer* f = playByRow();
    ASSERT_NE(f, nullptr);
    harness::ghostBalls(f);
    struct Case {
        int direction;
        float at, to;
    };
    // Moving right, 564 + 2 = 566 passes 565 and the ball is put at exactly 75, with the extra
    // point dropped. Moving left, 76 - 2 = 74 passes 75 and it is put at 565.
    const Case cases[] = {{1, 564, 75}, {-1, 76, 565}};
    for (const Case& c : cases) {
        GamePhysicsCCSprite* b = nullptr;
        for (int slot = 0; slot < LineLeap::kSlots && !b; ++slot) b = f->rowAt(3)->ballAt(slot);
        ASSERT_NE(b, nullptr);
        b->mDirection = c.direction;
        b->mSpeed = 2;
        b->setPositionFromSprite({c.at, b->getPositionY()});
        h->step();
        EXPECT_FLOAT_EQ(b->getPositionX(), c.to);
    }
    // The player's ball, carried right past the same place, goes on towards the frame.
    ASSERT_EQ(f->rowAt(0)->getDirection(), 1);
    ball()->setPositionFromSprite({560, ball()->getPositionY()});
    // Five frames take it from 560 past 565, where a sliding ball would have been sent back to 75.
    h->step(5);
    EXPECT_GT(ball()->getPositionX(), 565);
}

TEST_F(LeapTest, TheFrameTheBallSinksStillMovesEveryLineAndCullsWhatWentBelow) {
    LeapGameContainer* f = playByRow();
    ASSERT_NE(f, nullptr);
    harness::ghostBalls(f);
    h->step(20);
    ASSERT_FALSE(f->isLeaping());
    EXPECT_FALSE(f->isGameOver()) << "standing on the line";
    for (int i = 0; i < 5 * 60 && !f->isGameOver(); ++i) {
        // The frame the ball sinks still moves every piece down and culls what went below the edge.
        std::vector<std::pair<engine::Ptr<GamePhysicsCCSprite>, float>> lines;
        // The lines are held by owning pointers so that a culled one can still be asked for its
        // body after the field has let go of it.
        for (GamePhysicsCCSprite* s : harness::obstacles(f))
            if (s->getTag() == LineLeap::kTagLine) lines.emplace_back(s, s->getPositionY());
        // The step is taken from the leap count before the frame runs. No taps are made, so it
        // stays the same while the ball sinks.
        const float step = LeapGameContainer::kSpeed.at(f->getLeaps()) / 60;
        h->step();
        for (auto& [line, y] : lines) {
            // The line's new height decides: once it would be under the limit, the body must be
            // gone in that same frame, even if that frame also ends the game.
            if (y - step < LeapGameContainer::kSunkY)
                EXPECT_EQ(line->getBody(), nullptr) << "a line below the edge is gone";
            else
                EXPECT_NEAR(y - line->getPositionY(), step, 1e-3);
        }
    }
    ASSERT_TRUE(f->isGameOver());
    // With a radius of 15, a centre below -15 means that no part of the ball is left above the
    // edge.
    EXPECT_LT(ball()->getPositionY(), -15);
}

TEST_F(LeapTest, StandingStillSinksBelowTheEdgeAndARetryWaitsForATapAgain) {
    LeapGameContainer* f = playByRow();
    ASSERT_NE(f, nullptr);
    harness::ghostBalls(f);
    // At 3 points a frame, the ball needs about 127 frames to sink from 365 to -15, so 300 frames
    // are ample. It is ghosted, so sinking is the only thing that can end the run here.
    for (int i = 0; i < 5 * 60 && !f->isGameOver(); ++i) h->step();
    ASSERT_TRUE(f->isGameOver());
    EXPECT_LT(ball()->getPositionY(), -15);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->step(90);
    h->retry();
    EXPECT_FALSE(f->isPlaying());
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 215));
    EXPECT_EQ(f->rowAt(0)->ballCount(), 0);
    // The scroll speed grows with the leap count, so the count must return to 0 for the new run to
    // begin at 180.
    EXPECT_EQ(f->getLeaps(), 0);
    h->step(30);
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 215)) << "nothing scrolls until the first tap";
    EXPECT_EQ(h->listener().height, 0);
}

TEST_F(LeapTest, OnTheMintStyleTheSlidingBallsStandOutAndTheLinesKeepTheStyleColour) {
    LeapGameContainer* f = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(f, nullptr);
    // Row 0 holds no balls, so it checks the line's colour alone. The top row is made anew to
    // cover what is built during play.
    for (int row : {0, LeapGameContainer::kRows - 1}) {
        SCOPED_TRACE(row);
        if (row > 0) f->createRandomObstacles(row, false);  // as a leap makes it
        LineLeap* line = f->rowAt(row);
        EXPECT_EQ(line->getLine()->getColor(), getStyleTableColor(1));
        for (int slot = 0; slot < LineLeap::kSlots; ++slot)
            if (GamePhysicsCCSprite* b = line->ballAt(slot)) {
                EXPECT_EQ(b->getColor(), getKillerColor(getStyleTableColor(1)));
            }
    }
}

}  // namespace
