// SPDX-License-Identifier: MIT
// MATCH played through the mode harness: the countdown, turning the row, matches and the mismatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/MatchGameContainer.h"

namespace {

using engine::Vec2;

constexpr int kMode = 19;

// The four visible slots are read from left to right. The spare in slot 4 is left out, and a
// missing tile shows as -1, which no expected row contains.
std::vector<int> rowTypes(MatchGameContainer* field) {
    std::vector<int> out;
    for (int slot = 0; slot < 4; ++slot)
        out.push_back(field->getTile(slot) ? field->getTile(slot)->getType() : -1);
    return out;
}

class MatchTest : public harness::ModeFieldTest<MatchGameContainer, kMode> {
  protected:
    // Playing, with no shape left on the field.
    MatchGameContainer* startPlaying() {
        if (!start()) return nullptr;
        // Waiting for the state itself lets this work with either countdown length; 600 frames, 10
        // s, is the limit if play never begins.
        for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
        clearShapes();
        return field->isPlaying() ? field : nullptr;
    }
    void clearShapes() {
        // The shapes are gathered first and destroyed afterwards, because destroying one can
        // change the list of children being walked. The owning pointers keep them valid meanwhile,
        // and tiles are passed over.
        std::vector<engine::Ptr<LineMatchSprite>> shapes;
        for (const auto& child : field->getChildren())
            if (auto* s = dynamic_cast<LineMatchSprite*>(child.get()); s && !s->isTile())
                shapes.emplace_back(s);
        for (auto& s : shapes) s->destroyBrick();
    }
    // The shape is centred over the given slot and falls from y. The field owns it, so the
    // returned pointer is good only until the shape is removed; hold it in a Ptr to look at it
    // later.
    LineMatchSprite* drop(int lane, int type, float y = 400) {
        auto shape =
            LineMatchSprite::createWithType({MatchFieldContainer::slotPosition(lane).x, y}, type, false);
        shape->addBodyToWorld(field->getWorld());
        field->addChild(shape, 101);
        return shape.get();
    }
    void tap() { harness::tap(*h, {320, 700}); }
};

TEST_F(MatchTest, CountdownThenTapsTurnTheRowOnePlaceLeftOnePerRotation) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO MOVE BOTTOM SHAPE\nMATCH THE CORRECT SHAPE");
    EXPECT_EQ(rowTypes(field), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(field->getTile(4)->isVisible()) << "the spare waits hidden at the right";

    tap();  // during the countdown: nothing
    h->step(5);
    EXPECT_EQ(rowTypes(field), (std::vector<int>{0, 1, 2, 3}));

    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    ASSERT_TRUE(field->isPlaying());
    clearShapes();

    // Two taps inside one rotation's 0.05 s: the second is refused.
    h->touchBegin({320, 700});
    h->step();
    EXPECT_TRUE(field->isRotating());
    h->touchEnd({320, 700});
    // A rotation lasts 0.05 s, 3 frames, and this second touch comes only one frame after the
    // first. If it were taken, the row would end at 2, 3, 0, 1.
    h->touchBegin({100, 700});
    h->step();
    h->touchEnd({100, 700});
    h->step(6);
    EXPECT_FALSE(field->isRotating());
    EXPECT_EQ(rowTypes(field), (std::vector<int>{1, 2, 3, 0}));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FLOAT_EQ(field->getTile(slot)->getPositionX(), MatchFieldContainer::slotPosition(slot).x);
        EXPECT_TRUE(field->getTile(slot)->isVisible());
    }
    EXPECT_FALSE(field->getTile(4)->isVisible());
    // The symbol now leftmost is the one that will come in at the right on the next turn, so the
    // spare must already show it: 1, 2, 3, 0 then becomes 2, 3, 0, 1.
    EXPECT_EQ(field->getTile(4)->getType(), 1) << "the spare copies the new leftmost symbol";

