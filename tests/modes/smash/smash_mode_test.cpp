// SPDX-License-Identifier: MIT
// SMASH played through the mode harness: three lanes of bricks, taps that smash them, a brick at a ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/layer.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "modes/SmashGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Drives a whole game through the harness: touches go in as world points, frames advance by
// h->step() at 60 a second, and results are read from the physics world, the field's getters and
// the calls recorded by the listener. bricks() finds the falling sprites in the world's body list,
// and the tests use it to pick targets and compare states. Some tests begin at start(), inside the
// countdown, while others begin at startPlaying(), just past it. A step may remove bricks from the
// field, so tests that read a brick afterwards hold it in an engine::Ptr.
constexpr int kMode = 14;

// Returns raw pointers, lowest brick first, as a snapshot of the world at the time of the call. A
// negative laneX, the default, takes all lanes.
std::vector<GamePhysicsCCSprite*> bricks(Container* field, float laneX = -1) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext()) {
        // A body whose node is not a GamePhysicsCCSprite gives null here and is skipped.
        auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
        if (!s || s->getTag() == kTagBall || s->getTag() == kTagContainerBg) continue;
        // The lane test is exact float equality, so laneX has to be the very value the brick was
        // placed at, as kLaneX is.
        if (laneX < 0 || s->getPositionX() == laneX) out.push_back(s);
    }
    // Callers depend on this order: front() is the brick nearest the balls, back() the one highest
    // up.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    return out;
}

class SmashTest : public harness::ModeTest<SmashGameContainer, kMode> {
  protected:
    // 3.75 s is 225 frames, just past frame 222 where the countdown hands over to play.
    SmashGameContainer* startPlaying() { return playAfter(3.75f); }
    // p is in the field's own coordinates. Both halves of the tap are sent before the single step,
    // so the field advances one frame on each call and positions read earlier are then out of
    // date.
    void tapAt(Container* field, Vec2 p) {
        const Vec2 at = field->convertToWorldSpace(p);
        h->touchBegin(at);
        h->touchEnd(at);
        h->step();
    }
};

TEST_F(SmashTest, ThreeBallsWaitThroughTheCountdownAndTapsAreRefusedUntilPlay) {
    SmashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "SMASH ONCOMING BRICK");
    ASSERT_EQ(field->getBalls().size(), 3u);
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(field->getBalls()[lane]->getPosition(), Vec2(SmashGameContainer::kLaneX[lane], 300));
        EXPECT_NEAR(field->getBalls()[lane]->getBoundingBox().size.height, 40, 12)
            << "turning: its box grows";
        EXPECT_TRUE(field->getBalls()[lane]->isVisible());
    }
    // A style change on the menu recolours the bars with the bricks.
    field->setGameColor({10, 200, 30});
    // Counted so that the colour check in the loop cannot pass by finding no bars at all.
    int bars = 0;
    for (const auto& child : field->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get())) {
            ++bars;
            EXPECT_EQ(layer->getColor().g, 200);
        }
    EXPECT_EQ(bars, 2);
    EXPECT_EQ(bricks(field).front()->getColor(), getKillerColor({10, 200, 30}));

    // 216 frames in: after "GO!" at 192 and before play at 222. The tap below uses one more frame
    // and the 0.1 s wait six, which makes 223.
    h->runSeconds(3.6f);
    EXPECT_EQ(h->tipText(), "GO!");
    GamePhysicsCCSprite* lowest = bricks(field, 320).front();
    const Vec2 before = lowest->getPosition();
    const size_t count = bricks(field).size();
    tapAt(field, before);
    EXPECT_EQ(bricks(field).size(), count) << "no smashing during the countdown";
    EXPECT_EQ(lowest->getPosition(), before) << "and nothing comes down";
    h->runSeconds(0.1f);
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
}

TEST_F(SmashTest, OnAPaleStyleEveryBrickTakesTheKillerColourAndTheBarsKeepTheStyleColour) {
    const engine::Color3B mint(186, 239, 209);
    SmashGameContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    // If the two colours were equal, the checks below could not tell a brick's colour from a
    // bar's.
    ASSERT_NE(getKillerColor(mint), mint);
    for (GamePhysicsCCSprite* brick : bricks(field)) EXPECT_EQ(brick->getColor(), getKillerColor(mint));
    // Bricks made later come through createRandomSprite, so it is called directly for each lane
    // besides checking the first fill.
    for (int lane = 0; lane < SmashGameContainer::kLanes; ++lane)
        EXPECT_EQ(field->createRandomSprite(lane)->getColor(), getKillerColor(mint))
            << "built in play, lane " << lane;
    for (const auto& child : field->getChildren())
        if (auto* bar = dynamic_cast<engine::LayerColor*>(child.get())) {
            EXPECT_EQ(bar->getColor(), mint);
        }
}

