// SPDX-License-Identifier: MIT
// CATCH played through the mode harness: the quarter turns, which arm faces up, catching and missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/CatchGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/GameLayer.h"

namespace {

constexpr int kMode = 11;

using harness::onScreen;
using harness::promptBox;

// The order matches both kColour and the list from getArms(), so one value serves as index into
// either. Reordering the names would make the tests expect the wrong arm.
enum Colour { kRed, kYellow, kBlue, kOrange };

// Caught balls still falling through the cross are included, so clearing the field with this list
// removes them too.
std::vector<GamePhysicsCCSprite*> fallingBalls(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
            s && (s->getTag() == kTagBall || s->getTag() == CatchGameContainer::kCaught))
            out.push_back(s);
    return out;
}

bool sameColour(const engine::Color3B& a, const engine::Color3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// playing() gives the catching tests a known start: orange faces up and the only balls are those a
// test adds itself.
class CatchTest : public harness::ModeTest<CatchGameContainer, kMode> {
  protected:
    // Falling, after one tap (orange now faces up), no ball in the air.
    CatchGameContainer* playing() {
        CatchGameContainer* field = start();
        if (!field) return nullptr;
        harness::tap(*h, {320, 600});
        // Play begins 18 frames after the start, and the quarter turn from red to orange is over
        // well before then. The balls are cleared last, so the first one cannot reach the cross
        // during a test.
        h->step(17);
        for (GamePhysicsCCSprite* s : fallingBalls(field)) s->destroyBrick();
        return field->isPlaying() ? field : nullptr;
    }
    // With no ball in the air this gives 1e9, which fails the height checks instead of passing by
    // accident.
    float lowestBall() {
        float lowest = 1e9f;
        for (auto* b : fallingBalls(h->container())) lowest = std::min(lowest, b->getPositionY());
        return lowest;
    }
};

TEST_F(CatchTest, BallsStartFalling0_3sAfterTheStartAndAfterARetryTappedOrNot) {
    CatchGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO SPIN\nCATCH THE SAME COLOR BALL");
    EXPECT_FLOAT_EQ(lowestBall(), 1136) << "the first ball waits just above the screen";
    // Each pass plays on without a tap until a wrong ball ends the game and then retries, so the
    // second pass checks the same timing on a retried field.
    for (const char* when : {"start", "retry"}) {
        SCOPED_TRACE(when);
        // Play starts on frame 18, which is 0.3 seconds. A value of -1 means the event was not
        // seen in the 30 frames watched.
        const harness::CountdownFrames c = harness::watchCountdown(*h, 30);
        EXPECT_EQ(c.playing, 18);
        EXPECT_EQ(c.two, -1) << "no countdown";
        EXPECT_EQ(c.hidden, -1) << "the prompt stays until a tap";
        EXPECT_TRUE(h->tipVisible());
        const float y = lowestBall();
        h->step();
        EXPECT_NEAR(y - lowestBall(), 6, 0.01f) << "360 points per second";
        // The limit of 30 seconds lets a game that never ends fail the assertion below instead of
        // looping on.
        for (int i = 0; i < 30 * 60 && !field->isGameOver(); ++i) h->step();
        ASSERT_TRUE(field->isGameOver());
        h->step(120);  // the game over dialog is up
        h->retry();
    }
}

TEST_F(CatchTest, ATapBeforePlayTurnsTheCrossAndHidesThePromptButStartsNothing) {
    CatchGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {100, 900});
    EXPECT_FALSE(h->tipVisible());
    // Six frames finish the turn but stay short of frame 18, so the cross has answered the tap
    // while the balls still wait at 1136.
    h->step(6);
    EXPECT_FALSE(field->isPlaying());
    ASSERT_NE(field->upwardArm(), nullptr);
    EXPECT_TRUE(sameColour(field->upwardArm()->getColor(), CatchGameContainer::kColour[kOrange]));
    EXPECT_FLOAT_EQ(lowestBall(), 1136);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);
    h->step(10);
    EXPECT_TRUE(field->isPlaying()) << "play still begins at 0.3 s";
}

