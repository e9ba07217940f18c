// SPDX-License-Identifier: MIT
// UP played through the mode harness: short taps hop, holds climb a floor, obstacles slide on each floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/MyCCUserDefault.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/UpGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 16;
constexpr Vec2 kAnywhere{320, 700};

class UpTest : public harness::ModeTest<UpGameContainer, kMode> {
  protected:
    // Through the countdown, with a ball no obstacle can touch.
    UpGameContainer* startPlaying() {
        // Play begins on frame 192, which is 3.2 s. The two frames on top keep a rounding of the
        // time from leaving the test inside the countdown.
        UpGameContainer* f = playAfter(3.2f + 2 * harness::kFrame);
        if (f) harness::ghostBalls(f);
        return f;
    }
    // Holds a finger for `frames` frames, lifts it, and watches one second: did the ball hop, and how
    // many floors did it climb?
    void hold(int frames, bool* hopped, int* climbs) {
        const int before = h->listener().height;
        h->touchBegin(kAnywhere);
        h->step(frames);
        // Read before the finger lifts, because a hold that has already climbed must not count as
        // a hop, however high the ball still is during the second that follows.
        const int climbedWhileHeld = h->listener().height - before;
        h->touchEnd(kAnywhere);
        float highest = 0;
        // Sixty frames outlast both a hop and a climb of 0.55 s (33 frames), so the ball has
        // landed by the time the caller checks its height. The peak is kept on the way, and a hop
        // has to pass 365, which is 150 above the resting height of 215.
        for (int i = 0; i < 60; ++i) {
            h->step();
            highest = std::max(highest, ballY());
        }
        *hopped = climbedWhileHeld == 0 && highest > 215 + 150;
        *climbs = (h->listener().height - before) / 32;
    }
};

TEST_F(UpTest, FloorsStand300ApartAndOnlyTheBottomOneHasNoObstacle) {
    UpGameContainer* f = startWith(KEY_CURRENT_STYLE, 11);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getBall()->getPosition(), Vec2(320, 215));
    EXPECT_FALSE(f->getBall()->getChildren().front()->isVisible()) << "no halo in this mode";
    for (int row = 0; row < UpGameContainer::kRows; ++row) {
        SCOPED_TRACE(row);
        ASSERT_NE(f->floorOf(row), nullptr);
        EXPECT_EQ(f->floorOf(row)->getPosition(), Vec2(320, 170 + 300 * row));
        if (row == 0) {
            EXPECT_EQ(f->obstacleOf(row), nullptr);
            continue;
        }
        ASSERT_NE(f->obstacleOf(row), nullptr);
        EXPECT_FLOAT_EQ(f->obstacleOf(row)->getPositionY(), 170 + 300 * row + 45);
        // Obstacles start at 320 - 205 = 115 or 320 + 205 = 525, the same two x values at which
        // the ball turns.
        EXPECT_FLOAT_EQ(std::abs(f->obstacleOf(row)->getPositionX() - 320), 205);
        EXPECT_EQ(f->obstacleOf(row)->getColor(), engine::Color3B(86, 101, 33)) << "from the table, halved";
    }
}

TEST_F(UpTest, TheCountdownStepsASecondAtTheStartAndEightTenthsAfterARetry) {
    UpGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO JUMP\nHOLD TO JUMP HIGHER");
    // The values are frame numbers. Three steps of 60 frames lead to 180, and play follows 12
    // frames (0.2 s) after GO, at 192.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 240);
    EXPECT_EQ(first.two, 60);
    EXPECT_EQ(first.one, 120);
    EXPECT_EQ(first.go, 180);
    EXPECT_EQ(first.hidden, 192);
    EXPECT_EQ(first.playing, 192);
    f->showGameOver(f->getBall());
    h->step(90);
    h->retry();
    // The steps shrink to 0.8 s, or 48 frames, but the pause after GO stays at 12 frames: 144 + 12
    // = 156.
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 200);
    EXPECT_EQ(retry.two, 48);
    EXPECT_EQ(retry.one, 96);
    EXPECT_EQ(retry.go, 144);
    EXPECT_EQ(retry.playing, 156);
}

