// SPDX-License-Identifier: MIT
// TWIST played through the mode harness: rows of four shapes, dragging one tile onto another to swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/particles.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/TwistGameContainer.h"

namespace {

using engine::Vec2;

constexpr int kMode = 31;

// The place of a tile at rest. Its x is also the middle of the lane above it, so drop() uses it
// for shapes too.
Vec2 slot(int i) {
    return MatchFieldContainer::slotPosition(i);
}

// Tiles and falling shapes are the same class and are told apart by isTile(). The helpers empty
// the field and drop single shapes, so that a test knows what lands where and when.
class TwistTest : public harness::ModeFieldTest<TwistGameContainer, kMode> {
  protected:
    TwistGameContainer* startPlaying() {
        if (!start()) return nullptr;
        // Steps until play opens and no longer, so the countdown needs no number here. The bound
        // is 10 s.
        for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
        // The rows already built would fall into the tests, so only the four tiles are left.
        clearShapes();
        return field->isPlaying() ? field : nullptr;
    }
    std::vector<LineMatchSprite*> shapes() {
        std::vector<LineMatchSprite*> out;
        // Other children of the field, such as particles, fail the cast, and tiles are passed
        // over.
        for (const auto& child : field->getChildren())
            if (auto* s = dynamic_cast<LineMatchSprite*>(child.get()); s && !s->isTile()) out.push_back(s);
        return out;
    }
    void clearShapes() {
        std::vector<engine::Ptr<LineMatchSprite>> keep;
        // The shapes are gathered before any is destroyed, since destroyBrick() changes the
        // children that shapes() walks. The references keep each one alive until its turn.
        for (LineMatchSprite* s : shapes()) keep.emplace_back(s);
        for (auto& s : keep) s->destroyBrick();
    }
    // The default height leaves a fall of roughly a second at the starting speed. The pointer
    // handed back is kept alive by the field only, so it is good until the shape lands or is
    // cleared.
    LineMatchSprite* drop(int lane, int type, float y = 420) {
        auto shape = LineMatchSprite::createWithType({slot(lane).x, y}, type, false);
        shape->addBodyToWorld(field->getWorld());
        field->addChild(shape, 101);
        return shape.get();
    }
    std::vector<int> types() {
        // In slot order, so two lists taken before and after a drag show which tiles changed
        // places.
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(field->getTile(i)->getType());
        return out;
    }
    // Down on `from`, a few moves, up at `to`.
    void dragTile(Vec2 from, Vec2 to) {
        h->touchBegin(from);
        // A step after each part of the gesture lets the field act on the touch before the next
        // part arrives.
        h->step();
        h->drag(from, to, 4);
        h->touchEnd(to);
        h->step();
    }
};

TEST_F(TwistTest, TheTilesAreShuffledAndEveryRowHoldsEachSymbolOncePerLane) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "DRAG SWTICH THE SHAPE\nMATCH THE CORRECT SHAPE");
    // Sorted, because the order is shuffled and only the set of four symbols is fixed.
    std::vector<int> sorted = types();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));

    std::vector<LineMatchSprite*> all = shapes();
    ASSERT_EQ(all.size() % 4, 0u);
    // Rows are some 900 points apart and the shapes of one row within 38, so sorting by height
    // puts each row into four places in succession.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    std::vector<LineMatchSprite*> lastOfRow(all.size() / 4);
    // Type 3 is the hexagon, the shape the next row is measured from. Dividing the index by 4
    // gives the row.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->getType() == 3) lastOfRow[i / 4] = all[i];
    for (size_t row = 0; row < all.size() / 4; ++row) {
        std::vector<int> rowTypes, lanes;
        for (size_t k = 0; k < 4; ++k) {
            LineMatchSprite* s = all[row * 4 + k];
            rowTypes.push_back(s->getType());
            // Turns x into a lane: the lanes are 115 apart from 147.5, and adding 0.5 before the
            // cut rounds to the nearest. For 262.5 this is 1 + 0.5, cut to lane 1.
            lanes.push_back(static_cast<int>((s->getPositionX() - 147.5f) / 115 + 0.5f));
            // Each shape may be 19 points off the height of its row, so two of them can differ by
            // twice that, 38.
            EXPECT_NEAR(s->getPositionY(), all[row * 4]->getPositionY(), 38.5f) << "row " << row;
        }
        // Each row stands 900 above the top of the previous row's last shape (the hexagon), within 19.
        const float base = row == 0 ? 1136
                                    : lastOfRow[row - 1]->getPositionY() +
                                          lastOfRow[row - 1]->getContentSize().height / 2 + 900;
        // If a hexagon 60 high stood at 1140, the next row would have its base at 1140 + 30 + 900
        // = 2070, and its shapes between 2051 and 2089.
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(all[row * 4 + k]->getPositionY(), base, 19.01f) << row;
        std::sort(rowTypes.begin(), rowTypes.end());
        std::sort(lanes.begin(), lanes.end());
        EXPECT_EQ(rowTypes, (std::vector<int>{0, 1, 2, 3})) << "row " << row;
        EXPECT_EQ(lanes, (std::vector<int>{0, 1, 2, 3})) << "row " << row;
    }
    ASSERT_GE(lastOfRow.size(), 2u);
    EXPECT_GE(lastOfRow.back()->getPositionY(), 2272) << "rows are built until the last hexagon is this high";
    EXPECT_LT(lastOfRow[lastOfRow.size() - 2]->getPositionY(), 2272);
    // The field has to keep the hexagon of the top row as its newest shape, because that one
    // decides when and where the next row is built.
    EXPECT_EQ(field->newestShape(), lastOfRow.back());
}

