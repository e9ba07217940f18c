// SPDX-License-Identifier: MIT
// RUN played through the mode harness: the block on the ground, taps that reverse it, drops at six places.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/RunGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Goes both into the fixture's template and into findModePlay in the retry test, so the field
// under test and the play that makes it miss stay of one mode.
constexpr int kMode = 22;

// The harness `h` and the ways to start a field come from the base fixture. blockX() reads the
// sprite afresh on each call, so a test that wants to see movement keeps an earlier value and
// compares.
class RunTest : public harness::ModeTest<RunGameContainer, kMode> {
  protected:
    RunGameContainer* startPlaying() { return playWhenReady(); }
    // A tap reverses the current direction and does not pick one, so a test that needs a certain
    // direction has to look at isRunningLeft() first.
    void tap() { harness::tap(*h, {320, 700}); }
    float blockX() { return h->container()->getBall()->getPositionX(); }
};

TEST_F(RunTest, TheBlockWaitsOnTheGroundThenRunsRightAndEachTapReversesIt) {
    RunGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO CHANGE DIRECTION");
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(320, 320));
    EXPECT_EQ(field->freePlaceCount(), 6u);
    EXPECT_TRUE(field->drops().empty()) << "no drop before play";
    field->setGameColor({10, 200, 30});
    EXPECT_EQ(field->getGround()->getColor().g, 200) << "a style change recolours the ground";

    int frame = 0;
    const harness::CountdownFrames first = harness::watchCountdown(*h, 260, [&] {
        if (++frame % 2)
            h->touchBegin({320, 700});
        else
            h->touchEnd({320, 700});
    });
    // At 60 frames a second the steps last 1 s: 120 frames of prompt, "1" at 180, "GO!" at 240,
    // then 12 frames more until play.
    EXPECT_EQ(first.two, 120) << "the prompt stays two steps";
    EXPECT_EQ(first.one, 180);
    EXPECT_EQ(first.go, 240);
    EXPECT_EQ(first.playing, 252) << "0.2 s after GO!";
    EXPECT_EQ(first.hidden, 252);
    // Lifts a finger that the alternating touches may have left down, and gives the field a frame
    // to react before the direction is read.
    h->touchEnd({320, 700});
    h->step();
    EXPECT_FALSE(field->isRunningLeft()) << "taps during the countdown are refused";

    h->step(10);
    EXPECT_GT(blockX(), 320) << "to the right first";
    EXPECT_FALSE(field->isRunningLeft());
    const float before = blockX();
    tap();
    h->step(10);
    EXPECT_TRUE(field->isRunningLeft());
    EXPECT_LT(blockX(), before);
}

