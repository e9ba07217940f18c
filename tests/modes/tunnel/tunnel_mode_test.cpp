// SPDX-License-Identifier: MIT
// TUNNEL played through the mode harness: the countdown, holding the ball up, the obstacles and the crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/TunnelGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 30;

// Walks the bodies of the world and not the children of the field, so the walls, which have no
// body, do not turn up. Bodies without such a sprite fail the cast, and the ball is left out by
// its tag.
std::vector<GamePhysicsCCSprite*> obstacles(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b)); s && s->getTag() != kTagBall)
            out.push_back(s);
    // The order of the body list says nothing about positions. The tests need the obstacles from
    // left to right to measure the openings between neighbours.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
    return out;
}

// Collects first and destroys afterwards, because taking bodies out of the world while its list is
// being walked would break the walk.
void clearObstacles(Container* field) {
    std::vector<engine::Ptr<GamePhysicsCCSprite>> doomed;
    // Each Ptr holds a reference, so a sprite stays alive until its destroyBrick() has returned,
    // even when the field lets go of it inside that call.
    for (GamePhysicsCCSprite* s : obstacles(field)) doomed.emplace_back(s);
    for (auto& s : doomed) s->destroyBrick();
}

class TunnelTest : public harness::ModeTest<TunnelGameContainer, kMode> {
  protected:
    // In play, with nothing in the tunnel.
    TunnelGameContainer* startPlayingInAnEmptyTunnel() {
        // Gives null when play is not reached. That is passed on, so the calling test stops at its
        // own ASSERT.
        TunnelGameContainer* field = playWhenReady();
        if (!field) return nullptr;
        clearObstacles(field);
        // The field places and times new obstacles by its newest one, so after the clearing there
        // has to be one again.
        field->createRandomObstacles();
        // The next obstacle comes only when this one passes x 1280. That is 3720 points away, 248
        // frames even at the top speed of 15 points a frame.
        field->newestObstacle()->setPositionFromSprite({5000, 550});  // far off, so it is the newest only
        return field;
    }
};

TEST_F(TunnelTest, ThePromptStaysTwoStepsThenTheCountdownAndTouchesWaitForPlay) {
    TunnelGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "HOLD TAP TO STAY UP");
    EXPECT_FLOAT_EQ(ballY(), 540);
    // Put down before the countdown and held right through it, to show that a touch is not taken
    // up later when play opens.
    h->touchBegin({320, 300});
    const harness::CountdownFrames first = harness::watchCountdown(*h, 260);
    // The prompt has the first two seconds to itself, then the steps come every 60 frames: 120,
    // 180, 240.
    EXPECT_EQ(first.two, 120);
    EXPECT_EQ(first.one, 180);
    EXPECT_EQ(first.go, 240);
    EXPECT_EQ(first.playing, 252) << "0.2 s after GO!";
    // Lifted only after play has opened, so neither the old touch nor its release may move the
    // ball from 540.
    h->touchEnd({320, 300});
    h->step();
    EXPECT_FLOAT_EQ(ballY(), 540) << "a finger put down before play does not lift the ball";
    EXPECT_FALSE(field->isHolding());

    // With no finger down the ball stays in the lower lane until an obstacle there meets it. The
    // lanes are drawn at random, so up to 20 s are allowed.
    for (int i = 0; i < 20 * 60 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    EXPECT_EQ(h->tipText(), "HOLD TAP TO STAY UP");
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 210);
    // A retry steps every 0.8 s, which is 48 frames: 2 * 48 = 96, then 144 and 192. Play again
    // opens 12 frames after "GO!", at 204.
    EXPECT_EQ(retry.two, 96);
    EXPECT_EQ(retry.one, 144);
    EXPECT_EQ(retry.go, 192);
    EXPECT_EQ(retry.playing, 204);
}