TEST_F(SmashTest, ThePromptStaysTwoStepsThenTheCountdownRunsIn0_8sStepsAtTheStartAndAfterARetry) {
    SmashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // The retry at the foot of the loop sets up the second pass, which must count the same frames
    // as the first.
    for (const char* when : {"start", "retry"}) {
        SCOPED_TRACE(when);
        const harness::CountdownFrames c = harness::watchCountdown(*h, 240);
        // A 0.8 s step is 48 frames: two of them give 96, then 144 and 192, and another 30 frames
        // give 222.
        EXPECT_EQ(c.two, 96);  // 1.6 s of prompt
        EXPECT_EQ(c.one, 144);
        EXPECT_EQ(c.go, 192);
        EXPECT_EQ(c.playing, 222);  // 0.5 s after "GO!"
        EXPECT_EQ(c.hidden, 222);
        EXPECT_EQ(c.firstScroll, 223);
        // With no taps a brick reaches a ball by itself; 600 frames is only a bound so that a
        // failure cannot loop forever.
        for (int i = 0; i < 600 && !field->isGameOver(); ++i) h->step();
        ASSERT_TRUE(field->isGameOver());
        h->step(120);  // the game over dialog is up
        h->retry();
    }
}

TEST_F(SmashTest, EachLaneIsFilledOnItsOwnFromEightHundredUpPastTheTop) {
    SmashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    for (int index = 0; index < SmashGameContainer::kLanes; ++index) {
        const float x = SmashGameContainer::kLaneX[index];
        SCOPED_TRACE(x);
        const auto lane = bricks(field, x);
        // Two are needed because the check near the end reads the last brick but one, at size() -
        // 2.
        ASSERT_GE(lane.size(), 2u);
        const float half = lane[0]->getContentSize().height / 2;
        EXPECT_GE(lane[0]->getPositionY() - half, 800);
        EXPECT_LT(lane[0]->getPositionY() - half, 900);
        for (size_t i = 1; i < lane.size(); ++i) {
            // Centre distance less half of each brick gives the clear space between them; the
            // lane's bricks are taken to be equally high.
            const float gap = lane[i]->getPositionY() - lane[i - 1]->getPositionY() - 2 * half;
            EXPECT_GE(gap, 150);
            EXPECT_LT(gap, 300);
        }
        // Filling stops at the first brick whose centre is at 1136 or more, so the last is past
        // that line and the one before it is not.
        EXPECT_GE(lane.back()->getPositionY(), 1136);
        EXPECT_LT(lane[lane.size() - 2]->getPositionY(), 1136);
        EXPECT_EQ(lane.back(), field->newestBrick(index));
    }
}

