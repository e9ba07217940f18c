// SPDX-License-Identifier: MIT
// DASH played through the mode harness: the ball sinks with the track, a held finger lifts it by a
// growing amount, the ceiling, sinking out of the screen, touches outside play, the countdown of a retry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/audio.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "lines/LineBase.h"
#include "modes/DashGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// These tests run a real DashGameContainer frame by frame through the harness, then compare its
// state and the calls its listener received with worked-out numbers. A test begins either in the
// countdown, with start(), or in play, with startPlaying(). The numbers rest on 60 frames a
// second: a speed of 240 is 4 points a frame, and a wait of 0.8 s is 48 frames. Touches take a
// step before their effect is read, and a position is sampled before the step it is compared with.
constexpr int kMode = 7;
constexpr Vec2 kFinger{320, 700};

class DashTest : public harness::ModeTest<DashGameContainer, kMode> {
  protected:
    // Playing at the starting speed; the ball meets nothing, so only sinking out can end the game.
    DashGameContainer* startPlaying() {
        // Three countdown steps of 1 s and 0.8 s after "GO!" make 3.8 s; the extra frame is the
        // first that scrolls.
        DashGameContainer* field = playAfter(3.8f + harness::kFrame);
        if (!field) return nullptr;
        harness::ghostBalls(field);
        // Speed depends on the distance, so zero brings back exactly 240 after the frame already
        // scrolled.
        field->setDistance(0);
        return field;
    }
};

TEST_F(DashTest, UntouchedTheBallSinksWithTheTrackAndIsLostBelowTheScreen) {
    DashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    const float y0 = ballY();
    h->step();
    EXPECT_NEAR(y0 - ballY(), 4, 0.001f) << "the step of the track at 240 points per second";
    // From about 296 down to -50 at 4 points a frame takes some 87 frames; the bound of 200 stops
    // the loop if the ball is never lost.
    int frames = 1;
    while (!field->isGameOver() && frames < 200) h->step(), ++frames;
    ASSERT_TRUE(field->isGameOver());
    EXPECT_LT(ballY(), -50);
    EXPECT_GT(ballY(), -55) << "lost in the first frame below -50";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(field->getBall()->getPositionX(), 320);
}

TEST_F(DashTest, AHeldFingerLiftsByTwiceTheStepAndAGrowingBoostThatALiftResets) {
    DashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Leaves a known last request, so the jump sound found below must come from this touch.
    engine::Audio::getInstance().playEffect("marker");
    h->touchBegin(kFinger);
    float y = ballY();
    h->step();
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/jump.mp3");
    // The net rise is 10 points plus the boost, which grows by 0.1 a frame. The loop checks the
    // step already made, then makes the next one.
    for (float lift : {10.1f, 10.2f, 10.3f}) {
        EXPECT_NEAR(ballY() - y, lift, 1e-3f);
        y = ballY();
        h->step();
    }
    h->touchEnd(kFinger);
    h->step();
    EXPECT_FALSE(field->isPressing());
    EXPECT_FLOAT_EQ(field->getBoost(), 0);
    h->touchBegin(kFinger);
    y = ballY();
    h->step();
    EXPECT_NEAR(ballY() - y, 10.1f, 1e-3f) << "a new press starts from no boost";

    // The score is the distance scrolled, not the height gained.
    for (int d : h->listener().heights()) EXPECT_EQ(d, 4);
}

TEST_F(DashTest, AboveTheTopTheBallSinksPressedOrNotWhileTheBoostGoesOnGrowing) {
    DashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Ten points above the top edge of 1136 leaves room for three sinking steps: 1142, 1138, 1134.
    field->getBall()->setPositionFromSprite({320, 1146});
    h->touchBegin(kFinger);
    h->step();
    const float boost = field->getBoost();
    float y = ballY();
    h->step();
    EXPECT_NEAR(y - ballY(), 4, 0.001f);
    EXPECT_NEAR(field->getBoost(), boost + 0.1f, 1e-4f);
    h->step();  // down to 1134: at 1136 and below it rises again
    y = ballY();
    EXPECT_LE(y, 1136);
    h->step();
    EXPECT_NEAR(ballY() - y, 10 + field->getBoost(), 1e-3f);
}