// The field remembers one finger and answers to that one alone. The tunnel is empty, so no move up
// or down can end the game in between.
TEST_F(TunnelTest, AHeldFingerKeepsTheBallUpAndOnlyThatFingerLetsItDown) {
    TunnelGameContainer* field = startPlayingInAnEmptyTunnel();
    ASSERT_NE(field, nullptr);
    h->touchBegin({320, 300});
    // Two frames are enough for the whole way: the ball goes from 540 to 660 without passing
    // through a long movement.
    h->step(2);
    EXPECT_TRUE(field->isHolding());
    EXPECT_FLOAT_EQ(ballY(), 660);

    h->touchBegin({500, 300}, 1);  // a second finger is not taken ...
    h->step(2);
    h->touchEnd({500, 300}, 1);
    h->step(2);
    EXPECT_FLOAT_EQ(ballY(), 660) << "... so lifting it lets nothing down";
    // The second finger goes down again and stays down this time, so that the first one can be
    // lifted while it is still there.
    h->touchBegin({500, 300}, 1);
    h->step(2);
    h->touchEnd({320, 300});
    h->step(2);
    // The finger left on the glass does not take over when the held one goes. Only a new touch can
    // lift the ball.
    EXPECT_FALSE(field->isHolding());
    EXPECT_FLOAT_EQ(ballY(), 540) << "down with the held finger, the other one still on the glass";
    h->touchEnd({500, 300}, 1);
    h->step(2);
    EXPECT_FLOAT_EQ(ballY(), 540);

    h->touchBegin({320, 300});
    h->step(2);
    EXPECT_FLOAT_EQ(ballY(), 660) << "a new finger lifts it again";
    // The system may cancel a touch without a lift. If that were not handled, the ball would stay
    // up with no finger on the glass.
    h->touchCancel({320, 300});
    h->step(2);
    EXPECT_FLOAT_EQ(ballY(), 540) << "a cancelled touch lets go like a lifted one";
    EXPECT_FALSE(field->isGameOver());
}

