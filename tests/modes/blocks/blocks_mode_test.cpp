// SPDX-License-Identifier: MIT
// 2BLOCKS played through the mode harness: two balls, one per half, each leaping on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/BlocksGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;
using Side = BlocksGameContainer::Side;

// Plays 2BLOCKS through its countdown and checks the two halves separately: the jumps, the filling
// of each lane with blocks, the falling speed, the refills and the end of the run. Side values
// double as indexes, 0 for left and 1 for right, into kHalf and the per-side arrays. Tests that
// need a long undisturbed run go through startPlaying(), which makes the balls untouchable; the
// collision test runs the countdown itself, because its balls must be able to hit.
constexpr int kMode = 15;
// One touch point inside each half, indexed by side.
constexpr Vec2 kHalf[2] = {{160, 600}, {480, 600}};

class BlocksTest : public harness::ModeTest<BlocksGameContainer, kMode> {
  protected:
    // Through the countdown, with balls no block can touch.
    BlocksGameContainer* startPlaying() {
        BlocksGameContainer* f = start();
        if (!f) return nullptr;
        // 3.7 s is 222 frames at 60 a second, the frame on which the countdown test sees play
        // begin; the two extra steps put the test clearly past it.
        h->runSeconds(3.7f);
        h->step(2);
        harness::ghostBalls(f);
        // Null stands for a failed start and for a countdown that did not end, so a caller's one
        // null check covers both.
        return f->isPlaying() ? f : nullptr;
    }
    float x(int side) { return h->playfield<BlocksGameContainer>()->ballOf(side)->getPositionX(); }
};

TEST_F(BlocksTest, BothBallsLeapAtOnceAndEachIgnoresTapsWhileInTheAir) {
    BlocksGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(x(Side::kLeft), 285);
    EXPECT_FLOAT_EQ(x(Side::kRight), 355);
    // Two fingers, one on each half, in one frame.
    h->touchBegin(kHalf[0], 0);
    h->touchBegin(kHalf[1], 1);
    h->step();
    h->touchEnd(kHalf[0], 0);
    h->touchEnd(kHalf[1], 1);
    EXPECT_TRUE(f->isJumping(Side::kLeft));
    EXPECT_TRUE(f->isJumping(Side::kRight));
    // With the step above this makes 12 frames, or 0.2 s. Each ball is then 160 points out from
    // its place, the left one at 125 and the right one at 515.
    h->step(11);  // 0.2 s out
    EXPECT_NEAR(x(Side::kLeft), 285 - 160, 1);
    EXPECT_NEAR(x(Side::kRight), 355 + 160, 1);

    harness::tap(*h, kHalf[0]);  // claimed and spent: the left jump goes on as it was
    // At least 27 frames have passed since the jump began, still short of 0.5 s. The three after
    // these bring it to 30 or more, so a jump restarted by the tap would still be running then.
    h->step(15);
    EXPECT_TRUE(f->isJumping(Side::kLeft));
    h->step(3);  // 0.5 s in all
    for (int side : {Side::kLeft, Side::kRight}) EXPECT_FALSE(f->isJumping(side));
    EXPECT_FLOAT_EQ(x(Side::kLeft), 285) << "back at its place when the jump ends";
    EXPECT_FLOAT_EQ(x(Side::kRight), 355);

    harness::tap(*h, kHalf[1]);
    EXPECT_TRUE(f->isJumping(Side::kRight));
    EXPECT_FALSE(f->isJumping(Side::kLeft)) << "a tap moves only its own half's ball";
}

TEST_F(BlocksTest, EachSideIsFilledOnItsOwnInItsBallsLane) {
    BlocksGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    for (int side : {Side::kLeft, Side::kRight}) {
        SCOPED_TRACE(side == Side::kLeft ? "left" : "right");
        std::vector<GamePhysicsCCSprite*> blocks;
        for (GamePhysicsCCSprite* s : harness::lowestFirst(harness::obstacles(f)))
            if (s->getPositionX() == (side == Side::kLeft ? 295 : 345)) blocks.push_back(s);
        // Three blocks give at least two gaps to measure.
        ASSERT_GE(blocks.size(), 3u);
        const float half = blocks[0]->getContentSize().height / 2;
        // Taking off half the height turns the centre into the lower edge, which starts somewhere
        // from 600 up to 800.
        EXPECT_GE(blocks[0]->getPositionY(), 600 + half);
        EXPECT_LT(blocks[0]->getPositionY(), 800 + half);
        for (size_t i = 1; i < blocks.size(); ++i) {
            const float gap = blocks[i]->getPositionY() - blocks[i - 1]->getPositionY();
            // Positions are centres, so one full block height comes off the difference: the open
            // space between neighbours is 250 to 500 points.
            EXPECT_GE(gap, 250 + 2 * half);
            EXPECT_LT(gap, 500 + 2 * half);
        }
        // 2272 is twice 1136, so each lane is filled two screen heights up before play starts.
        EXPECT_GE(f->newestBlock(side)->getPositionY(), 2272);
    }
}

TEST_F(BlocksTest, ThePromptHoldsTwoStepsThenTwoOneGoEightTenthsApartAndPlayHalfASecondLater) {
    BlocksGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h->tipText(), "LEFT TAP  RIGHT TAP\nTO JUMP  TO JUMP");
    const harness::CountdownFrames first = harness::watchCountdown(*h, 260);
    // The prompt stays for 96 frames (1.6 s), two steps of 48. The next two steps come 48 frames
    // apart, and play follows 30 frames after the last, at 222.
    EXPECT_EQ(first.two, 96);
    EXPECT_EQ(first.one, 144);
    EXPECT_EQ(first.go, 192);
    EXPECT_EQ(first.playing, 222);
    EXPECT_EQ(first.hidden, 222);
    // Ends the run directly, without a collision, to show that a retry goes through the same full
    // countdown.
    f->showGameOver(f->getBall());
    h->step(90);
    h->retry();
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 260);
    EXPECT_EQ(retry.two, 96);
    EXPECT_EQ(retry.go, 192);
    EXPECT_EQ(retry.playing, 222);
}