TEST_F(DashTest, TouchesInTheCountdownAndAfterTheEndAreNotClaimed) {
    DashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TOUCH TO SPEED");
    engine::Audio::getInstance().playEffect("marker");
    h->touchBegin(kFinger);
    h->step(100);
    EXPECT_FALSE(field->isPressing());
    h->touchEnd(kFinger);
    // 100 + 140 frames pass the start of play at frame 228, and the ball has sunk only about 50
    // points by then, so the game is still on.
    h->step(140);  // 4 s: past the countdown
    ASSERT_TRUE(field->isPlaying());
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:marker") << "no jump sound";
    EXPECT_FALSE(field->isPressing());

    while (!field->isGameOver()) h->step();
    h->touchBegin(kFinger);
    h->step();
    EXPECT_FALSE(field->isPressing());
    h->touchEnd(kFinger);
    h->step(60);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(DashTest, ARetryCountsDownFasterAndPutsTheBallBackOnItsLine) {
    DashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->runSeconds(3.85f);
    while (!field->isGameOver()) h->step();
    h->retry();
    // Drops the first game's calls, so the first onUpdateHeight counted below belongs to the
    // retry.
    h->listener().clear();
    EXPECT_FLOAT_EQ(ballY(), 300);
    int firstScroll = -1;
    for (int f = 1; f <= 200 && firstScroll < 0; ++f) {
        h->step();
        if (h->listener().count("onUpdateHeight") > 0) firstScroll = f;
    }
    // 3 x 48 + 48 = 192 frames bring play, and the track first moves one frame later.
    EXPECT_EQ(firstScroll, 193) << "3 steps of 0.8 s, then 0.8 s after \"GO!\"";
}

TEST_F(DashTest, TheTrackDrawsOnlyKindsThatMove) {
    DashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    std::map<int, int> seen;  // kind -> count
    for (int i = 0; i < 270; ++i) {
        h->clock().advanceSeconds(0.0013 * (i % 7 + 1));
        // Two segments are made a round: the first only gives the upper edge from which the second
        // one's distance is measured.
        auto* before = dynamic_cast<LineBase*>(field->createRandomLine());
        ASSERT_NE(before, nullptr);
        const float top = before->getPostionY() + before->getContentHeight();
        LineBase* line = field->createRandomLine();
        ASSERT_NE(line, nullptr);
        ++seen[line->getType()];
        EXPECT_GE(line->getAnchor().y - top, 200);
        EXPECT_LE(line->getAnchor().y - top, 349);
    }
    std::set<int> kinds;
    for (const auto& [kind, n] : seen) kinds.insert(kind);
    EXPECT_EQ(kinds, (std::set<int>{96, 97, 98, 99, 100, 101}));
    // Four in nine of 270 draws is about 120 gears; the other five kinds share about 150, near 30
    // each if evenly. Asking for more than double leaves room for chance, yet six equally likely
    // kinds, near 45 each, would fail.
    for (int kind : {96, 97, 98, 99, 101})
        EXPECT_GT(seen[100], 2 * seen[kind]) << "the gears come 4 times in 9";
    const struct {
        float distance, speed;
    } cases[] = {{0, 240}, {25000, 420}, {49999, 599.9993f}, {50001, 600}, {1e6f, 600}};
    // The speed grows by 0.0072 per point of distance: 25000 gives 240 + 180 = 420, and the limit
    // of 600 is reached at 50000.
    for (const auto& c : cases) {
        field->setDistance(c.distance);
        EXPECT_NEAR(field->currentSpeed(), c.speed, 0.01f) << "distance " << c.distance;
    }
}

TEST_F(DashTest, DuringPlayTheNextSegmentComesWhenTheNewestDropsBelowTheTopOfTheScreen) {
    DashGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Looks the obstacles up afresh at each call, so a newly built segment becomes the top one.
    // The top only sinks otherwise, which is why a rise below means a segment was added.
    auto top = [&] { return harness::lowestFirst(harness::obstacles(field)).back()->getPositionY(); };
    EXPECT_GE(top(), 2272) << "the layout builds two screens ahead";
    int built = 0;
    for (int f = 0; f < 60 * 30 && built < 3; ++f) {
        field->getBall()->setPositionFromSprite({320, 300});  // kept afloat
        const float before = top();
        h->step();
        if (top() <= before) continue;
        ++built;
        SCOPED_TRACE("segment " + std::to_string(built));
        const float newest = before - 4;  // where the old top segment stands now
        EXPECT_LT(newest, 1136);
        EXPECT_GE(before, 1136) << "built in the first frame below 1136, not earlier";
        EXPECT_GE(top() - newest, 200) << "200 to 349 points of room above the newest one's extent";
    }
    EXPECT_EQ(built, 3);
}

TEST_F(DashTest, TheFirstCountdownTakesOneSecondAStep) {
    DashGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const harness::CountdownFrames first = harness::watchCountdown(*h, 240);
    EXPECT_EQ(first.two, 60);
    EXPECT_EQ(first.one, 120);
    EXPECT_EQ(first.go, 180);
    // "GO!" at 180 and 48 frames more give play at 228; the first scroll follows in the next
    // frame.
    EXPECT_EQ(first.firstScroll, 229) << "0.8 s after \"GO!\"";
}

}  // namespace