TEST_F(SmashTest, ATapOnABrickSmashesItAndScoresNothingAndATapThatMissesChangesNothing) {
    SmashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    h->listener().clear();
    GamePhysicsCCSprite* target = bricks(field, 320).front();
    // Keeps the brick alive once the field drops it, so its null parent can still be read.
    engine::Ptr<GamePhysicsCCSprite> keep(target);
    std::vector<engine::Ptr<GamePhysicsCCSprite>> others;
    for (GamePhysicsCCSprite* brick : bricks(field))
        if (brick != target) others.emplace_back(brick);
    tapAt(field, target->getPosition());
    EXPECT_EQ(target->getParent(), nullptr) << "smashed";
    for (const auto& brick : others) EXPECT_NE(brick->getParent(), nullptr) << "only the brick tapped";
    // 300 points a second over 60 frames is 5 a frame; a bonus for the smash would show up as
    // another delta.
    for (int delta : h->listener().heights()) EXPECT_EQ(delta, 5) << "only the 300 points a second score";

    // Beside the bricks, on a ball, on a bar: claimed, nothing smashed.
    for (Vec2 p : {Vec2{320, 300}, Vec2{230, 700}, Vec2{140, 500}, Vec2{600, 1000}}) {
        // Held, so a brick that leaves is seen to leave; a lane may gain a new brick meanwhile.
        std::vector<engine::Ptr<GamePhysicsCCSprite>> before;
        for (GamePhysicsCCSprite* brick : bricks(field)) before.emplace_back(brick);
        tapAt(field, p);
        for (const auto& brick : before)
            EXPECT_NE(brick->getParent(), nullptr) << "a tap at " << p.x << "," << p.y << " smashed a brick";
    }
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(SmashTest, TheFirstBrickToReachABallEndsTheGameOnce) {
    SmashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    for (int i = 0; i < 600 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    const float lowest = bricks(field).front()->getPositionY();
    // 300 is the height of the ball centres, so the lowest brick's centre must be under 368.
    EXPECT_LT(lowest, 300 + 24 + 44) << "it had come down onto a ball";
    EXPECT_GT(h->score(), 0) << "the distance scored";
    h->step(60);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_FLOAT_EQ(bricks(field).front()->getPositionY(), lowest) << "frozen";
}

TEST_F(SmashTest, SmashingTheLowBricksOfALaneKeepsItsBallAlive) {
    SmashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // 360 rounds, each one frame long, or two when a tap is made, since tapAt steps as well.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        for (GamePhysicsCCSprite* brick : bricks(field))
            if (brick->getPositionY() < 520) {
                tapAt(field, brick->getPosition());
                // The tap stepped the game and may have freed bricks in this list, so the rest of
                // it is not touched; the next round builds a new one.
                break;
            }
        if (!field->isGameOver()) h->step();
    }
    EXPECT_FALSE(field->isGameOver());
    EXPECT_GT(h->score(), 50);
}

TEST_F(SmashTest, EachLaneTakesItsNextBrickOnTheFrameItsNewestHasComeBelow1136And150To299AboveIt) {
    SmashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // The speed is at its cap here: 15 points a frame, 3600 points in the 240 frames.
    field->setDistance(60000);  // 900 points per second, so every lane takes several
    int spawned = 0;
    for (int f = 0; f < 240; ++f) {
        harness::ghostBalls(field);
        // Held across the step, because the old newest brick is measured again after it.
        engine::Ptr<GamePhysicsCCSprite> newest[3];
        float before[3];
        for (int lane = 0; lane < 3; ++lane) {
            newest[lane] = field->newestBrick(lane);
            before[lane] = newest[lane]->getPositionY();
        }
        h->step();
        for (int lane = 0; lane < 3; ++lane) {
            GamePhysicsCCSprite* next = field->newestBrick(lane);
            if (next == newest[lane].get()) continue;
            ++spawned;
            // At 1136 or above before the step and below it after: the new brick came in the very
            // frame of the crossing, neither early nor late.
            EXPECT_GE(before[lane], 1136) << lane;
            EXPECT_LT(newest[lane]->getPositionY(), 1136) << lane;
            EXPECT_FLOAT_EQ(next->getPositionX(), SmashGameContainer::kLaneX[lane]);
            // Both centres are read after the step, so the movement of that frame cancels out.
            // Half of each height is taken off to leave the clear gap.
            const float gap = next->getPositionY() - newest[lane]->getPositionY() -
                              next->getContentSize().height / 2 - newest[lane]->getContentSize().height / 2;
            EXPECT_GE(gap, 150) << lane;
            EXPECT_LT(gap, 300) << lane;
        }
    }
    // Without this the test would pass if no brick had been added and nothing compared.
    EXPECT_GT(spawned, 20);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(SmashTest, ABallOnTheFrameOrOnAnotherBallIsNoMiss) {
    SmashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // With the bricks gone, only the contacts set up below could end the game.
    harness::clearObstacles(field);
    const auto& balls = field->getBalls();
    balls[0]->setPosition(8, 300);    // into the left wall
    balls[1]->setPosition(40, 300);   // onto the left ball
    balls[2]->setPosition(632, 300);  // into the right wall
    h->step(30);
    EXPECT_FALSE(field->isGameOver());
}

// The cases lie on 300 + 0.012 * distance, capped at 900: 49000 gives 300 + 588 = 888, 50000 just
// reaches the cap and 1e7 stays on it.
TEST(SmashSpeed, GrowsWithTheDistanceUpToNineHundred) {
    struct Case {
        float distance, speed;
    } cases[] = {{0, 300}, {25000, 600}, {50000, 900}, {49000, 888}, {1e7f, 900}};
    for (const Case& c : cases)
        EXPECT_NEAR(SmashGameContainer::speedForDistance(c.distance), c.speed, 0.01f) << c.distance;
}

}  // namespace
