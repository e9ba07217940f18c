// SPDX-License-Identifier: MIT
// SNAKE played through the mode harness: swipes, steps, food, blocks and the three ways to lose.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/StyleColors.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/GameSnakeContainer.h"

namespace {

using engine::Vec2;
using Snake = GameSnakeContainer;

// Plays a grid game in two ways: by real touches and timed frames where input or pace is tested,
// and by setDirection() with direct moveSnake() calls where one exact step matters. The results
// are read from the body list, from the grid through at(), and from the listener's record of
// scores and game over. startPlaying() takes the food away, so tests place their own pieces and
// know what lies ahead of the head. The tests at the end look at colours and pixels: block against
// digit contrast, and the board's frame against the picture it stands for.
constexpr int kMode = 44;
constexpr int kStepFrames = 9;  // 0.15 s

// The base supplies h and field. A test may start several games in a row; each starts with an
// empty listener record, so counts concern the latest game only.
class SnakeTest : public harness::ModeFieldTest<Snake, kMode> {
  protected:
    // Started by a short drag, with the food taken away.
    Snake* startPlaying() {
        // A 10 point drag is enough to start play but too short to set a direction, so the snake
        // stays at its first cell until a test steers it. Null is returned if play did not begin,
        // which the ASSERTs of the callers catch.
        if (!start()) return nullptr;
        swipe({320, 500}, {330, 500});
        field->clearFood();
        return field->isPlaying() ? field : nullptr;
    }
    // Sends three moves between touch down and touch up, then runs one frame. That frame counts
    // towards the snake's next timed step.
    void swipe(Vec2 from, Vec2 to) {
        h->touchBegin(from);
        h->drag(from, to, 3);
        h->touchEnd(to);
        h->step();
    }
    // Exactly one more step of the snake.
    void stepOnce() { field->moveSnake(); }
    // The number is a label with tag 99 hanging on the head ball. "?" makes a missing label fail
    // the comparison instead of crashing.
    std::string countLabel() {
        auto* label = dynamic_cast<engine::Label*>(field->getHead()->getChildByTag(99));
        return label ? label->getString() : "?";
    }
    std::pair<int, int> headCell() { return {field->getHead()->mColumn, field->getHead()->mRow}; }
};

TEST_F(SnakeTest, AShortDragStartsTheGameAndPlacesFoodButTheSnakeWaitsForASwipe) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "SWIPE TO START");
    EXPECT_EQ(field->getBody().size(), 1u);
    EXPECT_EQ(countLabel(), "0");
    EXPECT_EQ(headCell(), std::make_pair(10, 18));
    EXPECT_EQ(field->getHead()->getPosition(), field->cellCentre(10, 18));
    EXPECT_EQ(field->getFood(), nullptr);

    // 60 points on each axis: starts play and places food, but gives no direction.
    swipe({320, 500}, {380, 560});  // under 100 points either way
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    ASSERT_NE(field->getFood(), nullptr);
    // The food's own column and row must agree with the grid entry; the two are separate records
    // of one place.
    EXPECT_EQ(field->at(field->getFood()->mColumn, field->getFood()->mRow), field->getFood());
    // 45 frames, time for five steps had a direction been set.
    h->step(5 * kStepFrames);
    EXPECT_EQ(headCell(), std::make_pair(10, 18)) << "no direction yet";
    EXPECT_EQ(h->host().count("hideBannerAd"), 3) << "every processed move hides the banner";

    // 120 points up passes the threshold, and the nine frames that follow bring the first step,
    // from row 18 to row 19.
    swipe({320, 500}, {320, 620});
    h->step(kStepFrames);
    EXPECT_EQ(headCell(), std::make_pair(10, 19));
    EXPECT_FLOAT_EQ(field->getHead()->getRotation(), 0);
}