// The lanes are centred on 550 and 650 and the ball is at 540 or 660, so it is always 10 points
// off the centre of its own lane. The four cases pair each lane with each place of the ball.
TEST_F(TunnelTest, OnlyAnObstacleInTheBallsLaneEndsTheGame) {
    struct Case {
        float obstacleY;
        bool hold;
        bool crash;
    };
    for (Case c :
         {Case{550, false, true}, Case{550, true, false}, Case{650, false, false}, Case{650, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "obstacle at " << c.obstacleY << (c.hold ? ", held up" : ", on the floor"));
        TunnelGameContainer* field = startPlayingInAnEmptyTunnel();
        ASSERT_NE(field, nullptr);
        // The ball is brought into its lane before the obstacle exists, so the contact depends on
        // the lane alone and not on the moment of the lift.
        if (c.hold) h->touchBegin({320, 300});
        h->step(2);
        GamePhysicsCCSprite* obstacle = field->createRandomObstacles();
        ASSERT_NE(obstacle, nullptr);
        // Overrides the lane that was drawn at random and puts the obstacle close enough to reach
        // the ball within the loop below.
        obstacle->setPositionFromSprite({500, c.obstacleY});
        // 60 frames at 10 points or a little more carry the obstacle from 500 to about -100, past
        // the ball and off the left side.
        for (int i = 0; i < 60 && !field->isGameOver(); ++i) h->step();
        EXPECT_EQ(field->isGameOver(), c.crash);
        // Looks at the report as well as the state: one for a crash and none for a pass.
        EXPECT_EQ(h->listener().count("onGameOver"), c.crash ? 1 : 0);
        if (c.crash) {
            // The left edge of the obstacle must have come as far as the ball, so the game did not
            // end on something further away.
            EXPECT_LT(obstacle->getPositionX() - obstacle->getContentSize().width / 2, 200)
                << "met at the ball";
        } else {
            EXPECT_LT(obstacle->getPositionX(), 0) << "gone past";
        }
    }
}

TEST_F(TunnelTest, TheWallsHaveNoBodiesAndTakeTheStyleColourAndObstaclesItsKillerColour) {
    // The walls only frame the tunnel; the obstacles end the game, so they stand out 3:1 on the field.
    const engine::Color3B mint(186, 239, 209), custom(12, 150, 99);
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    auto* mintField = dynamic_cast<TunnelGameContainer*>(h->container());
    EXPECT_EQ(mintField->getFloor()->getColor(), mint);
    EXPECT_EQ(mintField->newestObstacle()->getColor(), getKillerColor(mint));
    // Keeps the checks beside it meaningful: if both colours were the same, they could not tell a
    // wall from an obstacle.
    EXPECT_NE(getKillerColor(mint), mint);
    // Obstacles made later take another moment to be coloured than those laid out at the start, so
    // one is made here by hand.
    EXPECT_EQ(mintField->createRandomObstacles()->getColor(), getKillerColor(mint)) << "one built in play";

    TunnelGameContainer* field = startInCustomColour(custom);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getFloor()->getColor(), custom);
    EXPECT_EQ(field->getCeiling()->getColor(), custom);
    for (GamePhysicsCCSprite* obstacle : obstacles(field))
        EXPECT_EQ(obstacle->getColor(), getKillerColor(custom));
    // The floor covers y 0 to 500 and the ceiling 700 to the top, across the whole width.
    EXPECT_FLOAT_EQ(field->getFloor()->getPositionY(), 0);
    // The floor ends at 500 and the ceiling begins at 700, which leaves a tunnel 200 points high
    // for the two lanes.
    EXPECT_FLOAT_EQ(field->getFloor()->getContentSize().height, 500);
    EXPECT_FLOAT_EQ(field->getCeiling()->getPositionY(), 700);
    // 700 + 436 = 1136, so the ceiling reaches the top of the screen.
    EXPECT_FLOAT_EQ(field->getCeiling()->getContentSize().height, 436);
    EXPECT_FLOAT_EQ(field->getCeiling()->getContentSize().width, field->getContentSize().width);
    EXPECT_FLOAT_EQ(field->getFloor()->getContentSize().width, field->getContentSize().width);
    // One body for each obstacle and one for the ball. A wall with a body would raise the count,
    // and the ball resting on the floor would touch it.
    EXPECT_EQ(field->getWorld()->GetBodyCount(), static_cast<int>(obstacles(field).size()) + 1);
}