TEST_F(RunTest, TheEndsTurnTheBlockWhateverTheLastTapSaid) {
    RunGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    harness::ghostBalls(field);
    // Neighbouring values pin the limits: 115 turns the block and 116 does not, 525 turns it and
    // 524 does not. 100 and 540 lie beyond the ends, and at 300 the last tap simply holds.
    struct Case {
        float x;
        bool tapToTheLeft;  // the direction the last tap chose
        bool runsLeftAfter;
    } cases[] = {{115, true, false}, {100, true, false},  {116, true, true}, {525, false, true},
                 {540, false, true}, {524, false, false}, {300, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The middle is far from both ends, so neither can overrule the tap while the direction is
        // being set.
        field->getBall()->setPositionFromSprite({320, 320});
        if (field->isRunningLeft() != c.tapToTheLeft) tap();
        ASSERT_EQ(field->isRunningLeft(), c.tapToTheLeft);
        field->getBall()->setPositionFromSprite({c.x, 320});
        h->step();
        EXPECT_EQ(field->isRunningLeft(), c.runsLeftAfter);
        // The turn comes before the move within one frame: 360 / 60 is 6 points, so a block
        // running left at 115 stands at 121 afterwards, not at 109.
        EXPECT_NEAR(blockX(), c.x + (c.runsLeftAfter ? -6 : 6), 0.01f) << "360 points a second";
    }
}

TEST_F(RunTest, DropsLandAtSixDistinctPlacesAndEachLandingScoresOnceAndIsReplacedAtOnce) {
    RunGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    harness::ghostBalls(field);  // the block lets every drop through
    // The drop is due at 120 frames, and the test brackets that moment: none after 115 frames, one
    // after 121.
    h->step(115);
    EXPECT_TRUE(field->drops().empty()) << "the first drop comes 2 s into play";
    h->step(6);
    ASSERT_EQ(field->drops().size(), 1u);
    EXPECT_GT(field->drops()[0]->getPositionY(), 1000) << "from the top";

    int landings = 0;
    size_t most = 0;
    // Frame at which each drop was first seen. After a step these pointers are only compared or
    // used as keys, not followed, because a landed drop may no longer exist.
    std::map<GamePhysicsCCSprite*, int> born;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        // A copy from before the step, needed to tell which drops the step took away.
        const std::vector<GamePhysicsCCSprite*> before = field->drops();
        for (GamePhysicsCCSprite* d : before) {
            if (d->mKind != 1) born[d] = frame;
            d->mKind = 1;  // seen; a new drop starts at -1
        }
        h->step();
        for (GamePhysicsCCSprite* d : before) {
            const std::vector<GamePhysicsCCSprite*> now = field->drops();
            if (std::find(now.begin(), now.end(), d) != now.end() || !born.count(d)) continue;
            // 770 points down in 2 to 5 s; it lands below 320, 10 points short of the end.
            const int flight = frame - born[d];
            // A drop counts as landed after about 760 of its 770 points. At an even speed that is
            // 120 * 760 / 770, about 118 frames, for the fastest and 300 * 760 / 770, about 296,
            // for the slowest.
            EXPECT_GE(flight, 116) << "2 s at the fastest";
            EXPECT_LE(flight, 297) << "under 5 s at the slowest";
            born.erase(d);
        }
        const std::vector<GamePhysicsCCSprite*> now = field->drops();
        // Survivors are counted by their mark, not by address: a replacement made in the same
        // frame could get the address of the landed drop, but its mKind is still -1. With six
        // before and five marked after, one has landed.
        const int landed =
            static_cast<int>(before.size()) -
            static_cast<int>(std::count_if(now.begin(), now.end(), [](auto* d) { return d->mKind == 1; }));
        landings += landed;
        if (landed) {
            EXPECT_GE(now.size(), before.size()) << "a landed drop is replaced in the same frame";
        }
        // Equal x values collapse in a set, so two drops at one place would make it smaller than
        // the list.
        std::set<float> places;
        for (GamePhysicsCCSprite* d : now) {
            places.insert(d->getPositionX());
            EXPECT_GE(d->getPositionY(), 310);
        }
        EXPECT_EQ(places.size(), now.size()) << "no two drops share a place";
        // A place is either taken by a drop or free, so the two counts add up to six after each
        // frame, also when a landing gives one back and the replacement takes one.
        EXPECT_EQ(now.size() + field->freePlaceCount(), 6u);
        most = std::max(most, now.size());
    }
    // A low floor for 40 s of play, there so that the checks made at each landing cannot pass by
    // not being run.
    EXPECT_GT(landings, 20);
    EXPECT_EQ(most, 6u) << "the field fills up to six";
    EXPECT_EQ(h->score(), landings);
    for (int delta : h->listener().heights()) EXPECT_EQ(delta, 32);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(RunTest, ADropOnTheBlockEndsTheGameOnce) {
    RunGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    GamePhysicsCCSprite* drop = field->createRandomObstacles();
    ASSERT_NE(drop, nullptr);
    // Without its fall the drop hangs 30 points to the right of the block, which runs 6 points a
    // frame; the 12 frames below would carry it up to 72.
    drop->stopAllActions();
    drop->setPosition(blockX() + 30, 350);  // the block runs right into it
    h->step(12);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->score(), 0) << "the drop on the block never lands";
    const float x = blockX();
    tap();
    h->step(30);
    EXPECT_FLOAT_EQ(blockX(), x);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(RunTest, TheFrameTouchesTheBlockHarmlessly) {
    RunGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // With the drops gone, contact with the frame is what could end the game here.
    harness::clearObstacles(field);
    GamePhysicsCCSprite* frame = field->getContainerBg();
    ASSERT_NE(frame, nullptr);
    frame->setPositionX(320 + blockX());  // its left wall runs through the block
    h->step(10);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(RunTest, ARetryPutsTheBlockBackEmptiesTheSkyAndCountsDownAtHalfASecond) {
    RunGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Leaves the block turned and away from the middle, so that the retry has both a direction and
    // a position to put back.
    tap();
    h->step(30);
    harness::findModePlay(kMode)->causeMiss(*h);
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(320, 320));
    EXPECT_FALSE(field->isRunningLeft());
    EXPECT_TRUE(field->drops().empty());
    EXPECT_EQ(field->freePlaceCount(), 6u);
    EXPECT_EQ(h->tipText(), "TAP TO CHANGE DIRECTION");
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 140);
    // Steps of 30 frames this time: two for the prompt, then 90 and 120, with the same 12 frames
    // after "GO!".
    EXPECT_EQ(retry.two, 60);
    EXPECT_EQ(retry.one, 90);
    EXPECT_EQ(retry.go, 120);
    EXPECT_EQ(retry.playing, 132);
    // The watch went on for 140 - 132 = 8 frames of play; 110 more make 118 and the next 4 make
    // 122, on either side of the 120 frames that are 2 s.
    h->step(110);  // 118 frames into play
    EXPECT_TRUE(field->drops().empty()) << "the first drop 2 s into play again";
    h->step(4);
    EXPECT_EQ(field->drops().size(), 1u);
}

TEST_F(RunTest, OnTheMintStyleTheDropsStandOutAndTheGroundKeepsTheStyleColour) {
    ASSERT_NE(start({}, [](harness::ModeHarness& m) { m.storeInt(KEY_CURRENT_STYLE, 1); }), nullptr);
    auto* field = h->playfield<RunGameContainer>();
    GamePhysicsCCSprite* drop = field->createRandomObstacles();  // as play makes them
    ASSERT_NE(drop, nullptr);
    // The drop wears the colour getKillerColor derives from the style's, at least 3:1 against
    // white, while the ground shows the table colour unchanged.
    EXPECT_EQ(drop->getColor(), getKillerColor(getStyleTableColor(1)));
    EXPECT_GE(contrastRatio(drop->getColor(), {255, 255, 255}), 3.0);
    EXPECT_EQ(field->getGround()->getColor(), getStyleTableColor(1));
}

}  // namespace
