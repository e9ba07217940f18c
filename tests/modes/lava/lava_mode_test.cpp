// SPDX-License-Identifier: MIT
// LAVA played through the mode harness: hops by side, the ladder's slide, the rising lava.
#include <gtest/gtest.h>

#include <memory>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/director.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/HopGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 40;

class LavaTest : public harness::ModeFieldTest<HopGameContainer, kMode> {
  protected:
    // The next ledge stands at `x` (100 or 540) from now on.
    void nextLedgeAt(float x) { field->getLedge(1)->setPositionX(x); }
    // The side is worked out from ledge 1 at the moment of the call. After a hop the ladder is
    // renumbered and ledge 1 is a different one, so a side kept from before the hop may be wrong.
    Vec2 goodSide() { return {field->getLedge(1)->getPositionX() <= 320 ? 160.0f : 480.0f, 500}; }
    Vec2 wrongSide() { return {field->getLedge(1)->getPositionX() <= 320 ? 480.0f : 160.0f, 500}; }
};

TEST_F(LavaTest, TheLadderWaitsForTheFirstTapWhichIsItselfAHop) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "TAP LEFT HOP  TAP RIGHT HOP");
    // Fifteen ledges stand 200 points apart from 300 upwards, the last at 300 + 200 * 14 = 3100.
    // The side of each is random, so either x is accepted.
    for (int i = 0; i < 15; ++i) {
        const Vec2 p = field->getLedge(i)->getPosition();
        EXPECT_FLOAT_EQ(p.y, 300 + 200 * i) << "ledge " << i;
        EXPECT_TRUE(p.x == 100 || p.x == 540) << "ledge " << i;
    }
    // The ball rests 40 points above the centre of its ledge, 300 + 40 = 340, and returns to that
    // height after a hop because the ladder moves down instead.
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(field->getLedge(0)->getPositionX(), 340));
    EXPECT_NEAR(field->getLavaHeight(), 1, 1e-3f);
    h->runSeconds(2);
    EXPECT_FALSE(field->isPlaying());
    EXPECT_NEAR(field->getLavaHeight(), 1, 1e-3f) << "no lava before the first tap";

    // The ledge and its x are kept before the tap because the indexes shift: this same ledge must
    // be number 0 once the hop is over.
    GamePhysicsCCSprite* next = field->getLedge(1);
    const float nextX = next->getPositionX();
    const float lastY = field->getLedge(14)->getPositionY();
    harness::tap(*h, goodSide());
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_TRUE(field->isBusy());
    h->step(10);
    EXPECT_FALSE(field->isBusy());
    EXPECT_EQ(field->getLedge(0), next) << "the ladder moved down one place";
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(nextX, 340));
    EXPECT_FLOAT_EQ(next->getPositionY(), 300);
    // The old top ledge is now number 13 and has slid from 3100 to 2900, and the new number 14
    // fills the place it left, so the ladder keeps its length.
    EXPECT_FLOAT_EQ(field->getLedge(13)->getPositionY(), lastY - 200);
    EXPECT_FLOAT_EQ(field->getLedge(14)->getPositionY(), lastY) << "a new ledge at the top";
    EXPECT_EQ(h->score(), 1);
}

