// SPDX-License-Identifier: MIT
// RUSH played through the mode harness: the long prompt and countdown, the three places the fingers pick,
// several fingers at once, and the blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/RushGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 13;
// One point on each side of the middle at x 320, which itself belongs to the right half.
constexpr Vec2 kLeftHalf{100, 700}, kRightHalf{540, 700};

class RushTest : public harness::ModeTest<RushGameContainer, kMode> {
  protected:
    // In play with nothing in the way.
    RushGameContainer* playing() {
        // Play begins 318 frames after the start, which is 5.3 s, so 5.35 s ends just inside it. A
        // null field is handed on for the caller's ASSERT to report.
        RushGameContainer* field = playAfter(5.35f);
        if (field) harness::clearObstacles(field);
        return field;
    }
    // The frame (from now) at which the tip showed each text.
    std::map<std::string, int> watchTips(int frames) {
        std::map<std::string, int> at;
        // Calls recorded before the watch, such as the one for the prompt already showing, are
        // skipped.
        size_t seen = h->listener().calls.size();
        for (int f = 1; f <= frames; ++f) {
            h->step();
            // One step may report several tips, so the log is read up to its end after each.
            for (; seen < h->listener().calls.size(); ++seen) {
                const auto& call = h->listener().calls[seen];
                // Only the first showing of a text is kept, and likewise the first hiding, under
                // the key "hidden".
                if (call.name == "onVisibleTip" && call.visible && !at.count(call.text)) at[call.text] = f;
                if (call.name == "onVisibleTip" && !call.visible && !at.count("hidden")) at["hidden"] = f;
            }
        }
        return at;
    }
};

TEST_F(RushTest, ThePromptStaysTwoStepsThenTheCountdownAndTouchesBeforePlayAreNotCounted) {
    RushGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "PRESS AND HOLD LEFT OR RIGHT\n TO MOVE THE BALL");
    h->touchBegin(kLeftHalf, 1);
    // Indexing this map with a text that was not shown gives 0, so a missing tip fails the
    // comparisons below instead of going unnoticed.
    auto at = watchTips(330);
    // Steps of 1.2 s are 72 frames: two of them for the prompt, 216 and 288 after three and four,
    // then 30 frames until the tip hides.
    EXPECT_EQ(at["2"], 144);  // 2.4 s
    EXPECT_EQ(at["1"], 216);
    EXPECT_EQ(at["GO!"], 288);
    EXPECT_EQ(at["hidden"], 318);  // 0.5 s after "GO!"
    EXPECT_TRUE(field->isPlaying());
    // The finger is still down at this point, so zero shows that a touch begun before play is not
    // taken over when play starts.
    EXPECT_EQ(field->heldFingers(), 0) << "the finger put down in the countdown is not counted";
    EXPECT_FLOAT_EQ(ballX(), 320);
    h->touchEnd(kLeftHalf, 1);
    h->step();

    // A retry counts in 0.8 s steps, the prompt again two of them.
    for (int i = 0; i < 600 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    // The watch starts afresh at the retry. 0.8 s is 48 frames: 96 after two steps, 192 after
    // four, and again 30 more until the tip hides.
    at = watchTips(230);
    EXPECT_EQ(at["2"], 96);
    EXPECT_EQ(at["GO!"], 192);
    EXPECT_EQ(at["hidden"], 222);
}

// What the ball does as fingers go down and up: each step, then the place it stands at after 0.1 s.
struct FingerStep {
    bool down;
    int finger;
    Vec2 at;
    // Where the ball is expected to stand after this step, with the fingers of the earlier steps
    // still counting.
    float ballX;
};
struct FingerCase {
    const char* name;
    std::vector<FingerStep> steps;
};