TEST_F(SnakeTest, SwipesTurnPastAHundredPointsNeverStraightBack) {
    // More than 100 points on an axis is needed: 101 turns, 99 does not. A tie between the axes
    // goes sideways, so (120, 120) turns right. Travel opposite to the movement is ignored, so (0,
    // -150) leaves a snake moving up as it was.
    const struct {
        int moving;
        Vec2 travel;
        int expected;
    } cases[] = {
        {Snake::kUp, {101, 0}, Snake::kRight},
        {Snake::kUp, {-101, 30}, Snake::kLeft},
        {Snake::kLeft, {0, 101}, Snake::kUp},
        {Snake::kLeft, {20, -150}, Snake::kDown},
        {Snake::kUp, {99, 0}, Snake::kUp},
        {Snake::kUp, {0, -150}, Snake::kUp},
        {Snake::kRight, {-150, 0}, Snake::kRight},
        {Snake::kUp, {120, 120}, Snake::kRight},  // 45 degrees: sideways
        {Snake::kDown, {-120, -120}, Snake::kLeft},
    };
    for (const auto& c : cases) {
        ASSERT_NE(startPlaying(), nullptr);
        field->setDirection(c.moving);
        swipe({320, 500}, Vec2(320, 500) + c.travel);
        EXPECT_EQ(field->getDirection(), c.expected) << c.travel.x << "," << c.travel.y;
    }
}

TEST_F(SnakeTest, OneLongTouchTurnsTwiceButTwoTurnsInOneStepCannotFoldTheSnakeBack) {
    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kRight);
    // The added balls start stacked on the tail and need steps to unfold. After four steps right
    // the head is at column 14 with its neck at 13, which is what makes a left turn fatal.
    field->addBallT2Last(3);
    for (int i = 0; i < 4; ++i) stepOnce();
    // From the touch's start: right 0, then up 150, then left 150 of the start, all before the next step.
    h->touchBegin({320, 500});
    h->step();
    h->touchMove({320, 650});
    h->step();
    EXPECT_EQ(field->getDirection(), Snake::kUp);
    // Travel is now (-150, 0), which asks for left. The direction is up already, but the last step
    // taken was to the right, so the check has to look at that step and not just at the current
    // direction.
    h->touchMove({170, 500});
    h->step();
    h->touchEnd({170, 500});
    h->step();
    EXPECT_EQ(field->getDirection(), Snake::kUp) << "left would run the head into its own neck";
    // Two steps up put the neck below the head, so a turn to the left is open again for the next
    // touch.
    stepOnce();
    stepOnce();
    EXPECT_FALSE(field->isGameOver());
    // One long touch: up from the start, then on to the left of it.
    h->touchBegin({320, 500});
    h->step();
    h->touchMove({330, 640});
    h->step();
    // Travel from the start is (-160, 140): both axes pass 100 and the longer one, sideways, wins.
    h->touchMove({160, 640});
    h->step();
    h->touchEnd({160, 640});
    h->step();
    EXPECT_EQ(field->getDirection(), Snake::kLeft);
}

TEST_F(SnakeTest, FoodOfTwelveGrowsTheCountAtOnceAndTheBallsUnfoldOnePerStep) {
    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kRight);
    // Placed in the cell right of the head, so the single step below eats it.
    field->createBall(11, 18, 12);
    stepOnce();
    // One head and twelve balls; the label leaves out the head and shows 12.
    EXPECT_EQ(field->getLength(), 13);
    EXPECT_EQ(countLabel(), "12");
    ASSERT_NE(field->getFood(), nullptr) << "the next food is placed at once";
    EXPECT_NE(field->getFood()->getValue(), 0);
    // The new food lands in a cell the test does not choose; eating it during the next five steps
    // would spoil the count of cells.
    field->clearFood();
    std::set<std::pair<int, int>> cells;
    for (const auto& ball : field->getBody()) cells.insert({ball->mColumn, ball->mRow});
    EXPECT_EQ(cells.size(), 2u) << "head in the food's cell, twelve balls stacked behind";
    // Each step lets one ball out of the stack at column 10: the head reaches 16 and columns 10 to
    // 16 make seven cells.
    for (int i = 0; i < 5; ++i) stepOnce();
    cells.clear();
    for (const auto& ball : field->getBody()) cells.insert({ball->mColumn, ball->mRow});
    EXPECT_EQ(cells.size(), 7u);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(SnakeTest, TheSnakeStepsOneCellEvery9FramesOnceStarted) {
    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kUp);
    // Only the distances between these frames are checked, as the first step depends on how much
    // of the interval the opening swipe had used. A span of 45 frames holds five steps wherever it
    // begins.
    std::vector<int> moves;  // frames at which the head changed cell
    int row = field->getHead()->mRow;
    for (int f = 1; f <= 5 * kStepFrames; ++f) {
        h->step();
        if (field->getHead()->mRow != row) moves.push_back(f);
        row = field->getHead()->mRow;
    }
    ASSERT_EQ(moves.size(), 5u);
    for (size_t i = 1; i < moves.size(); ++i)
        EXPECT_EQ(moves[i] - moves[i - 1], kStepFrames) << "0.15 s a step";
    EXPECT_EQ(field->getHead()->mRow, 18 + 5);
}