TEST_F(UpTest, TheBallRunsAt180PointsASecondTurningAt115And525) {
    UpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    float x = ballX(), lowest = x, highest = x;
    // Six seconds at 180 points a second cover 1080 points, more than twice the 410 between the
    // turning points, so the ball reaches both ends wherever it starts.
    for (int i = 0; i < 6 * 60; ++i) {
        h->step();
        // 180 / 60 = 3 points a frame. This holds on a turning frame too: the ball takes its whole
        // step and turns afterwards, so it may overshoot 115 or 525 by up to 3 points, which the
        // limits of 112 and 528 allow for.
        EXPECT_NEAR(std::abs(ballX() - x), 3, 1e-3) << "frame " << i;
        x = ballX();
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(lowest, 115, 3.01);
    EXPECT_GE(lowest, 112 - 1e-3);
    EXPECT_NEAR(highest, 525, 3.01);
    EXPECT_LE(highest, 528 + 1e-3);
    EXPECT_EQ(h->listener().height, 0) << "running scores nothing";
}

TEST_F(UpTest, AHoldOfMoreThanAFifthOfASecondClimbsAndAShorterOneHops) {
    struct Case {
        int frames;
        bool hop;
        int climbs;
    };
    const Case cases[] = {
        {1, true, 0},   {6, true, 0}, {12, true, 0},  // exactly 0.2 s: still a tap
        {13, false, 1},  // past it: the climb starts while held, no hop on release
        {30, false, 1},
    };
    // Each case starts a game of its own, so the height and the ball's position carry nothing over
    // from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        UpGameContainer* f = startPlaying();
        ASSERT_NE(f, nullptr);
        bool hopped = false;
        int climbs = 0;
        hold(c.frames, &hopped, &climbs);
        EXPECT_EQ(hopped, c.hop);
        EXPECT_EQ(climbs, c.climbs);
        EXPECT_FALSE(f->isClimbing());
        EXPECT_FLOAT_EQ(ballY(), 215) << "back on its floor";
    }
}

TEST_F(UpTest, AHeldFingerClimbsAgainAFifthOfASecondAfterEachClimbEnds) {
    UpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    h->touchBegin(kAnywhere);
    // Climbs start at 0.2 s, 0.95 s and 1.7 s: each lasts 0.55 s, then 0.2 s more of holding.
    h->step(13);
    EXPECT_EQ(h->listener().height, 32);
    // 13 + 44 = 57 frames is exactly 0.95 s, when the second climb is due but not yet past its
    // limit. Two frames more show it, and 59 + 45 = 104 frames lie just past the third at 1.7 s
    // (frame 102).
    h->step(44);
    EXPECT_EQ(h->listener().height, 32);
    h->step(2);
    EXPECT_EQ(h->listener().height, 64);
    h->step(45);
    EXPECT_EQ(h->listener().height, 96);
    // Lifted 0.1 s after the third climb ended, the finger makes a hop.
    h->step(33 + 6);
    ASSERT_FALSE(f->isClimbing());
    h->touchEnd(kAnywhere);
    h->step(15);
    EXPECT_GT(ballY(), 215 + 100);
    EXPECT_EQ(h->listener().height, 96);
    EXPECT_TRUE(f->isTouchDown()) << "a hop is under way";
    harness::tap(*h, kAnywhere);  // refused during the hop
    h->step(20);
    EXPECT_FALSE(f->isTouchDown());
    EXPECT_EQ(h->listener().height, 96);
}

TEST_F(UpTest, AClimbSlidesTheStackDownAFloorAndAddsOneOnTop) {
    UpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    // The Ptr holds the bottom floor while the climb removes it, so its body and parent can still
    // be read at the end. The other two floors stay in the stack, where plain pointers will do.
    engine::Ptr<GamePhysicsCCSprite> bottom(f->floorOf(0));
    GamePhysicsCCSprite* second = f->floorOf(1);
    GamePhysicsCCSprite* top = f->floorOf(4);
    h->touchBegin(kAnywhere);
    h->step(13);
    h->touchEnd(kAnywhere);
    // The climb starts by frame 13 and takes 33 frames, so 35 more see it finished and the rows
    // renumbered: the old row 1 is now row 0, and row 4 is new.
    h->step(35);
    EXPECT_EQ(f->floorOf(0), second);
    EXPECT_EQ(f->floorOf(3), top);
    EXPECT_EQ(second->getPosition(), Vec2(320, 170));
    ASSERT_NE(f->obstacleOf(4), nullptr) << "every new row has an obstacle";
    EXPECT_EQ(f->floorOf(4)->getPosition(), Vec2(320, 1370));
    EXPECT_EQ(f->obstacleOf(0)->getPositionY(), 215) << "the obstacle came down with its floor";
    EXPECT_EQ(bottom->getBody(), nullptr) << "the old bottom floor left the world under the edge";
    EXPECT_EQ(bottom->getParent(), nullptr);
}