TEST_F(CatchTest, AStyleChangeColoursTheFrameButLeavesEachArmItsOwnColour) {
    CatchGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    field->setGameColor({10, 200, 30});
    EXPECT_TRUE(sameColour(field->getContainerBg()->getColor(), getKillerColor({10, 200, 30})));
    // These are written out instead of read from kColour, so a change to that table is noticed
    // here. They follow the order of the Colour names.
    const engine::Color3B own[] = {{255, 0, 0}, {241, 220, 15}, {0, 0, 255}, {255, 127, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameColour(field->getArms()[i]->getColor(), own[i])) << i;
}

TEST_F(CatchTest, EachTapTurnsTheCrossAQuarterClockwiseAndATapMidTurnIsDropped) {
    // The index is the number of taps. A clockwise quarter brings up the arm that faced left, so
    // the colours follow red, orange, yellow, blue and come back to red.
    const Colour upAfter[] = {kRed, kOrange, kYellow, kBlue, kRed};
    CatchGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(sameColour(field->upwardArm()->getColor(), CatchGameContainer::kColour[upAfter[0]]));
    for (int taps = 1; taps <= 4; ++taps) {
        h->touchBegin({320, 600});
        // The finger is still down here, which shows that the turn begins with the touch and not
        // with the lift.
        h->step(2);
        EXPECT_TRUE(field->isTurning());
        EXPECT_EQ(field->upwardArm(), nullptr) << "mid-turn";
        h->touchEnd({320, 600});
        harness::tap(*h, {320, 600});  // during the turn: refused, not queued
        // If the second tap had been queued, the cross would still be turning or show the arm
        // after next, and the checks below would fail.
        h->step(8);
        EXPECT_FALSE(field->isTurning());
        ASSERT_NE(field->upwardArm(), nullptr) << taps;
        EXPECT_TRUE(sameColour(field->upwardArm()->getColor(), CatchGameContainer::kColour[upAfter[taps]]))
            << taps << " taps";
        // Balls are removed after each round because one landing on the wrong arm would end the
        // game before the fourth tap.
        for (GamePhysicsCCSprite* s : fallingBalls(field)) s->destroyBrick();
    }
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(CatchTest, ABallOnTheArmOfItsColourScoresAndVanishesAndOneOfAnotherColourEndsTheGame) {
    CatchGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    // Orange matches the arm that playing() leaves facing up, so this ball scores.
    ASSERT_NE(field->addBall(kOrange, 700), nullptr);
    h->step(90);
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_FLOAT_EQ(field->getTotal(), 32);
    EXPECT_FALSE(field->isGameOver());
    for (GamePhysicsCCSprite* s : fallingBalls(field))
        EXPECT_GT(s->getPositionY(), 460) << "the caught ball is gone";

    // A ball along the frame's wall meets the frame, never an arm: no miss.
    auto* edge = field->addBall(kRed, 700);
    ASSERT_NE(edge, nullptr);
    // At x = 12 the ball runs down beside the wall. It is red while orange faces up, so touching
    // that arm would end the game and show a mistake.
    edge->setPositionFromSprite({12, 700});
    h->step(40);
    EXPECT_FALSE(field->isGameOver());

    // The cross has not turned since, so blue meets orange: the game ends and the score stays at
    // the 1 point from before.
    ASSERT_NE(field->addBall(kBlue, 700), nullptr);
    h->step(90);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->score(), 1);
}

TEST_F(CatchTest, BallsStandFrom1136Up400To649AboveTheOneBeforeAndOneComesInOnceTheNewestIsBelow1136) {
    CatchGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const auto balls = harness::lowestFirst(fallingBalls(field));
    ASSERT_GE(balls.size(), 3u);
    EXPECT_FLOAT_EQ(balls[0]->getPositionY(), 1136);
    for (size_t i = 1; i < balls.size(); ++i) {
        EXPECT_FLOAT_EQ(balls[i]->getPositionX(), 320);
        // Balls are placed by their centres, so half the lower ball's height is taken off to
        // measure from its top.
        const float gap = balls[i]->getPositionY() - balls[i - 1]->getPositionY() -
                          balls[i - 1]->getContentSize().height / 2;
        EXPECT_GE(gap, 400);
        EXPECT_LT(gap, 650);
    }
    // As many balls are built as it takes for one to stand at 2272, twice the screen height, and
    // no more.
    EXPECT_GE(balls.back()->getPositionY(), 2272);
    EXPECT_LT(balls[balls.size() - 2]->getPositionY(), 2272);

    h->step(18);
    ASSERT_TRUE(field->isPlaying());
    field->setTotal(30000);  // 720 points per second, so several come in
    // The highest ball is also the newest, because each one is placed above the last, so the back
    // of the sorted list is the one to watch.
    EXPECT_GT(harness::refillsAt(
                  *h, 1136, 240, [&] { return harness::lowestFirst(fallingBalls(field)).back(); },
                  [&] {
                      for (GamePhysicsCCSprite* b : fallingBalls(field)) harness::ghost(b->getBody());
                  }),
              2);
}

TEST_F(CatchTest, ACaughtBallFallsOnThroughTheCrossAndGoesOnceBelow460) {
    CatchGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    // The ball leaves its parent during the loop, and this hold keeps it readable for its tag and
    // last height.
    engine::Ptr<GamePhysicsCCSprite> ball(field->addBall(kOrange, 700));
    ASSERT_NE(ball, nullptr);
    float last = ball->getPositionY();
    for (int f = 0; f < 90 && ball->getParent(); ++f) {
        // `last` keeps the height from the frame before the ball went. Together with the final
        // height it shows that the ball was still there at 460 or above and went on the first
        // frame below.
        last = ball->getPositionY();
        h->step();
    }
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(ball->getTag(), CatchGameContainer::kCaught);
    EXPECT_GE(last, 460);
    EXPECT_LT(ball->getPositionY(), 460);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(CatchTest, TheFallSpeedsUpWithTheScoreTo720) {
    // Each unit of total adds 0.0144: 12500 adds 180 to the 360 at the start and gives 540. The
    // top speed of 720 is reached at exactly 25000 and holds from there on.
    const struct {
        float total, speed;
    } cases[] = {{0, 360}, {12500, 540}, {25000, 720}, {25001, 720}, {1e6f, 720}};
    for (const auto& c : cases)
        EXPECT_NEAR(CatchGameContainer::kSpeed.at(c.total), c.speed, 0.01f) << c.total;
}

TEST_F(CatchTest, ThePromptCoversNoArmOfTheCross) {
    CatchGameContainer* field = start(harness::Hosting::Scene);
    ASSERT_NE(field, nullptr);
    h->step();
    ASSERT_TRUE(h->tipVisible());
    const engine::Rect box = promptBox(*h);
    // An empty box would overlap no arm and let the test pass without checking anything.
    ASSERT_GT(box.size.height, 0);
    for (GamePhysicsCCSprite* arm : field->getArms()) EXPECT_FALSE(box.intersectsRect(onScreen(arm)));
}

}  // namespace