TEST_F(SnakeTest, BigBlocksRiseTo49OnlyForASnakeLongerThan30) {
    const struct {
        int food;  // eaten once: the snake is then 1 + food long
        int most;
    } cases[] = {{29, 39}, {30, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.food);
        ASSERT_NE(startPlaying(), nullptr);
        field->setDirection(Snake::kRight);
        field->createBall(11, 18, c.food);
        stepOnce();
        ASSERT_EQ(field->getLength(), 1 + c.food);
        int highest = 0;
        // Values differ from block to block, so many are made. Each is cleared again so that the
        // same cells are free for the next.
        for (int i = 0; i < 80; ++i) {
            LineBVBSprite* block = field->createBlock(3, 5, kBVBBigBlock);
            ASSERT_NE(block, nullptr);
            EXPECT_GE(block->getValue(), 15);
            EXPECT_LE(block->getValue(), c.most);
            highest = std::max(highest, block->getValue());
            field->clearBlock(block);
        }
        // At least one block must come near the ceiling. For the long snake that means above 43,
        // which the lower ceiling of 39 could not give.
        EXPECT_GT(highest, c.most - 6);
    }
}

// Follows row 18 to the right. The first hit removes the head ball and the next ball takes its
// place at column 12; the second hit leaves one ball; the third finds the head alone and ends the
// game.
TEST_F(SnakeTest, ABlockCostsTheHeadBallAPointAndANumberAndWithTheHeadAloneEndsTheGame) {
    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kRight);
    field->addBallT2Last(2);
    stepOnce();
    stepOnce();  // head at 12, tail unfolded behind it
    // Held, so that the block's leaving can be seen after the game frees it.
    engine::Ptr<LineBVBSprite> block(field->createBlock(14, 18, kBVBSmallBlock, 1));
    ASSERT_NE(block, nullptr);
    // A small block fills three by three cells around its centre, so one at (14, 18) owns the
    // corner (13, 17) and stands directly ahead of the head at 12.
    EXPECT_EQ(field->at(13, 17), block.get());
    stepOnce();
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_EQ(field->getBody().size(), 2u);
    EXPECT_EQ(block->getParent(), nullptr) << "a block of one is gone";
    EXPECT_EQ(field->at(12, 18), field->getHead()) << "closed up into the lost ball's cell";
    EXPECT_EQ(field->at(13, 18), nullptr);
    EXPECT_EQ(field->getBlockCount(), 0);
    stepOnce();
    EXPECT_EQ(headCell(), std::make_pair(13, 18)) << "the freed cells are open";

    // A big block reaches two cells from its centre, so its edge is at column 14, next to the head
    // at 13. A plain pointer will do: the value only falls from 9 to 8 and the block stays.
    LineBVBSprite* big = field->createBlock(16, 18, kBVBBigBlock, 9);
    stepOnce();  // into the block's edge: one ball lost, one left
    EXPECT_EQ(big->getValue(), 8);
    EXPECT_FALSE(field->isGameOver());
    stepOnce();
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->listener().heights().size(), 3u) << "the last hit scores before the end";
}