TEST_F(LavaTest, ATapCountsOnTheSideOfItsXAndTheMiddleLineIsLeft) {
    struct Case {
        // 320 still counts as left and 321 as right, so these two values pin down the boundary. 0
        // and 639 show that the outermost columns are taken too.
        float ledgeX, tapX;
        bool good;
    } cases[] = {{100, 320, true}, {100, 321, false}, {540, 320, false},
                 {540, 321, true}, {100, 0, true},    {540, 639, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ledge at " << c.ledgeX << ", tap at " << c.tapX);
        ASSERT_NE(start(), nullptr);
        // The ledge's random side is overwritten, so the expected outcome depends on the tap
        // alone.
        nextLedgeAt(c.ledgeX);
        harness::tap(*h, {c.tapX, 600});
        // Twenty frames outlast both the hop and the 0.2 s, 12 frames, between a wrong tap and its
        // game over.
        h->step(20);
        EXPECT_EQ(field->isGameOver(), !c.good);
        EXPECT_EQ(h->score(), c.good ? 1 : 0);
    }
}

TEST_F(LavaTest, AWrongTapHopsIntoEmptySpaceAndTheGameOverFollowsAFifthOfASecondLater) {
    ASSERT_NE(start(), nullptr);
    harness::tap(*h, goodSide());
    h->step(10);
    // With the ledge set on the right, the tap at 160 is surely wrong. The good hop before it has
    // put the score at 1, so a wrongly counted second hop would show.
    nextLedgeAt(540);
    const float lava = field->getLavaHeight();
    h->touchBegin({160, 500});
    h->step();
    // Being lost and being over are separate states: the wrong tap sets the first at once, and the
    // second follows when the hop has been seen.
    EXPECT_TRUE(field->isLost());
    EXPECT_FALSE(field->isGameOver());
    h->touchEnd({160, 500});
    // Ten frames have now passed since the touch, enough for the hop to finish but short of the 12
    // frames at which the game ends.
    h->step(9);
    EXPECT_FLOAT_EQ(field->getBall()->getPositionX(), 100) << "the side without the ledge";
    EXPECT_FLOAT_EQ(field->getLedge(0)->getPositionY(), 300) << "the ladder still slides";
    EXPECT_EQ(h->listener().count("onGameOver"), 0);
    harness::tap(*h, {480, 500});  // too late to put it right
    h->step(2);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->score(), 1) << "the wrong hop scores nothing";
    EXPECT_NEAR(field->getLavaHeight(), lava, 0.5f) << "and leaves the lava where it was";
    h->runSeconds(1);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(LavaTest, TwoTapsInOneFrameMakeOneHop) {
    ASSERT_NE(start(), nullptr);
    // The side is read once, before the hop renumbers the ladder, and both fingers use it.
    const Vec2 good = goodSide();
    auto& director = engine::Director::getInstance();
    // Both touches are queued before a single step, so they arrive in the same frame. A second hop
    // would either score again or miss the following ledge, and the checks below notice both.
    director.queueTouches(engine::TouchPhase::Began, {{0, good}, {1, good}});
    h->step();
    director.queueTouches(engine::TouchPhase::Ended, {{0, good}, {1, good}});
    h->step(12);
    EXPECT_EQ(h->score(), 1);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_FLOAT_EQ(field->getLedge(0)->getPositionY(), 300) << "the ladder slid one step, not two";
}

TEST_F(LavaTest, TheLavaRisesFasterWithTheScoreFallsBackAfterEachHopAndSlidesWithTheLadder) {
    struct Case {
        float score, rate;
    } cases[] = {{0, 180}, {50, 540}, {100, 900}, {101, 900}, {300, 900}};
    // The rate is 180 + 7.2 * score: 50 gives 540 and 100 gives 900, which is the cap, so 101 and
    // 300 change nothing.
    for (const Case& c : cases) EXPECT_NEAR(HopGameContainer::lavaRateFor(c.score), c.rate, 0.01f) << c.score;

    ASSERT_NE(start(), nullptr);
    harness::tap(*h, goodSide());
    h->step(10);
    const float before = field->getLavaHeight();
    h->runSeconds(1);
    EXPECT_NEAR(field->getLavaHeight() - before, 187.2f, 1) << "a point scored: 187.2 points a second";
    const Vec2 good = goodSide();
    h->touchBegin(good);
    // Five frames stop in the middle of the hop. The lava's sprite has moved down with the ladder
    // while its height still holds what had risen, so the two must be read separately.
    h->step(5);
    EXPECT_LT(field->getLava()->getPositionY(), -50) << "mid-hop the lava slides down with the ladder";
    EXPECT_GT(field->getLavaHeight(), 150) << "and stops rising";
    h->touchEnd(good);
    // The loop stops in the frame the hop ends, so the lava has had at most one frame to rise
    // again: 194.4 / 60 is 3.24 points, within the 3.5 allowed.
    for (int i = 0; i < 20 && field->isBusy(); ++i) h->step();
    EXPECT_NEAR(field->getLavaHeight(), 1, 3.5f) << "back to a point after the hop (a frame's rise at most)";
    EXPECT_FLOAT_EQ(field->getLava()->getPositionY(), 0);

    // From a point high at 194.4 points a second (two points now) it reaches the ball in 1.615 s.
    h->runSeconds(1.58f);
    EXPECT_FALSE(field->isLost());
    h->runSeconds(0.07f);
    EXPECT_TRUE(field->isLost());
    EXPECT_FALSE(field->isGameOver());
    // The same 0.2 s delay as after a wrong tap lies between being lost and the game over, and
    // 0.25 s covers it.
    h->runSeconds(0.25f);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(LavaTest, ARetryRebuildsTheLadderAndWaitsForANewFirstTap) {
    ASSERT_NE(start(), nullptr);
    // A wrong first tap both starts the run and loses it, so the retry has to clear the playing,
    // busy and lost states together.
    harness::tap(*h, wrongSide());
    h->runSeconds(1.5f);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    EXPECT_FALSE(field->isPlaying());
    EXPECT_FALSE(field->isBusy());
    EXPECT_FALSE(field->isLost());
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(field->getLedge(0)->getPositionX(), 340));
    EXPECT_FLOAT_EQ(field->getLedge(0)->getPositionY(), 300);
    // The children are counted by tag because reading the ladder by index would not reveal old
    // ledges still attached to the field.
    int ledges = 0;
    for (const auto& child : field->getChildren()) ledges += child->getTag() == 1008;
    EXPECT_EQ(ledges, 15) << "the old ladder is gone";
    h->runSeconds(1);
    EXPECT_NEAR(field->getLavaHeight(), 1, 1e-3f);
    harness::tap(*h, goodSide());
    h->step(10);
    EXPECT_EQ(h->score(), 1);
}

TEST_F(LavaTest, OnEveryStyleTheLavaAndTheLedgesStandOutAndARecolourKeepsThem) {
    for (int style : {0, 1, 4}) {
        SCOPED_TRACE(style);
        ASSERT_NE(startWith(KEY_CURRENT_STYLE, style), nullptr);
        const engine::Color3B killer = getKillerColor(getStyleTableColor(style));
        EXPECT_EQ(field->getLava()->getColor(), killer);
        // A ledge is made for the last place, as during play, since one made later must get the
        // same colour as those from the start. It is taken off again before the recolour, as that
        // place already has its ledge.
        GamePhysicsCCSprite* made = field->createRandomObstacles(HopGameContainer::kLedges - 1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getColor(), killer);
        made->removeFromParent(true);
        field->setGameColor(getStyleTableColor(6));
        EXPECT_EQ(field->getLava()->getColor(), getKillerColor(getStyleTableColor(6)));
        EXPECT_EQ(field->getLedge(0)->getColor(), getKillerColor(getStyleTableColor(6)));
        EXPECT_GE(contrastRatio(field->getLedge(0)->getColor(), {255, 255, 255}), 3.0);
    }
}

}  // namespace
