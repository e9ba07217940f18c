// SPDX-License-Identifier: MIT
// 2BLOCKS played through the mode harness: two balls, one per half, each leaping on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/BlocksGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;
using Side = BlocksGameContainer::Side;

constexpr int kMode = 15;
// One touch point in the middle of each half of the 640 point wide field, left first. A touch is
// matched to a ball by the half it lands in.
constexpr Vec2 kHalf[2] = {{160, 600}, {480, 600}};

// Tests about jumping begin with startPlaying(), whose balls pass through blocks, so a run can't
// end by chance in mid-test. Tests about blocks call start() themselves and keep balls that can be
// hit.
class BlocksTest : public harness::ModeTest<BlocksGameContainer, kMode> {
  protected:
    // Through the countdown, with balls no block can touch.
    BlocksGameContainer* startPlaying() {
        BlocksGameContainer* f = start();
        if (!f) return nullptr;
        h->runSeconds(3.7f);
        h->step(2);
        harness::ghostBalls(f);
        // Null also when the countdown has not ended by now, so the caller's ASSERT_NE stops the
        // test instead of letting it tap a field that is not yet in play.
        return f->isPlaying() ? f : nullptr;
    }
    // Goes through the harness for the field on every call, so it needs no field pointer from the
    // test and can be used after a retry too.
    float x(int side) { return h->playfield<BlocksGameContainer>()->ballOf(side)->getPositionX(); }
};

TEST_F(BlocksTest, BothBallsLeapAtOnceAndEachIgnoresTapsWhileInTheAir) {
    BlocksGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(x(Side::kLeft), 285);
    EXPECT_FLOAT_EQ(x(Side::kRight), 355);
    // Two fingers, one on each half, in one frame.
    h->touchBegin(kHalf[0], 0);
    // The second finger needs its own id to count as a separate touch. Both are sent before the
    // step, so they arrive in the same frame.
    h->touchBegin(kHalf[1], 1);
    h->step();
    h->touchEnd(kHalf[0], 0);
    h->touchEnd(kHalf[1], 1);
    EXPECT_TRUE(f->isJumping(Side::kLeft));
    EXPECT_TRUE(f->isJumping(Side::kRight));
    // With the step that delivered the touches this makes 12 frames, or 0.2 s. Each ball is then
    // 160 points out towards its own side: the left at 125, the right at 515.
    h->step(11);  // 0.2 s out
    EXPECT_NEAR(x(Side::kLeft), 285 - 160, 1);
    EXPECT_NEAR(x(Side::kRight), 355 + 160, 1);

    // A jump lasts 30 frames. If this tap had started a new one, the left ball would still be in
    // the air after the 15 + 3 frames stepped below, so its landing on time shows that the tap
    // changed nothing.
    harness::tap(*h, kHalf[0]);  // claimed and spent: the left jump goes on as it was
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
        // Both lanes share one list of obstacles, so the blocks of one side are picked out by
        // their exact lane x. Sorting from the lowest up makes neighbours in the result neighbours
        // in the lane, which the gap check needs.
        for (GamePhysicsCCSprite* s : harness::lowestFirst(harness::obstacles(f)))
            if (s->getPositionX() == BlocksGameContainer::kBlockX[side]) blocks.push_back(s);
        ASSERT_GE(blocks.size(), 3u);
        // Positions are block centres. Half a height turns them into edges: the first block's
        // lower edge lies from 600 up to 800, and the free space between two blocks from 250 up to
        // 500.
        const float half = blocks[0]->getContentSize().height / 2;
        EXPECT_GE(blocks[0]->getPositionY(), 600 + half);
        EXPECT_LT(blocks[0]->getPositionY(), 800 + half);
        for (size_t i = 1; i < blocks.size(); ++i) {
            const float gap = blocks[i]->getPositionY() - blocks[i - 1]->getPositionY();
            EXPECT_GE(gap, 250 + 2 * half);
            EXPECT_LT(gap, 500 + 2 * half);
        }
        // Checked straight after start(), with no frame run, so the lane has to be filled this far
        // before play begins.
        EXPECT_GE(f->newestBlock(side)->getPositionY(), BlocksGameContainer::kBuildAheadY);
    }
}

TEST_F(BlocksTest, AnyBallOnABlockEndsTheRunAndTheDistanceScores) {
    for (int side : {Side::kLeft, Side::kRight}) {
        SCOPED_TRACE(side == Side::kLeft ? "left" : "right");
        // Not startPlaying(), because its ghost balls would pass through the block that has to end
        // this run. Each side gets a game of its own.
        BlocksGameContainer* f = start();
        ASSERT_NE(f, nullptr);
        h->runSeconds(3.7f);
        h->step(2);
        ASSERT_TRUE(f->isPlaying());
        // The distance is already running by now, so only its growth over the next six frames is
        // compared: 6 * 5 = 30.
        const int height = h->listener().height;
        h->step(6);
        EXPECT_EQ(h->listener().height - height, 30) << "300 points per second, 5 a frame";
        GamePhysicsCCSprite* block = f->newestBlock(side);
        // The newest block is brought down to 40 points above the ball, so the hit comes within
        // two frames instead of after the long way down the lane.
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
    // Five frames are well short of the 30 a jump takes, so both balls are still in the air when
    // the game ends.
    h->step(5);
    // The end is called for directly, since ghost balls can't run into a block. The fingers are
    // lifted only afterwards, so the touches span the game over.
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
    // The new game needs its balls made untouchable again before the tap, or a block could end it
    // first.
    harness::ghostBalls(f);
    harness::tap(*h, kHalf[0]);
    EXPECT_TRUE(f->isJumping(Side::kLeft)) << "the new game takes taps";
}

}  // namespace