TEST_F(SnakeTest, TheTailCellMayBeEnteredAnyOtherBodyCellOrTheWallEndsTheGame) {
    ASSERT_NE(startPlaying(), nullptr);
    // A square of four: the head turns into the cell the tail is leaving.
    field->setDirection(Snake::kRight);
    // After three steps right the balls lie in columns 10 to 13. Up and left bring the head to
    // (12, 19) with the tail at (12, 18), the cell that the step down enters.
    field->addBallT2Last(3);
    for (int i = 0; i < 3; ++i) stepOnce();
    field->setDirection(Snake::kUp);
    stepOnce();
    field->setDirection(Snake::kLeft);
    stepOnce();
    field->setDirection(Snake::kDown);
    stepOnce();
    EXPECT_FALSE(field->isGameOver()) << "the tail left the cell as the head came";
    // Five balls: the same square meets the body.
    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kRight);
    // With one ball more, the step down from (13, 19) meets (13, 18), the last ball but one, whose
    // cell is not vacated in that step.
    field->addBallT2Last(4);
    for (int i = 0; i < 4; ++i) stepOnce();
    for (int d : {Snake::kUp, Snake::kLeft, Snake::kDown}) {
        field->setDirection(d);
        stepOnce();
    }
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kLeft);
    // Ten steps take the head from column 10 to column 0, still on the board; the eleventh leaves
    // it.
    for (int i = 0; i < 10; ++i) stepOnce();
    EXPECT_EQ(headCell(), std::make_pair(0, 18));
    EXPECT_FALSE(field->isGameOver());
    stepOnce();
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    // Plain steps and the wall score nothing.
    EXPECT_TRUE(h->listener().heights().empty());
}

TEST_F(SnakeTest, BlocksComeEveryFourSecondsOnFreeCellsUpToTen) {
    ASSERT_NE(startPlaying(), nullptr);
    // Food in a corner and the resting head are the two occupied places that the new blocks must
    // leave alone.
    field->createBall(0, 0, 7);
    h->runSeconds(4.05f);
    EXPECT_EQ(field->getBlockCount(), 1);
    // Far more tries than the limit, so a missing cap would show as a count above 10.
    for (int i = 0; i < 30; ++i) field->checkPosAndCreateBlock();
    EXPECT_EQ(field->getBlockCount(), 10);
    std::set<const engine::Node*> blocks;
    // A block is entered in each cell it covers; collecting pointers in a set counts it once.
    for (int c = 0; c < Snake::kColumns; ++c)
        for (int r = 0; r < Snake::kRows; ++r)
            if (auto* b = dynamic_cast<LineBVBSprite*>(field->at(c, r));
                b && LineBVBSprite::isBlock(b->getTag()))
                blocks.insert(b);
    EXPECT_EQ(blocks.size(), 10u);
    EXPECT_EQ(field->at(0, 0), field->getFood()) << "a block never covers the food or the snake";
    EXPECT_EQ(field->at(10, 18), field->getHead());
    for (const auto* b : blocks) {
        const auto* block = static_cast<const LineBVBSprite*>(b);
        if (block->getTag() == kBVBSmallBlock) {
            EXPECT_GE(block->getValue(), 1);
            EXPECT_LE(block->getValue(), 9);
        } else {
            EXPECT_GE(block->getValue(), 15);
            EXPECT_LE(block->getValue(), 39);
        }
    }
}

