// SPDX-License-Identifier: MIT
// FLOORS played through the mode harness: rolling, the hop and the held long jump, floor changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/FloorsGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 27;
constexpr Vec2 kTapAt{320, 600};

class FloorsTest : public harness::ModeFieldTest<FloorsGameContainer, kMode> {
  protected:
    // Play begins at frame 192, or 3.2 s at 60 frames a second, so 3.25 s ends about three frames
    // into play with the ball already rolling.
    FloorsGameContainer* startPlaying() { return playAfter(3.25f); }
    // Far outside the field, so the ball can't meet it. A floor change sets an obstacle on the new
    // floor, so one call lasts only until then.
    void moveObstacleAway() { field->getObstacle()->setPositionFromSprite({5000, 300}); }
    // Height of the ball's centre while it rolls: 20 points above the floor line, 859 + 20 = 879
    // on floor 3. It reads the current floor on each call, so its value moves with a floor change.
    float level() { return FloorsGameContainer::floorY(field->getCurrentFloor()) + 20; }
};

TEST_F(FloorsTest, TheBallWaitsAtTheLeftEdgeOfFloorThreeThroughTheCountdownThenRollsRight) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO JUMP\nHOLD TO JUMP FARTHER");
    EXPECT_EQ(field->getCurrentFloor(), 3);
    EXPECT_EQ(ball()->getPosition(), Vec2(-20, 879));
    for (int floor = 0; floor < FloorsGameContainer::kFloors; ++floor)
        EXPECT_EQ(field->getBand(floor)->isVisible(), floor != 3) << "floor " << floor;
    GamePhysicsCCSprite* obstacle = field->getObstacle();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_FLOAT_EQ(obstacle->getPositionX(), 320);
    // The position is the sprite's centre, so half its height is taken off to get the bottom edge,
    // which must rest on the line of floor 3.
    EXPECT_FLOAT_EQ(obstacle->getPositionY() - obstacle->getContentSize().height / 2, 859) << "stands on it";

    harness::tap(*h, kTapAt);  // during the countdown: refused
    EXPECT_FALSE(field->isJumping());
    h->runSeconds(3.25f);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    const float x = ball()->getPositionX(), turned = ball()->getRotation();
    h->runSeconds(0.5f);
    EXPECT_NEAR(ball()->getPositionX() - x, 150, 1) << "300 points a second";
    EXPECT_NEAR(ball()->getRotation() - turned, 180, 0.5f) << "rolling right: a turn a second, nothing more";
    EXPECT_FLOAT_EQ(ball()->getPositionY(), 879);

    // The ball is near x = 145 by now, and another second at 300 points would take it to 445, past
    // the obstacle at 320, so it must hit.
    h->runSeconds(1);
    EXPECT_TRUE(field->isGameOver()) << "rolled into the obstacle";
    h->runSeconds(1);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(FloorsTest, TheCountdownStepsASecondAtTheStartAndEightTenthsAfterARetry) {
    ASSERT_NE(start(), nullptr);
    // Frames at 60 a second: steps of 60 frames, then 12 more (0.2 s) from GO to play.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 240);
    EXPECT_EQ(first.two, 60);
    EXPECT_EQ(first.one, 120);
    EXPECT_EQ(first.go, 180);
    EXPECT_EQ(first.hidden, 192);
    EXPECT_EQ(first.playing, 192);
    // Nobody jumps: two seconds cover up to 600 points, more than the 340 from the start to the
    // obstacle.
    h->runSeconds(2);
    ASSERT_TRUE(field->isGameOver());
    h->runSeconds(1.6f);
    h->retry();
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 200);
    EXPECT_EQ(retry.two, 48);
    EXPECT_EQ(retry.one, 96);
    EXPECT_EQ(retry.go, 144);
    EXPECT_EQ(retry.playing, 156);
}