// Of the first two fingers the later one sets the place, 165 or 475. Lifting one while another is
// down moves nothing, not even back to the side still held: after left, right, and right lifted,
// the ball stays at 475. It goes back to 320 when the last finger is up, whichever that is.
TEST_F(RushTest, FingersPickThePlacesAndOnlyTheLastLiftReturnsTheBall) {
    const FingerCase cases[] = {
        {"hold left, add right, lift right, lift left",
         {{true, 0, kLeftHalf, 165},
          {true, 1, kRightHalf, 475},
          {false, 1, kRightHalf, 475},
          {false, 0, kLeftHalf, 320}}},
        {"hold left, add right, lift left, lift right",
         {{true, 0, kLeftHalf, 165},
          {true, 1, kRightHalf, 475},
          {false, 0, kLeftHalf, 475},
          {false, 1, kRightHalf, 320}}},
        {"the exact middle counts as right", {{true, 0, {320, 500}, 475}, {false, 0, {320, 500}, 320}}},
        {"a third finger steers nothing and its lift returns nothing",
         {{true, 0, kLeftHalf, 165},
          {true, 1, kRightHalf, 475},
          {true, 2, kLeftHalf, 475},
          {false, 2, kLeftHalf, 475},
          {false, 0, kLeftHalf, 475},
          {false, 1, kRightHalf, 320}}},
        {"the third finger lifted last returns the ball",
         {{true, 0, kLeftHalf, 165},
          {true, 1, kRightHalf, 475},
          {true, 2, kLeftHalf, 475},
          {false, 0, kLeftHalf, 475},
          {false, 1, kRightHalf, 475},
          {false, 2, kLeftHalf, 320}}},
    };
    for (const FingerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new game, so no finger count or ball position carries over from the one
        // before.
        RushGameContainer* field = playing();
        ASSERT_NE(field, nullptr);
        for (const FingerStep& s : c.steps) {
            if (s.down)
                h->touchBegin(s.at, s.finger);
            else
                h->touchEnd(s.at, s.finger);
            // 0.1 s is 6 frames; the seventh is a margin so that the ball has arrived.
            h->step(7);
            EXPECT_FLOAT_EQ(ballX(), s.ballX) << (s.down ? "down " : "up ") << s.finger;
        }
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(RushTest, AFingerHeldThroughARetryIsForgottenSoTheNextLiftStillReturnsTheBall) {
    RushGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // Not playing(), which clears the blocks: here one has to hit the ball to end the game with
    // the finger still down.
    h->runSeconds(5.35f);
    h->touchBegin(kLeftHalf, 0);
    for (int i = 0; i < 600 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    h->step(60);  // the game over dialog is up
    h->retry();
    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    harness::clearObstacles(field);
    // Lifts a finger the new game has not seen go down. If it were counted, or the old touch
    // remembered, the count would be off and the lift of finger 1 below might not bring the ball
    // back.
    h->touchEnd(kLeftHalf, 0);  // the old finger
    h->step();
    h->touchBegin(kRightHalf, 1);
    h->step(7);
    EXPECT_FLOAT_EQ(ballX(), 475);
    h->touchEnd(kRightHalf, 1);
    h->step(7);
    EXPECT_FLOAT_EQ(ballX(), 320);
}

TEST_F(RushTest, TwoBlocksInARowAreNeverOfOnePatternAndStandWhereTheirPatternSays) {
    RushGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // The x positions allowed for each picture. They are compared exactly, and at() throws on a
    // frame name not listed here, which fails the test.
    const std::map<std::string, std::vector<float>> places = {
        {"rush_1.png", {164, 320, 476}}, {"rush_2.png", {239, 401}}, {"rush_3.png", {164, 320, 476}},
        {"rush_4.png", {401}},           {"rush_5.png", {239}},      {"rush_6.png", {320}}};
    int last = field->getPattern();
    for (int i = 0; i < 200; ++i) {
        GamePhysicsCCSprite* block = field->createRandomSprite();
        ASSERT_NE(block, nullptr);
        EXPECT_NE(field->getPattern(), last);
        // How far the pattern moved on, around a ring of six: from 5 to 1 gives (1 - 5 + 6) % 6 =
        // 2.
        const int step = (field->getPattern() - last + 6) % 6;
        // The first block is held only to differing from the pattern before it; from the second on
        // the pattern must move by one or two.
        if (i > 0) {
            EXPECT_TRUE(step == 1 || step == 2) << step;
        }
        last = field->getPattern();
        const auto& xs = places.at(block->getFrameName());
        EXPECT_NE(std::find(xs.begin(), xs.end(), block->getPositionX()), xs.end())
            << block->getFrameName() << " at " << block->getPositionX();
    }
}

TEST_F(RushTest, BlocksStandFrom800Up200To299ApartBuiltAheadTo2272) {
    RushGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // Sorted from the bottom up, so that neighbours in the list are neighbours on the field and
    // the last one is the highest.
    const auto blocks = harness::lowestFirst(harness::obstacles(field));
    ASSERT_GE(blocks.size(), 3u);
    const auto half = [](GamePhysicsCCSprite* b) { return b->getContentSize().height / 2; };
    EXPECT_FLOAT_EQ(blocks[0]->getPositionY() - half(blocks[0]), 800) << "its lower edge";
    for (size_t i = 1; i < blocks.size(); ++i) {
        // Positions are centres, so half a height is taken off the upper block and added to the
        // lower one to measure from edge to edge.
        const float gap = (blocks[i]->getPositionY() - half(blocks[i])) -
                          (blocks[i - 1]->getPositionY() + half(blocks[i - 1]));
        EXPECT_GE(gap, 200);
        EXPECT_LT(gap, 300);
    }
    // Together these two say where building stops: at the first block whose centre reaches 2272,
    // with none added after it.
    EXPECT_GE(blocks.back()->getPositionY(), 2272);
    EXPECT_LT(blocks[blocks.size() - 2]->getPositionY(), 2272);

    // From here the refill is watched in play, with the ball ghosted so that passing blocks do not
    // end the game.
    h->runSeconds(5.35f);
    ASSERT_TRUE(field->isPlaying());
    // One comes in on the frame the newest has come below 1136, not before.
    EXPECT_GT(
        harness::refillsAt(
            *h, 1136, 240, [&] { return field->newestObstacle(); }, [&] { harness::ghostBalls(field); }),
        2);
}

TEST_F(RushTest, EveryFrameOfPlayScoresTheStepRunTruncated) {
    RushGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->runSeconds(5.35f);
    ASSERT_TRUE(field->isPlaying());
    harness::clearObstacles(field);
    // Drops the reports made so far, so that the list holds exactly the three steps that follow.
    h->listener().clear();
    h->step(3);
    EXPECT_EQ(h->listener().heights(), (std::vector<int>{10, 10, 10})) << "600 points per second";
    // Jumps ahead instead of playing that far: at 20000 the speed is 960, and 960 / 60 makes 16
    // for a frame.
    field->setDistance(20000);
    h->step();
    EXPECT_EQ(h->listener().heights().back(), 16) << "960 points per second";
}

TEST_F(RushTest, TheSpeedRunsFrom600To1200) {
    const struct {
        float distance, speed;
    } cases[] = {{0, 600}, {20000, 960}, {33333, 1200}, {33334, 1200}, {1e6f, 1200}};
    // The speed grows by 0.018 per point of distance: 600 + 20000 * 0.018 = 960. The rise of 600
    // is complete just after 33333, and from there the speed stays at 1200.
    for (const auto& c : cases)
        EXPECT_NEAR(RushGameContainer::kSpeed.at(c.distance), c.speed, 0.1f) << c.distance;
}

}  // namespace