    tap();
    h->step(6);
    EXPECT_EQ(rowTypes(field), (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(MatchTest, AShapeOnItsOwnSymbolScoresOncePerShape) {
    ASSERT_NE(startPlaying(), nullptr);
    // Held, so that its removal can be seen after the playfield lets go of it.
    engine::Ptr<LineMatchSprite> circle(drop(1, 1));
    // At 360 points a second a shape falls 6 a frame, so 40 frames cover 240 points, enough to
    // reach the row from 400.
    h->step(40);
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32}) << "removed in the frame it first touched";
    EXPECT_EQ(circle->getParent(), nullptr);
    EXPECT_FLOAT_EQ(field->getScoreDistance(), 32);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(MatchTest, AShapeOnAnotherSymbolEndsTheGameOnceEvenWithTwoMisfitsInOneFrame) {
    ASSERT_NE(startPlaying(), nullptr);
    // The row still reads 0, 1, 2, 3, so type 2 over slot 0 and type 0 over slot 3 are both wrong.
    // They start at the same height and so arrive in the same frame, yet only one game over may be
    // reported.
    drop(0, 2);
    drop(3, 0);
    h->step(40);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_TRUE(h->listener().heights().empty());
    tap();
    h->step(10);
    EXPECT_EQ(rowTypes(field), (std::vector<int>{0, 1, 2, 3})) << "no turning after the end";
}

TEST_F(MatchTest, TheFallSpeedGrowsWithMatchesUpToItsCap) {
    ASSERT_NE(start(), nullptr);
    // A match is worth 32 points and adds 0.4608 to the speed: 100 matches give 360 + 46.08. 781
    // is the last count below the cap, at 719.88, while 782 would give about 720.35 and is held at
    // 720.
    const struct {
        float matches, speed;
    } cases[] = {{0, 360}, {100, 406.08f}, {781, 719.88f}, {782, 720}, {5000, 720}};
    for (const auto& c : cases) EXPECT_NEAR(field->fallSpeed(c.matches * 32), c.speed, 0.01f) << c.matches;
}

TEST_F(MatchTest, ThePromptStaysTwoStepsThenCountsDownAtOneSecondAndHalfASecondOnARetry) {
    ASSERT_NE(start(), nullptr);
    const harness::CountdownFrames first = harness::watchCountdown(*h, 260);
    // Steps of 60 frames put the changes at 120, 180 and 240, and play follows 12 frames later.
    EXPECT_EQ(first.two, 120);
    EXPECT_EQ(first.one, 180);
    EXPECT_EQ(first.go, 240);
    EXPECT_EQ(first.playing, 252) << "0.2 s after GO!";
    EXPECT_EQ(first.hidden, 252);

    clearShapes();
    // The tap makes the row 1, 2, 3, 0, so the type 0 dropped on slot 0 is a misfit and ends the
    // game. It also leaves a turned row for the retry to put back in order.
    tap();
    h->step(6);
    drop(0, 0);
    h->step(40);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    EXPECT_EQ(rowTypes(field), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(h->tipText(), "TAP TO MOVE BOTTOM SHAPE\nMATCH THE CORRECT SHAPE");
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 140);
    // A retry uses steps of 30 frames, so the changes come at 60, 90 and 120, but the 12 frames
    // from GO to play stay the same.
    EXPECT_EQ(retry.two, 60);
    EXPECT_EQ(retry.one, 90);
    EXPECT_EQ(retry.go, 120);
    EXPECT_EQ(retry.playing, 132);
}

TEST_F(MatchTest, ShapesStartAtTheScreenTopAndAreBuiltAheadOneGapApart) {
    ASSERT_NE(start(), nullptr);
    float fewest = 1e9f, most = 0;
    for (int layout = 0; layout < 40; ++layout) {  // every retry lays out anew, with fresh draws
        SCOPED_TRACE(layout);
        if (layout > 0) field->onRestartGame();
        std::vector<LineMatchSprite*> shapes;
        for (const auto& child : field->getChildren())
            if (auto* s = dynamic_cast<LineMatchSprite*>(child.get()); s && !s->isTile()) shapes.push_back(s);
        // Sorting by height makes neighbours in the list neighbours on the field, whatever order
        // the children are kept in.
        std::sort(shapes.begin(), shapes.end(),
                  [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
        ASSERT_GE(shapes.size(), 3u);
        EXPECT_FLOAT_EQ(shapes.front()->getPositionY(), 1136);
        for (size_t i = 1; i < shapes.size(); ++i) {
            // The gap runs from the upper edge of the lower shape to the centre of the next, which
            // is why only the lower shape's half height is taken off.
            const float gap = shapes[i]->getPositionY() - shapes[i - 1]->getPositionY() -
                              shapes[i - 1]->getContentSize().height / 2;
            EXPECT_GE(gap, 350) << i;
            EXPECT_LT(gap, 600) << i;
            fewest = std::min(fewest, gap);
            most = std::max(most, gap);
            // Slots start at 147.5 and are 115 apart, so 262.5 gives lane 1 and 492.5 gives lane
            // 3. The bound of 3.5 keeps shapes off the hidden spare's place.
            const float lane = (shapes[i]->getPositionX() - 147.5f) / 115;
            EXPECT_FLOAT_EQ(lane, std::round(lane)) << "over a slot";
            EXPECT_LT(lane, 3.5f);
        }
        // Shapes are laid until one reaches 2272, two screen heights. The last must be at or above
        // that and the one before it still below.
        EXPECT_GE(shapes.back()->getPositionY(), 2272);
        EXPECT_LT(shapes[shapes.size() - 2]->getPositionY(), 2272) << "no more than needed";
        EXPECT_EQ(field->newestShape(), shapes.back());
    }
    // The range checks alone would pass if the gaps hardly varied; over 40 layouts the draws must
    // also come close to both ends.
    EXPECT_LT(fewest, 360) << "the gaps run from 350 ...";
    EXPECT_GE(most, 590) << "... to 599";

    // In play (every shape matching), one more comes in the frame the newest falls below the screen top.
    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    const harness::ModePlay* play = harness::findModePlay(kMode);
    ASSERT_NE(play, nullptr);
    LineMatchSprite* newest = field->newestShape();
    float before = newest->getPositionY();
    for (int i = 0; i < 20 * 60 && field->newestShape() == newest; ++i) {
        // The play helper runs before each step so that shapes reaching the row match it. A misfit
        // would end the game before the newest shape came down to the screen top.
        play->keepAlive(field);
        before = newest->getPositionY();
        h->step();
    }
    ASSERT_NE(field->newestShape(), newest);
    // The last height before the change is at least 1136 and the present one is below it, so the
    // new shape came in the frame of the crossing.
    EXPECT_GE(before, 1136);
    EXPECT_LT(newest->getPositionY(), 1136);
    EXPECT_GE(field->newestShape()->getPositionY(), newest->getPositionY() + 350);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(MatchTest, OnTheMintStyleATileMadeByATurnStandsOutLikeTheFirstRow) {
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    EXPECT_EQ(field->getTile(0)->getColor(), killer);
    tap();
    h->step(10);
    // After one turn the row holds a tile that was not in it at the start, so all four slots are
    // checked again and not just the first.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(field->getTile(slot)->getColor(), killer) << slot;
}

}  // namespace