// The score band covers design points 1001 and up: food and blocks come only where the player sees them.
TEST_F(SnakeTest, FoodAndBlocksSpawnWhollyBelowTheScoreBand) {
    ASSERT_NE(startPlaying(), nullptr);
    // half is the number of cells a piece extends from its centre cell, 0 for food, 1 for a small
    // block and 2 for a big one. Half a cell is added to reach the outer edge, so a big block
    // needs 2.5 cells above and below its centre.
    auto shown = [&](const LineBVBSprite* piece, int half) {
        const Vec2 c = field->cellCentre(piece->mColumn, piece->mRow);
        const float reach = Snake::kCell * (half + 0.5f);
        return c.y - reach >= 0 && c.y + reach <= 1001;
    };
    int roundsWithBlocks = 0;
    std::map<std::pair<int, int>, int> foodAt;
    for (int i = 0; i < 300; ++i) {
        h->clock().advanceSeconds(0.0013 * (i % 17 + 1));  // a new scan start each time
        field->clearFood();
        field->checkPosAndCreateBall();
        ASSERT_NE(field->getFood(), nullptr);
        EXPECT_TRUE(shown(field->getFood(), 0)) << "food at row " << field->getFood()->mRow;
        ++foodAt[{field->getFood()->mColumn, field->getFood()->mRow}];
    }
    // The 300 pieces must be spread out: no cell may take more than 10 of them.
    for (const auto& [cell, count] : foodAt)
        EXPECT_LE(count, 10) << "food piles up at (" << cell.first << ", " << cell.second << ")";
    for (int round = 0; round < 20; ++round) {
        // These are tries, not promised blocks, which is why the set is filled from the grid and
        // the rounds that got any are counted.
        for (int i = 0; i < Snake::kBlockLimit; ++i) field->checkPosAndCreateBlock();
        std::set<LineBVBSprite*> blocks;
        for (int c = 0; c < Snake::kColumns; ++c)
            for (int r = 0; r < Snake::kRows; ++r)
                if (auto* b = dynamic_cast<LineBVBSprite*>(field->at(c, r));
                    b && LineBVBSprite::isBlock(b->getTag()))
                    blocks.insert(b);
        for (LineBVBSprite* b : blocks) {
            EXPECT_TRUE(shown(b, b->getTag() == kBVBBigBlock ? 2 : 1)) << "block at row " << b->mRow;
            // Clearing happens after the grid scan, so the set holds each block once and the next
            // round starts with room again.
            field->clearBlock(b);
        }
        roundsWithBlocks += blocks.empty() ? 0 : 1;
    }
    // Fails if no round produced a block, when the position checks above would have checked
    // nothing.
    EXPECT_GT(roundsWithBlocks, 0);
}

// Blocks take the style colours, but never the chain's and the food's green, and their digits stand out
// 3:1 on every one.
TEST(SnakeColours, BlocksStandApartFromTheChainAndTheirDigitsAreReadableOnEveryColour) {
    // The green shared by the chain and the food, which a block must not take or it would be
    // mistaken for them.
    const engine::Color3B chain(173, 203, 33);
    for (int style = 0; style < kStyleCount; ++style) {
        SCOPED_TRACE("style colour " + std::to_string(style));
        const engine::Color3B block = Snake::blockColourFor(getStyleTableColor(style));
        EXPECT_NE(block, chain);
        EXPECT_GE(contrastRatio(Snake::digitColourOn(block), block), 3.0);
    }
    EXPECT_EQ(Snake::blockColourFor({253, 101, 114}), engine::Color3B(253, 101, 114)) << "others keep theirs";
}

TEST_F(SnakeTest, EveryBlockMadeShowsItsColourAndDigitsApart) {
    ASSERT_NE(startPlaying(), nullptr);
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
        // Moves the clock by a changing amount, 0.0017 to 0.0221 s, so that the blocks do not all
        // draw the same colour.
        h->clock().advanceSeconds(0.0017 * (i % 13 + 1));
        LineBVBSprite* block = field->createBlock(10, 10, kBVBSmallBlock, 5);
        ASSERT_NE(block, nullptr);
        const engine::Color3B colour = block->getColor();
        // Packs the channels into one integer, different for each colour, so the set can count
        // them: (173, 203, 33) becomes 11389729.
        seen.insert(colour.r * 65536 + colour.g * 256 + colour.b);
        EXPECT_NE(colour, engine::Color3B(173, 203, 33));
        ASSERT_NE(block->getValueLabel(), nullptr);
        EXPECT_GE(contrastRatio(block->getValueLabel()->getColor(), colour), 3.0);
        field->clearBlock(block);
    }
    EXPECT_GE(seen.size(), 8u) << "the blocks still take many colours";
}

