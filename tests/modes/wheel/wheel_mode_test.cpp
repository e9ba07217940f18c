// SPDX-License-Identifier: MIT
// WHEEL played through the mode harness: tap while the arrow points into the quarter of its colour.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/ModeCatalogue.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/WheelGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

// Plays the wheel through the harness and checks when a tap is taken, how it is judged and when an
// untapped run ends. Several tests reach a turning arrow through startTurning(), then overwrite
// target and angle so that chance plays no part. The four quarters are centred on 0, 90, 180 and
// 270 degrees and numbered 0 to 3. A tap is judged once the start delay and the pause after the
// last tap are over, so the waits before it matter.
constexpr int kMode = 21;
constexpr engine::Vec2 kAnywhere{320, 200};

class WheelTest : public harness::ModeFieldTest<WheelGameContainer, kMode> {
  protected:
    // Past the start delay, with the first tap done and the busy spell over: the arrow turns.
    WheelGameContainer* startTurning() {
        if (!start()) return nullptr;
        // The extra 0.02 s adds about a frame: input is handled first in a frame, so a tap in the
        // frame that completes the delay would still be refused.
        h->runSeconds(WheelGameContainer::kReadyDelay + 0.02f);
        tap();
        h->step(4);
        return field;
    }
    void tap() { harness::tap(*h, kAnywhere); }
    // Can be negative once the arrow has turned back past 0, so comparisons with a quarter's edges
    // first fold it into 0 to 359.
    int angle() const { return static_cast<int>(field->getArrow()->getRotation()); }
};

TEST_F(WheelTest, TheWheelWaitsAndTheFirstTapOnlySetsTheArrowTurning) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "MATCH THE ARROW\nWITH THE CORRECT COLOR");
    ASSERT_NE(field->getArrow(), nullptr);
    EXPECT_GE(field->getTarget(), 1) << "never the quarter it points at first";
    EXPECT_LE(field->getTarget(), 3);
    tap();  // too soon after the start
    EXPECT_FALSE(field->isPlaying());
    EXPECT_TRUE(h->tipVisible());

    h->runSeconds(WheelGameContainer::kReadyDelay);
    tap();
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_FALSE(field->isGameOver()) << "the first tap is never a miss";
    EXPECT_EQ(h->score(), 0) << "nor a point";
    EXPECT_TRUE(field->isTurningBack());
    h->step(4);  // the busy spell
    const int a0 = angle();
    h->step(10);
    EXPECT_EQ(angle() - a0, -2 * 10) << "120 degrees a second, towards smaller angles after one tap";
}

TEST_F(WheelTest, ATapCountsForTheQuarterItsAngleLiesIn) {
    struct Case {
        int target, angle;
        bool scores;
    };
    // Negative angles fold by a full turn: -45 is 315 in quarter 0, -46 is 314 in quarter 3, and
    // -300 is 60 in quarter 1.
    const Case cases[] = {
        {1, 45, true},  {0, 44, true},   {1, 44, false},  // 45 belongs to quarter 1
        {0, 315, true}, {3, 315, false}, {3, 314, true},  // 315 to quarter 0
        {2, 135, true}, {1, 134, true},  {2, 224, true},  {3, 225, true},
        {0, -45, true}, {3, -46, true},  {1, -300, true},  // turned back below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + " at " + std::to_string(c.angle));
        ASSERT_NE(startTurning(), nullptr);
        field->setTarget(c.target);
        field->setArrowAngle(c.angle);
        const bool back = field->isTurningBack();
        tap();
        EXPECT_EQ(field->isGameOver(), !c.scores);
        EXPECT_EQ(h->score(), c.scores ? 1 : 0);
        if (c.scores) {
            EXPECT_NE(field->getTarget(), c.target) << "a new target of another colour";
            EXPECT_NE(field->isTurningBack(), back) << "the arrow reverses";
        }
    }
}

TEST_F(WheelTest, ASecondTapWithinTheBusySpellIsRefused) {
    ASSERT_NE(startTurning(), nullptr);
    field->setTarget(2);
    field->setArrowAngle(180);
    h->touchBegin(kAnywhere);
    h->step();
    h->touchEnd(kAnywhere);
    // This is already the new target, which differs from 2, while the arrow still rests in quarter
    // 2. A second tap that was judged would be a miss, so a live game shows that it was refused.
    const int target = field->getTarget();
    h->touchBegin(kAnywhere, 1);  // the very next frame, 1/60 s later
    h->step();
    EXPECT_EQ(h->score(), 1);
    EXPECT_EQ(field->getTarget(), target);
    EXPECT_FALSE(field->isGameOver()) << "refused, not judged";
}

TEST_F(WheelTest, SweepingThroughTheTargetEndsTheGameOnce) {
    for (int target : {0, 1, 2, 3}) {
        SCOPED_TRACE(target);
        ASSERT_NE(start(harness::Hosting::Scene), nullptr);
        h->runSeconds(WheelGameContainer::kReadyDelay + 0.02f);
        tap();  // turning back: towards smaller angles
        field->setTarget(target);
        int frames = 0;
        while (!field->isGameOver() && frames < 60 * 4) h->step(), ++frames;
        ASSERT_TRUE(field->isGameOver());
        const int a = (angle() + 360) % 360;
        if (target == 0) {
            EXPECT_TRUE(a > 45 && a < 315) << a;
        } else {
            EXPECT_LT(a, 90 * target - 45);
        }
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
        tap();
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
        ASSERT_EQ(h->host().count("postScore"), 1);
        EXPECT_EQ(h->host().last("postScore")->text(0), "com.qmv.games.pathlumen.wheelmode.highscores");
    }
}