TEST_F(TunnelTest, ObstaclesStandReadyToX1280WithOpeningsOf180To329) {
    TunnelGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // Start values beyond both ends, so the first opening measured replaces them.
    float fewest = 1e9f, most = 0;
    for (int layout = 0; layout < 40; ++layout) {  // every retry lays out anew, with fresh draws
        SCOPED_TRACE(layout);
        // The first layout is the one from start(). Each later one is laid out by the restart.
        if (layout > 0) field->onRestartGame();
        auto list = obstacles(field);
        std::sort(list.begin(), list.end(),
                  [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
        ASSERT_GE(list.size(), 2u);
        // The left edge and not the centre stands at 600, so the room before the first obstacle
        // does not depend on how wide it is.
        EXPECT_FLOAT_EQ(list.front()->getPositionX() - list.front()->getContentSize().width / 2, 600);
        // Laying out stops with the first obstacle whose centre reaches 1280. The one before it
        // must then be short of that, and the size check above keeps that index in range.
        EXPECT_GE(list.back()->getPositionX(), 1280);
        EXPECT_LT(list[list.size() - 2]->getPositionX(), 1280) << "no more than needed";
        for (size_t i = 1; i < list.size(); ++i) {
            // Measured from edge to edge: the left edge of this obstacle minus the right edge of
            // the one before it.
            const float gap = (list[i]->getPositionX() - list[i]->getContentSize().width / 2) -
                              (list[i - 1]->getPositionX() + list[i - 1]->getContentSize().width / 2);
            EXPECT_GE(gap, 180);
            EXPECT_LE(gap, 329);
            fewest = std::min(fewest, gap);
            most = std::max(most, gap);
            const float y = list[i]->getPositionY();
            EXPECT_TRUE(y == 550 || y == 650) << y;
        }
    }
    // One layout has only a few openings. Over 40 of them, draws near both ends must turn up,
    // which shows that the whole range is used and not just kept to.
    EXPECT_LT(fewest, 190) << "openings run from 180 ...";
    EXPECT_GE(most, 320) << "... to 329";
}

TEST_F(TunnelTest, TheScrollGrowsWithTheDistanceAndStopsAt900PointsPerSecond) {
    TunnelGameContainer* field = startPlayingInAnEmptyTunnel();
    ASSERT_NE(field, nullptr);
    struct Case {
        float distance;
        float perFrame;
        int reported;  // the whole points of the frame's scroll
    };
    // The scroll per frame is 10 + 5 * distance / 25000, held at 15. At 10000 that is 12. At 24999
    // it is 14.9998, which is reported as 14 because the fraction is cut off.
    for (Case c : {Case{0, 10, 10}, Case{10000, 12, 12}, Case{24999, 15, 14}, Case{25000, 15, 15},
                   Case{90000, 15, 15}}) {
        SCOPED_TRACE(c.distance);
        // Sets the distance directly, as scrolling 90000 points would take thousands of frames.
        field->setDistance(c.distance);
        // Cleared for each case, so that the list compared below holds the report of a single
        // frame.
        h->listener().clear();
        h->step();
        // The scroll is read from the growth of the distance. The allowance covers the step
        // between floats, which is about 0.008 near 90000.
        EXPECT_NEAR(field->getDistance() - c.distance, c.perFrame, 0.01f);
        EXPECT_EQ(h->listener().heights(), std::vector<int>{c.reported});
    }
}

TEST_F(TunnelTest, ANewObstacleComesInTheFrameTheNewestPassesX1280AndPassedOnesGo) {
    TunnelGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    const harness::ModePlay* play = harness::findModePlay(kMode);
    ASSERT_NE(play, nullptr);
    // Holds a reference, because the test goes on reading the position and the parent of this
    // sprite after the field has removed it.
    engine::Ptr<GamePhysicsCCSprite> newest(field->newestObstacle());
    // Keeps the position from just before the latest step, so the frame in which something
    // happened can be pinned from both sides.
    float before = newest->getPositionX();
    for (int i = 0; i < 10 * 60 && field->newestObstacle() == newest.get(); ++i) {
        play->keepAlive(field);
        before = newest->getPositionX();
        h->step();
    }
    ASSERT_NE(field->newestObstacle(), newest.get());
    // Before the step the newest was still at 1280 or beyond, and after it below. The new one
    // therefore came neither a frame early nor a frame late.
    EXPECT_GE(before, 1280);
    EXPECT_LT(newest->getPositionX(), 1280);
    GamePhysicsCCSprite* next = field->newestObstacle();
    // The same opening as in the layout at the start, measured while both obstacles scroll
    // together, so their distance is not disturbed.
    const float gap = (next->getPositionX() - next->getContentSize().width / 2) -
                      (newest->getPositionX() + newest->getContentSize().width / 2);
    EXPECT_GE(gap, 180);
    EXPECT_LE(gap, 329);

    // Gone once its right half has left the screen too.
    const float half = newest->getContentSize().width / 2;
    // Losing its parent is the sign that the obstacle has been taken off the field.
    for (int i = 0; i < 10 * 60 && newest->getParent(); ++i) {
        play->keepAlive(field);
        before = newest->getPositionX();
        h->step();
    }
    EXPECT_EQ(newest->getParent(), nullptr);
    // With a width of 100 the obstacle would go in the first frame its centre is below -50, which
    // is when its right edge has passed x 0.
    EXPECT_GE(before, -half);
    EXPECT_LT(newest->getPositionX(), -half);
}

}  // namespace