TEST_F(FloorsTest, AFingerHeldPastTwoTenthsOfASecondTurnsTheHopIntoTheLongJump) {
    struct Case {
        // Steps taken with the finger down. Twelve frames are exactly 0.2 s and still a hop; the
        // thirteenth makes the long jump.
        int heldFrames;
        bool longJump;
        float lowestPeak, highestPeak;  // above the rolling level
        // In seconds from the touch. The long jump adds 0.6 s to the 13 frames before it, about
        // 0.82 s in all.
        float lasts;
    } cases[] = {
        {3, false, 108, 111, 0.5f}, {12, false, 108, 111, 0.5f}, {13, true, 140, 200, 0.6f + 13 / 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldFrames);
        ASSERT_NE(startPlaying(), nullptr);
        moveObstacleAway();
        h->touchBegin(kTapAt);
        float peak = 0;
        int frames = 0;
        bool sawLong = false;
        // The cap of two seconds ends the loop if the ball never lands, and the duration check
        // then fails.
        for (; frames < 120; ++frames) {
            // Released before the step, so frames 0 to heldFrames - 1 run with the finger down.
            if (frames == c.heldFrames) h->touchEnd(kTapAt);
            // Frame 20 falls inside both jumps, since the hop takes about 30 frames. The count
            // moves on two for the tap, to keep the duration right.
            if (frames == 20) harness::tap(*h, kTapAt), frames += 2;  // during the jump: refused
            h->step();
            sawLong = sawLong || field->isLongJump();
            peak = std::max(peak, ball()->getPositionY() - level());
            if (!field->isJumping()) break;
        }
        EXPECT_EQ(sawLong, c.longJump);
        EXPECT_GE(peak, c.lowestPeak);
        EXPECT_LE(peak, c.highestPeak);
        EXPECT_NEAR(frames / 60.0f, c.lasts, 0.04f);
        EXPECT_FLOAT_EQ(ball()->getPositionY(), level()) << "back on the rolling level";
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(FloorsTest, AHopThatMeetsTheObstacleAsTheHoldRipensEndsWithoutTheLongJump) {
    // A frame sooner than the thirteenth held frame, which turns a hop into the long jump.
    ASSERT_NE(startPlaying(), nullptr);
    moveObstacleAway();
    h->touchBegin(kTapAt);
    h->step(12);
    ASSERT_TRUE(field->isJumping());
    ASSERT_FALSE(field->isLongJump());
    GamePhysicsCCSprite* obstacle = field->getObstacle();
    // Obstacle and ball now overlap on the very step in which the hold ripens, so the collision
    // has to win.
    obstacle->setPositionFromSprite(ball()->getPosition());
    h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_FALSE(field->isLongJump()) << "the game-over frame starts no jump";
}

TEST_F(FloorsTest, LeavingASideLandsOnAnotherOfTheLowerFourFloorsRollingBackAndScores) {
    ASSERT_NE(startPlaying(), nullptr);
    std::set<int> seen;
    for (int change = 1; change <= 24; ++change) {
        SCOPED_TRACE(change);
        const bool fromRight = change % 2 == 1;
        const int before = field->getCurrentFloor();
        moveObstacleAway();
        // Just short of the edge: at 5 points a frame or more, six frames carry the ball out and
        // onto the next floor.
        ball()->setPositionFromSprite({fromRight ? 655.0f : -15.0f, level()});
        h->step(6);
        ASSERT_FALSE(field->isGameOver());
        const int now = field->getCurrentFloor();
        EXPECT_NE(now, before);
        EXPECT_GE(now, 0);
        EXPECT_LE(now, 3);
        seen.insert(now);
        EXPECT_EQ(field->isRollingLeft(), fromRight);
        EXPECT_EQ(h->score(), change);
        EXPECT_FLOAT_EQ(
            field->getObstacle()->getPositionY() - field->getObstacle()->getContentSize().height / 2,
            FloorsGameContainer::floorY(now));
        for (int floor = 0; floor < 4; ++floor) EXPECT_EQ(field->getBand(floor)->isVisible(), floor != now);
        EXPECT_TRUE(field->getBand(4)->isVisible());
        EXPECT_TRUE(ball()->isVisible());
        EXPECT_FLOAT_EQ(ball()->getPositionY(), level());
        EXPECT_EQ(ball()->getPositionX() > 320, fromRight) << "back in at the side it left";
    }
    // Only landings count, so floor 3 must be reached again after the start. With 24 changes, an
    // even draw leaves a floor out very rarely.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(FloorsTest, ATapOnAnyFrameOfAFloorChangeNeverStopsTheGame) {
    // The ball leaves the right side on the second frame; a tap lands on each frame around the change.
    for (int tapFrame = 0; tapFrame <= 5; ++tapFrame) {
        SCOPED_TRACE(tapFrame);
        ASSERT_NE(startPlaying(), nullptr);
        moveObstacleAway();
        ball()->setPositionFromSprite({658, level()});
        for (int f = 0; f < tapFrame; ++f) h->step();
        harness::tap(*h, kTapAt);
        // Up to 15 s. The obstacles of later floors are left in place and nothing jumps after the
        // tap, so the ball runs into one.
        int frames = 0;
        while (!field->isGameOver() && frames < 900) h->step(), ++frames;
        EXPECT_TRUE(field->isGameOver()) << "the ball rolls into an obstacle in the end";
        EXPECT_GE(h->score(), 1);
        EXPECT_TRUE(ball()->isVisible());
        h->runSeconds(1.6f);
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
    }
}

TEST_F(FloorsTest, TheSpeedGrowsWithEveryFloorChangeUpToFourHundredAndTwentyPointsASecond) {
    struct Case {
        // 300 plus 2.4 for each point, capped at 420: 25 gives 360, 50 just reaches the cap, and
        // 80 would give 492 without it.
        float score, speed;
    } cases[] = {{0, 300}, {1, 302.4f}, {25, 360}, {50, 420}, {80, 420}};
    for (const Case& c : cases)
        EXPECT_NEAR(FloorsGameContainer::speedFor(c.score), c.speed, 0.01f) << c.score;
}

TEST_F(FloorsTest, ARetryInMidAirRebuildsTheBuilding) {
    ASSERT_NE(startPlaying(), nullptr);
    h->touchBegin(kTapAt);
    // 18 frames, five past the one that starts the long jump.
    h->runSeconds(0.3f);  // a long jump under way
    ASSERT_TRUE(field->isLongJump());
    field->getObstacle()->setPositionFromSprite(ball()->getPosition());  // met in mid-air
    h->step(2);
    ASSERT_TRUE(field->isGameOver());
    h->touchEnd(kTapAt);
    h->runSeconds(1.6f);  // the game over dialog is up
    h->retry();
    EXPECT_EQ(field->getCurrentFloor(), 3);
    EXPECT_EQ(ball()->getPosition(), Vec2(-20, 879));
    EXPECT_FALSE(field->isJumping());
    EXPECT_FALSE(field->isLongJump());
    EXPECT_FLOAT_EQ(field->getScore(), 0);
    // 159 frames, just past frame 156, where play begins after a retry.
    h->runSeconds(2.65f);  // 0.8 s a step after a retry
    ASSERT_TRUE(field->isPlaying());
    harness::tap(*h, kTapAt);
    EXPECT_TRUE(field->isJumping());
}

}  // namespace

namespace {

TEST(FloorsStyle, TheCustomColourPaintsEveryFloorBandGroundAndObstacle) {
    harness::ModeHarness h;
    // Stored before startMode, so that the field is built with these colours.
    h.storeInt("KEY_CURRENT_STYLE", 11);
    h.storeInt("KEY_CURRENT_COLOR_R", 10);
    h.storeInt("KEY_CURRENT_COLOR_G", 120);
    h.storeInt("KEY_CURRENT_COLOR_B", 230);
    auto* field = dynamic_cast<FloorsGameContainer*>(h.startMode(kMode));
    ASSERT_NE(field, nullptr);
    const engine::Color3B custom(10, 120, 230);
    // Counted so that the colour check can't pass by finding no layers.
    int layers = 0;
    for (const auto& child : field->getChildren())
        if (dynamic_cast<engine::LayerColor*>(child.get())) {
            ++layers;
            EXPECT_EQ(child->getColor(), custom);
        }
    EXPECT_EQ(layers, 11) << "five floor lines, five bands and the ground";
    EXPECT_EQ(field->getObstacle()->getColor(), custom);
    EXPECT_EQ(field->getBand(0)->getOpacity(), 220);
}

TEST_F(FloorsTest, OnTheMintStyleTheObstacleStandsOutAndTheFloorsKeepTheStyleColour) {
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    GamePhysicsCCSprite* made = field->createRandomObstacles(1, false);  // as a floor change makes it
    ASSERT_NE(made, nullptr);
    // The obstacle alone takes the colour derived from the style's, with a contrast of at least 3
    // to 1 against white.
    EXPECT_EQ(made->getColor(), getKillerColor(getStyleTableColor(1)));
    EXPECT_GE(contrastRatio(made->getColor(), {255, 255, 255}), 3.0);
    EXPECT_EQ(field->getBand(0)->getColor(), getStyleTableColor(1));
}

}  // namespace