TEST_F(TwistTest, ThePromptStaysTwoStepsThenCountsDownAtOneSecondAndHalfASecondOnARetry) {
    ASSERT_NE(start(), nullptr);
    const harness::CountdownFrames first = harness::watchCountdown(*h, 260);
    EXPECT_EQ(first.two, 120);
    EXPECT_EQ(first.one, 180);
    EXPECT_EQ(first.go, 240);
    EXPECT_EQ(first.playing, 252) << "0.2 s after GO!";
    // The prompt goes in the very frame play opens. It does not wait for a first touch.
    EXPECT_EQ(first.hidden, 252);

    clearShapes();
    // The next type round the circle of four is never the type of the tile, so this shape is sure
    // to be a mismatch.
    drop(0, (field->getTile(0)->getType() + 1) % 4);
    // 80 frames at 2.5 points would carry the shape 200 points down from 420, far enough to reach
    // the tiles.
    h->step(80);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    EXPECT_EQ(h->tipText(), "DRAG SWTICH THE SHAPE\nMATCH THE CORRECT SHAPE");
    // Steps of 0.5 s halve the times of the first start: 60, 90 and 120, with play again 12 frames
    // after "GO!".
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 140);
    EXPECT_EQ(retry.two, 60);
    EXPECT_EQ(retry.one, 90);
    EXPECT_EQ(retry.go, 120);
    EXPECT_EQ(retry.playing, 132);
}

TEST_F(TwistTest, ANewRowComesInTheFrameTheLastShapeFallsBelowTheScreenTop) {
    const harness::ModePlay* play = harness::findModePlay(kMode);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(start(), nullptr);
    // Waits here without startPlaying(), which would clear the rows this test needs.
    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    LineMatchSprite* last = field->newestShape();
    float before = last->getPositionY();
    for (int i = 0; i < 30 * 60 && field->newestShape() == last; ++i) {
        // Called before each step, so that the shapes landing on the way to the new row do not end
        // the run.
        play->keepAlive(field);
        before = last->getPositionY();
        h->step();
    }
    ASSERT_NE(field->newestShape(), last);
    // The two heights enclose the change: still at the screen top or above it before the step,
    // below it afterwards.
    EXPECT_GE(before, 1136);
    EXPECT_LT(last->getPositionY(), 1136);
    // The new row is measured from where the last hexagon is now, so the distance between rows
    // stays the same however far it has sunk.
    EXPECT_NEAR(field->newestShape()->getPositionY(),
                last->getPositionY() + last->getContentSize().height / 2 + 900, 19.01f);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(TwistTest, DroppingATileOnAnotherSwapsThemAndDroppingItElsewhereReturnsIt) {
    ASSERT_NE(startPlaying(), nullptr);
    const std::vector<int> before = types();
    LineMatchSprite* first = field->getTile(0);

    // Held below the line, the tile follows the finger; above it, it stays at the last accepted point.
    h->touchBegin(slot(0));
    h->step();
    EXPECT_EQ(field->getSelected(), 0);
    h->touchMove({200, 390});
    h->step();
    EXPECT_EQ(first->getPosition(), Vec2(200, 390));
    // The limit itself, 400, is already refused. The tile also keeps its x, so a refused point is
    // dropped as a whole and not cut down to the line.
    for (Vec2 above : {Vec2(215, 400), Vec2(220, 401), Vec2(225, 600)}) {
        h->touchMove(above);
        h->step();
        EXPECT_EQ(first->getPosition(), Vec2(200, 390)) << above.y;
    }
    h->touchMove({210, 399.5f});
    h->step();
    EXPECT_EQ(first->getPosition(), Vec2(210, 399.5f)) << "just under the line";
    // Let go away from every tile: back to its own slot at once.
    h->touchEnd({220, 600});
    h->step();
    // Going home takes no time, unlike a swap, so the field is ready for the next touch at once.
    EXPECT_EQ(first->getPosition(), slot(0));
    EXPECT_FALSE(field->isDragging());
    EXPECT_EQ(types(), before);

    dragTile(slot(0), slot(2));
    EXPECT_TRUE(field->isDragging()) << "the swap takes 0.1 s";
    harness::tap(*h, slot(1));  // refused while the swap runs
    // The selection still names the tile of the running swap. A tap that was taken would have made
    // it 1.
    EXPECT_EQ(field->getSelected(), 0);
    // The swap runs for 6 frames, so these 8 see it through to the end.
    h->step(8);
    EXPECT_FALSE(field->isDragging());
    EXPECT_EQ(field->getSelected(), -1);
    // The tiles change places in the list too, not only on the screen: getTile() goes by slot, so
    // slot 0 now gives the tile that was in slot 2.
    EXPECT_EQ(types(), (std::vector<int>{before[2], before[1], before[0], before[3]}));
    EXPECT_EQ(field->getTile(2)->getPosition(), slot(2));
    EXPECT_EQ(field->getTile(0)->getPosition(), slot(0));
}

TEST_F(TwistTest, ATouchBesideTheTilesIsClaimedButMovesNothing) {
    ASSERT_NE(startPlaying(), nullptr);
    const std::vector<int> before = types();
    // Both ends are midway between two slots: (147.5 + 262.5) / 2 = 205 and (262.5 + 377.5) / 2 =
    // 320.
    dragTile({205, 250}, {320, 250});  // the gap between slots 0 and 1
    // Ends on a tile but begins above them. A tile is picked only where the finger goes down, so
    // sliding onto one does nothing.
    dragTile({320, 700}, slot(1));
    EXPECT_EQ(field->getSelected(), -1);
    EXPECT_FALSE(field->isDragging());
    EXPECT_EQ(types(), before);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(field->getTile(i)->getPosition(), slot(i));
}

TEST_F(TwistTest, MatchesScoreAMismatchBurstsAndAnOpenLaneEndsTheRunWithoutABurst) {
    ASSERT_NE(startPlaying(), nullptr);
    drop(1, field->getTile(1)->getType());
    h->step(60);
    // One match adds 32 points and is reported once.
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_FALSE(field->isGameOver());

    // The four tiles all differ, so the symbol of tile 3 can never match in lane 2.
    drop(2, field->getTile(3)->getType());
    h->step(80);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    // The list is unchanged, so the mismatch added nothing to the score.
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});

    // A lane left open by a held tile.
    start();
    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    clearShapes();
    h->touchBegin(slot(3));
    h->step();
    // Carries the tile well below its slot and keeps it there, so nothing covers lane 3 when the
    // shape comes down.
    h->touchMove({560, 120});
    h->step();
    LineMatchSprite* through = drop(3, 0, 300);
    // 40 frames at 2.5 points could take the shape from 300 to 200, so it has time to sink past
    // 250, where the run ends.
    h->step(40);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_LT(through->getPositionY(), 250);
    for (const auto& child : field->getChildren())
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child.get()), nullptr) << "no burst for an open lane";
    h->touchEnd({560, 120});
    h->step();
    // A finger lifted after the end must still let go of the tile, or the drag would be carried
    // on.
    EXPECT_FALSE(field->isDragging());
}