TEST_F(UpTest, OnlyAVisibleObstacleEndsTheRunAFloorNever) {
    enum What { kHiddenObstacle, kVisibleObstacle, kFloor };
    const struct {
        What what;
        bool ends;
        const char* name;
    } cases[] = {{kHiddenObstacle, false, "hidden obstacle"},
                 {kVisibleObstacle, true, "visible obstacle"},
                 {kFloor, false, "floor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses start() and not startPlaying(), whose ghost ball would pass through the visible
        // obstacle as well.
        UpGameContainer* f = start();
        ASSERT_NE(f, nullptr);
        h->runSeconds(3.3f);
        GamePhysicsCCSprite* piece = c.what == kFloor ? f->floorOf(1) : f->obstacleOf(1);
        // A sliding obstacle would move off the ball again before the contact is seen. The ball
        // stands on the bottom floor, which has no obstacle, so the piece placed here is what
        // decides the result.
        piece->stopAllActions();
        piece->setVisible(c.what != kHiddenObstacle);
        piece->setPosition(f->getBall()->getPosition());
        h->step(3);
        EXPECT_EQ(f->isGameOver(), c.ends);
        EXPECT_EQ(h->listener().count("onGameOver"), c.ends ? 1 : 0);
    }
}

TEST_F(UpTest, ARetryInMidClimbStartsAFreshStack) {
    UpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    h->touchBegin(kAnywhere);
    // A climb runs from about frame 13 to frame 46, so frame 20 is inside it and the height has
    // already grown. The zero at the end therefore shows that the retry resets the score.
    h->step(20);
    ASSERT_TRUE(f->isClimbing());
    f->showGameOver(f->getBall());
    h->step(90);
    h->retry();
    h->touchEnd(kAnywhere);  // the old finger makes no hop in the new game
    h->step(30);
    EXPECT_FALSE(f->isClimbing());
    EXPECT_FALSE(f->isTouchDown());
    EXPECT_FLOAT_EQ(ballY(), 215);
    for (int row = 0; row < UpGameContainer::kRows; ++row)
        EXPECT_EQ(f->floorOf(row)->getPosition(), Vec2(320, 170 + 300 * row));
    EXPECT_EQ(f->obstacleOf(0), nullptr);
    EXPECT_EQ(h->listener().height, 0);
}

}  // namespace

namespace {

// In the black style the obstacles are the player's own skin in the ball's own black: each is a ring
// with a white core, the ball solid, so the two tell apart at a glance.
TEST(UpPicture, ObstaclesAreRingsTheBallIsSolid) {
    harness::ModeHarness h(harness::Options{harness::RendererKind::Offscreen, harness::Hosting::Auto});
    h.storeInt(KEY_CURRENT_STYLE, 0);
    auto* field = dynamic_cast<UpGameContainer*>(h.startMode(kMode));
    ASSERT_NE(field, nullptr);
    h.runSeconds(3.3f);
    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.renderer()->readPixels(rgba, w, ht));
    ASSERT_EQ(w, 640);
    auto lightness = [&](Vec2 p) {
        // Node y grows upwards while the picture's first row is its top one, hence the flip. A
        // point above the picture would make the row negative and the index huge, so callers must
        // stay inside it.
        const size_t i = (size_t(ht - 1 - int(p.y)) * size_t(w) + size_t(p.x)) * 4;
        return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
    };
    auto centre = [](const engine::Node* n) {
        const engine::Rect b = n->getBoundingBox();
        return Vec2(b.getMidX(), b.getMidY());
    };
    EXPECT_LT(lightness(centre(field->getBall())), 60) << "the ball is solid";
    int rings = 0;
    for (int row = 1; row < UpGameContainer::kRows; ++row) {
        GamePhysicsCCSprite* o = field->obstacleOf(row);
        // Rows stand 300 apart from y 515, so rows 1 to 3 (515, 815, 1115) can be sampled and row
        // 4 at 1415 is above the limit. Skipped rows are not counted, so the total is checked
        // after the loop.
        if (!o || !o->isVisible() || centre(o).y > 1130) continue;
        const Vec2 c = centre(o);
        const float r = o->getBoundingBox().size.height / 2;
        EXPECT_GT(lightness(c), 200) << "row " << row << ": a white core";
        // Three quarters of the radius falls between the white core and the outer edge. Taking the
        // darker of the two sides means that one dark sample is enough.
        EXPECT_LT(std::min(lightness(c + Vec2(0.75f * r, 0)), lightness(c - Vec2(0.75f * r, 0))), 80)
            << "row " << row << ": a dark ring";
        ++rings;
    }
    EXPECT_GE(rings, 2);
}

}  // namespace