TEST_F(BlocksTest, TheBlocksComeDownAt300PointsASecondGaining0012PerPointUpTo900) {
    struct Case {
        float distance, perSecond;
    } cases[] = {{0, 300}, {10000, 420}, {25000, 600}, {50000, 900}, {120000, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        BlocksGameContainer* f = startPlaying();
        ASSERT_NE(f, nullptr);
        f->setDistance(c.distance);
        GamePhysicsCCSprite* block = f->newestBlock(Side::kLeft);
        const float y = block->getPositionY();
        h->step();
        EXPECT_NEAR((y - block->getPositionY()) * 60, c.perSecond, 0.05f);
    }
}

TEST_F(BlocksTest, EachSideGetsItsNextBlockWhenItsNewestComesUnder1136AndBlocksGoBelowTheirHeight) {
    BlocksGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    // Far beyond the 50000 at which the speed tops out, so every frame moves the blocks by the
    // same 900 / 60 points.
    f->setDistance(1e6f);  // 15 points a frame
    int refills[2] = {0, 0};
    // Held here, so it can still be read once the playfield has dropped it.
    const engine::Ptr<GamePhysicsCCSprite> low(harness::lowestFirst(harness::obstacles(f))[0]);
    int gone = -1;
    for (int i = 0; i < 20 * 60; ++i) {
        // Newest blocks and heights are noted before the step, so a change can be tied to the very
        // frame in which the old newest block passed 1136.
        GamePhysicsCCSprite* was[2] = {f->newestBlock(Side::kLeft), f->newestBlock(Side::kRight)};
        const float wasY[2] = {was[0]->getPositionY(), was[1]->getPositionY()};
        const float lowY = low->getPositionY();
        h->step();
        // Losing its parent marks the block as dropped. Its height before and after this one step
        // shows that it went on the first frame past the limit, neither early nor late.
        if (gone < 0 && !low->getParent()) {
            gone = i;
            EXPECT_LT(low->getPositionY(), -low->getContentSize().height);
            EXPECT_GE(lowY, -low->getContentSize().height) << "it went as soon as it was its height under";
        }
        for (int side : {Side::kLeft, Side::kRight}) {
            if (f->newestBlock(side) == was[side]) continue;
            ++refills[side];
            EXPECT_GE(wasY[side], 1136);
            EXPECT_LT(was[side]->getPositionY(), 1136);
        }
    }
    EXPECT_GE(gone, 0);
    EXPECT_GE(refills[0], 10);
    EXPECT_GE(refills[1], 10);
}

TEST_F(BlocksTest, AnyBallOnABlockEndsTheRunAndTheDistanceScores) {
    for (int side : {Side::kLeft, Side::kRight}) {
        SCOPED_TRACE(side == Side::kLeft ? "left" : "right");
        BlocksGameContainer* f = start();
        ASSERT_NE(f, nullptr);
        // The countdown is run by hand here: startPlaying() would ghost the balls and no block
        // could end the run.
        h->runSeconds(3.7f);
        h->step(2);
        ASSERT_TRUE(f->isPlaying());
        const int height = h->listener().height;
        h->step(6);
        EXPECT_EQ(h->listener().height - height, 30) << "300 points per second, 5 a frame";
        GamePhysicsCCSprite* block = f->newestBlock(side);
        // Brings the side's newest block down from the top to just above its ball, so the hit
        // comes within two frames whatever gaps were drawn.
        block->setPositionFromSprite(f->ballOf(side)->getPosition() + Vec2(0, 40));
        h->step(2);
        EXPECT_TRUE(f->isGameOver());
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
    }
}

TEST_F(BlocksTest, ARetryInMidAirPutsBothBallsBackOnTheGround) {
    BlocksGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    h->touchBegin(kHalf[0], 0);
    h->touchBegin(kHalf[1], 1);
    h->step(5);
    // Five frames into a jump of half a second both balls are well off their places, so the retry
    // has something to put back.
    f->showGameOver(f->getBall());
    h->touchEnd(kHalf[0], 0);
    h->touchEnd(kHalf[1], 1);
    h->step(90);
    h->retry();
    for (int side : {Side::kLeft, Side::kRight}) EXPECT_FALSE(f->isJumping(side));
    EXPECT_FLOAT_EQ(x(Side::kLeft), 285);
    EXPECT_FLOAT_EQ(x(Side::kRight), 355);
    h->runSeconds(3.7f);
    h->step(2);
    harness::ghostBalls(f);
    harness::tap(*h, kHalf[0]);
    EXPECT_TRUE(f->isJumping(Side::kLeft)) << "the new game takes taps";
}

// The mint style is pale on the white field: the blocks made in play still stand out 3:1.
TEST_F(BlocksTest, InTheMintStyleNewBlocksStandOutFromTheField) {
    BlocksGameContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    // The colour itself must reach the contrast first; after that, comparing each block with it is
    // enough.
    ASSERT_GE(contrastRatio(killer, {255, 255, 255}), kKillerContrast);
    for (int side : {0, 1}) ASSERT_NE(field->createRandomSprite(side), nullptr);
    for (GamePhysicsCCSprite* block : harness::obstacles(field)) EXPECT_EQ(block->getColor(), killer);
}

}  // namespace