TEST_F(TwistTest, TheFrameAShapeGetsThroughAnOpenLaneMovesEveryShapeAndJudgesNoLanding) {
    ASSERT_NE(startPlaying(), nullptr);
    h->touchBegin(slot(3));
    h->step();
    h->touchMove({560, 120});
    h->step();
    ASSERT_FALSE(field->isGameOver());
    // Close above its own symbol, so that a landing in the coming frame would show up as a score.
    LineMatchSprite* landing = drop(1, field->getTile(1)->getType(), 262);  // on its own symbol
    // One step from the limit: 251 - 2.5 = 248.5, which is below 250. The two shapes have to be
    // made in this order, or the landing would be judged before the run is over.
    LineMatchSprite* through = drop(3, 0, 251);                             // made last, it is walked first
    const float landingY = landing->getPositionY(), throughY = through->getPositionY();
    h->step();
    ASSERT_TRUE(field->isGameOver());
    // The starting speed of 150 points a second gives 150 / 60 = 2.5 points in a frame.
    EXPECT_NEAR(throughY - through->getPositionY(), 2.5f, 1e-3);
    EXPECT_NEAR(landingY - landing->getPositionY(), 2.5f, 1e-3) << "every shape fell in that frame";
    // All shapes are moved first and judged afterwards, and the ending found on the way keeps the
    // other shape from scoring.
    EXPECT_TRUE(h->listener().heights().empty()) << "nothing lands in the frame the run ends";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    h->touchEnd({560, 120});
    h->step();
}

TEST_F(TwistTest, TheFallSpeedGrowsWithMatchesUpToItsCap) {
    ASSERT_NE(start(), nullptr);
    // Each match adds 0.1536 to the speed: 100 matches give 150 + 15.36 = 165.36. 976 stay just
    // under the cap with 299.91, and 977 would give 300.07, so they are held at 300.
    const struct {
        float matches, speed;
    } cases[] = {{0, 150}, {100, 165.36f}, {976, 299.91f}, {977, 300}, {5000, 300}};
    // The function takes points and not matches, hence the 32 for each match. No shape has to fall
    // for this, as the speed depends on the points alone.
    for (const auto& c : cases) EXPECT_NEAR(field->fallSpeed(c.matches * 32), c.speed, 0.01f) << c.matches;
}

}  // namespace