TEST_F(SnakeTest, ARetryBringsBackTheLoneHead) {
    ASSERT_NE(startPlaying(), nullptr);
    field->setDirection(Snake::kDown);
    field->addBallT2Last(4);
    // 240 frames allow 26 steps, and the nineteenth step down from row 18 already leaves the
    // board.
    h->runSeconds(4);
    ASSERT_TRUE(field->isGameOver());
    // Marks where the record stands, so that only calls made by the retry are examined.
    const size_t before = h->listener().calls.size();
    h->retry();
    for (size_t i = before; i < h->listener().calls.size(); ++i)
        EXPECT_NE(h->listener().calls[i].name, "onVisibleTip") << "no prompt after a retry";
    // Makes sure the retry made calls at all; the loop above would otherwise have checked none,
    // and back() needs an entry.
    ASSERT_GT(h->listener().calls.size(), before);
    EXPECT_EQ(h->listener().calls.back().name, "onResetGame");
    EXPECT_TRUE(!h->tipVisible() || h->tipText().empty()) << h->tipText();
    EXPECT_EQ(field->getBody().size(), 1u);
    EXPECT_EQ(countLabel(), "0");
    EXPECT_EQ(headCell(), std::make_pair(10, 18));
    EXPECT_EQ(field->getBlockCount(), 0);
    EXPECT_EQ(field->getFood(), nullptr);
    // Over six step intervals, so a direction left over from the lost game would move the head.
    h->step(60);
    EXPECT_EQ(headCell(), std::make_pair(10, 18)) << "waits for a new swipe";
}

// The board's frame is drawn as pieces (the wall from the picture, the cell lines as plain strips) that
// together show exactly what the edge picture drawn whole over the white board shows, for far less fill.
TEST(SnakeBoardTest, TheFramePiecesShowTheWholeEdgePicture) {
    // Builds its own harness because pixels are read back, which needs the offscreen renderer.
    harness::ModeHarness h(harness::Options{harness::RendererKind::Offscreen, harness::Hosting::Minimal});
    Container* field = h.startMode(kMode);
    ASSERT_NE(field, nullptr);
    h.step(5);
    engine::Node* frame = field->getChildByTag(1000);
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->getChildren().empty()) << "drawn in pieces";
    engine::Renderer& r = *h.renderer();
    // Draws the running scene directly, without stepping the game, so nothing moves between the
    // two shots. Returns the pixel bytes, and through screens the area filled, measured in
    // screens.
    auto shoot = [&](double& screens) {
        r.beginFrame(engine::Color4B(0, 0, 0, 255));
        engine::Director::getInstance().getRunningScene()->visit(r, engine::AffineTransform::identity(), 1);
        r.endFrame();
        screens = r.screensFilled();
        std::vector<uint8_t> px;
        int w = 0, hgt = 0;
        EXPECT_TRUE(r.readPixels(px, w, hgt));
        return px;
    };
    double piecesFill = 0, wholeFill = 0;
    const std::vector<uint8_t> pieces = shoot(piecesFill);

    auto whole = engine::Sprite::create("edge.png");
    ASSERT_NE(whole, nullptr);
    whole->setAnchorPoint({0, 0});
    // Same place and scale as the frame it replaces, with the anchor at the corner; any offset
    // would show as differing pixels.
    whole->setPosition(frame->getPosition());
    whole->setScaleX(frame->getScaleX());
    whole->setScaleY(frame->getScaleY());
    // The pieces must be hidden before the second shot, or the picture would be drawn over them
    // and prove nothing.
    frame->setVisible(false);
    field->addChild(whole, frame->getZOrder());  // next after the frame: nothing else at its depth follows
    const std::vector<uint8_t> reference = shoot(wholeFill);

    // The loop below indexes both buffers by the first one's size.
    ASSERT_EQ(pieces.size(), reference.size());
    size_t differ = 0;
    for (size_t i = 0; i < pieces.size(); ++i) differ += pieces[i] != reference[i];
    EXPECT_EQ(differ, 0u);
    // The pieces must save more than 0.8 of a screen of fill, not merely look the same.
    EXPECT_LT(piecesFill, wholeFill - 0.8) << "the see-through picture no longer fills the screen";
}

}  // namespace