TEST_F(WheelTest, TheRunEndsInTheFrameTheArrowPassesTheFarEdgeOfItsTargetEitherWay) {
    struct Case {
        int target;
        bool back;
        int from;       // a little before the target, in the direction of travel
        int low, high;  // where the arrow stands in the frame that ends the run
    };
    // Each start lies 20 degrees before the near edge. At 2 degrees a frame, target 1 from 155
    // going back comes to stand on 45, which does not yet end the run; the next frame gives 43.
    // Going forward, target 0 from 295 reaches 405, that is 45, and ends at 47.
    const Case cases[] = {
        {0, true, 65, 313, 314},   {1, true, 155, 43, 44},    {2, true, 245, 133, 134},
        {3, true, 335, 223, 224},  {0, false, 295, 46, 47},   {1, false, 25, 136, 137},
        {2, false, 115, 226, 227}, {3, false, 205, 316, 317},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << (c.back ? " turning back" : " forward"));
        ASSERT_NE(startTurning(), nullptr);
        if (!c.back) {  // a correct tap turns it forward again
            field->setTarget(WheelGameContainer::getWheelIndex((angle() + 360) % 360));
            tap();
            h->step(3);
        }
        ASSERT_EQ(field->isTurningBack(), c.back);
        field->setTarget(c.target);
        // Drops any record that the target was already entered, so that what counts is the
        // crossing that starts at the angle set next.
        field->forgetTargetEntered();
        field->setArrowAngle(c.from);
        for (int i = 0; i < 4 * 60 && !field->isGameOver(); ++i) h->step();
        ASSERT_TRUE(field->isGameOver());
        const int a = (angle() + 360) % 360;
        EXPECT_GE(a, c.low);
        EXPECT_LE(a, c.high);
    }
    // Standing on the near edge is not yet inside: turning back from 47 past 45, quarter 1 is never
    // entered, so the arrow goes on round.
    ASSERT_NE(startTurning(), nullptr);
    field->setTarget(1);
    field->forgetTargetEntered();
    // Two degrees a frame take the arrow from 47 to 45 and then 43, so no frame finds it strictly
    // inside, although a tap at 45 counts for quarter 1.
    field->setArrowAngle(47);
    h->step(10);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(WheelTest, EachCorrectTapSpeedsTheArrowUp) {
    ASSERT_NE(startTurning(), nullptr);
    // 224 units give 120 + 0.24 * 224 = 173.76 degrees a second. The point from the tap adds 32
    // units and makes 181.44, so the whole-degree step rises from 2 to 3.
    field->setScoreDistance(7 * 32);  // 2.9 degrees a frame: 2 once cut to whole degrees
    field->setTarget(2);
    field->setArrowAngle(180);
    tap();  // the eighth point: 3.02 degrees a frame
    ASSERT_EQ(h->score(), 1);
    ASSERT_FALSE(field->isTurningBack());
    h->step(3);
    const int a0 = angle();
    h->step();
    EXPECT_EQ(angle() - a0, 3);
}

TEST_F(WheelTest, TheArrowSpeedsUpWithTheScoreTo600) {
    struct Case {
        int points;
        float speed;
    };
    // The speed is 120 plus 0.24 for each unit of distance, and a point is 32 units. Ten points
    // are 320 units, hence 196.8; 63 points would give 603.84 and are held at 600.
    for (const Case& c : {Case{0, 120}, Case{10, 196.8f}, Case{62, 596.16f}, Case{63, 600}, Case{500, 600}})
        EXPECT_NEAR(WheelGameContainer::speedForScore(32.0f * c.points), c.speed, 0.01f) << c.points;
}

// Frames from now until a tap (one offered every frame) is taken: it hides the prompt.
int framesUntilATapIsTaken(harness::ModeHarness& h) {
    // Needs the prompt to be showing, or it returns 1 whatever the tap did. Each touch is lifted
    // before the next frame, so a new one is offered every time; -1 means none was taken in 120
    // frames.
    for (int f = 1; f <= 120; ++f) {
        h.touchBegin(kAnywhere);
        h.step();
        h.touchEnd(kAnywhere);
        if (!h.tipVisible()) return f;
    }
    return -1;
}

TEST_F(WheelTest, TapsAreTakenFromAThirdOfASecondAfterTheStartAndEveryRetryWhichResetsTheWheel) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(framesUntilATapIsTaken(*h), 19) << "ready after 0.3 s (frame 18); input comes first in a frame";
    h->step(3);
    field->setTarget(2);
    field->setArrowAngle(30);
    tap();
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    EXPECT_EQ(h->tipText(), "MATCH THE ARROW\nWITH THE CORRECT COLOR");
    EXPECT_EQ(angle(), 0);
    EXPECT_GE(field->getTarget(), 1);
    EXPECT_FLOAT_EQ(field->getScoreDistance(), 0);
    EXPECT_FALSE(field->isTurningBack());
    EXPECT_EQ(framesUntilATapIsTaken(*h), 19) << "ready after 0.3 s (frame 18); input comes first in a frame";
    EXPECT_FALSE(field->isGameOver()) << "the first tap after a retry only starts the arrow again";
    EXPECT_TRUE(field->isTurningBack());
    const int a0 = angle();
    h->step(2);
    EXPECT_EQ(angle(), a0) << "still for 0.05 s after a tap";
    h->step();
    EXPECT_EQ(angle(), a0 - 2) << "then 2 degrees a frame";
}

}  // namespace
