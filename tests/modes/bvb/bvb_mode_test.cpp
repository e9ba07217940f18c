// SPDX-License-Identifier: MIT
// BALL VS BLOCK played through the mode harness: the chain, food, blocks met from below and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/StyleColors.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/BVBGameContainer.h"

namespace {

using engine::Vec2;

constexpr int kMode = 38;

// Shares the set-up for the tests below. Both place() and countLabel() read the head through
// `field` without a null check, so they may be called only after start() has succeeded and before
// the last ball is lost, when getHead() turns null.
class BVBTest : public harness::ModeFieldTest<BVBGameContainer, kMode> {
  protected:
    // Climbing, on a field with nothing but the chain.
    BVBGameContainer* startClimbing() {
        // A failed start comes back as null, so callers assert on the result before they touch
        // `field`.
        if (!start()) return nullptr;
        // The pieces are gathered first and destroyed after the walk, because destroying one can
        // take its body out of the very list the loop is following. The Ptr holds keep each piece
        // alive until its turn comes.
        std::vector<engine::Ptr<LineBVBSprite>> pieces;
        for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
            if (auto* p = dynamic_cast<LineBVBSprite*>(nodeForBody(b))) pieces.emplace_back(p);
        for (auto& p : pieces) p->destroyBrick();
        // The field is cleared before this tap, so nothing can be hit or eaten between the start
        // of the climb and the test's own pieces.
        harness::tap(*h, {320, 300});
        return field->isPlaying() ? field : nullptr;
    }
    // A piece `above` points over the head, in the head's column unless `dx` says otherwise.
    LineBVBSprite* place(int kind, int value, float above, float dx = 0) {
        // Positions are taken from the head at the moment of the call, so a piece placed later in
        // a climb still lands at the asked distance.
        const Vec2 head = field->getHead()->getPosition();
        auto piece = LineBVBSprite::createWithType(head + Vec2(dx, above), kind, value);
        piece->addBodyToWorld(field->getWorld());
        // A kinematic body is moved by neither gravity nor contacts, so the piece stays where it
        // was put while the head comes up to it.
        piece->getBody()->SetType(b2_kinematicBody);
        field->getStage()->addChild(piece);
        // The caller gets a bare pointer and the local hold ends here. A test that looks at a
        // piece after it may have left the stage must take its own Ptr first.
        return piece.get();
    }
    // The number on the head counts the balls behind it, one less than the chain: 5 balls read
    // "4". A missing label gives "?", which fails the comparison instead of crashing.
    std::string countLabel() {
        auto* label = dynamic_cast<engine::Label*>(field->getHead()->getChildByTag(99));
        return label ? label->getString() : "?";
    }
};

TEST_F(BVBTest, FiveBallsWaitForATapUnderFoodRowsAndAnEasyFullRow) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO START");
    EXPECT_EQ(field->getChain().size(), 5u);
    EXPECT_EQ(countLabel(), "4");
    EXPECT_EQ(field->getHead()->getPosition(), Vec2(320, 450));
    int full = 0;
    for (const auto& child : field->getStage()->getChildren()) {
        auto* piece = dynamic_cast<LineBVBSprite*>(child.get());
        if (!piece) continue;
        // Pieces at the start are either blocks of the full row or food under it. 1761 is the
        // row's line at 1698.5 plus 62.5, the same sum the row stacking test starts from.
        if (piece->getTag() == kBVBBlock) {
            ++full;
            EXPECT_FLOAT_EQ(piece->getPositionY(), 1761);
            EXPECT_TRUE(piece->getValue() == 1 || piece->getValue() == 2) << piece->getValue();
        } else {
            EXPECT_EQ(piece->getTag(), kBVBFood);
            EXPECT_LT(piece->getPositionY(), 1700);
        }
    }
    EXPECT_EQ(full, 5);
    int walls = 0;
    for (const auto& child : field->getStage()->getChildren())
        if (auto* wall = dynamic_cast<GamePhysicsCCSprite*>(child.get()); wall && wall->getTag() == 1000) {
            ++walls;
            EXPECT_FALSE(wall->isVisible());
            EXPECT_EQ(wall->getFrameName(), "ball.png");
            EXPECT_EQ(wall->getPosition(), Vec2(0, 0));
        }
    EXPECT_EQ(walls, 1) << "one hidden sprite holds both side walls";

    // Half a second without a touch shows that the scroll waits for the tap and not for a timer.
    h->step(30);
    EXPECT_FLOAT_EQ(field->getScroll(), 0) << "nothing climbs before the tap";
    harness::tap(*h, {100, 900});
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    h->step(60);
    // The expected climb is 61 frames of 5.5 points, about 335.5. The slack of 6 is a little over
    // one frame, so the check doesn't hang on which frame the tap takes effect.
    EXPECT_NEAR(field->getScroll(), 330 * 61 / 60.0f, 6) << "330 points a second";
    // The head starts at 450 with no scroll, and that distance must hold during the climb to
    // within about one frame of 5.5 points.
    EXPECT_NEAR(field->getHead()->getPositionY(), field->getScroll() + 450, 5.6f)
        << "the view follows the head";
}

TEST_F(BVBTest, ABlockOfThreeMetFromBelowCostsThreeBallsAndThreePointsThenTheClimbGoesOn) {
    ASSERT_NE(startClimbing(), nullptr);
    // Three is less than the chain of five, so the head breaks through and survives: 5 - 3 leaves
    // 2 balls and a label of "1". Each ball lost is reported as a height of 32.
    LineBVBSprite* block = place(kBVBBlock, 3, 120);
    // The block leaves the stage when its value runs out, and this hold lets the test still ask
    // for its parent.
    engine::Ptr<LineBVBSprite> keep(block);
    h->step(90);
    EXPECT_EQ(h->listener().heights(), (std::vector<int>{32, 32, 32}));
    EXPECT_EQ(block->getParent(), nullptr) << "the block is gone";
    EXPECT_EQ(field->getChain().size(), 2u);
    EXPECT_EQ(countLabel(), "1");
    // The factor drops to 0 while the head is held under a block, so 5.5 here proves that the
    // climb resumed by itself.
    EXPECT_FLOAT_EQ(field->getSpeedFactor(), 5.5f);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(BVBTest, ABlockBesideTheHeadCostsNothingAndSteeringClearOfAHitBlockResumesTheClimb) {
    ASSERT_NE(startClimbing(), nullptr);
    // 20 and 62.5 are the half widths of the ball and the block, so the last 2 points are the gap
    // between them.
    place(kBVBBlock, 30, 0, 20 + 62.5f + 2);  // just right of the head, level with it
    h->step(20);
    EXPECT_TRUE(h->listener().heights().empty());
    EXPECT_FLOAT_EQ(field->getSpeedFactor(), 5.5f);

    // With 25 balls against a block of 40 neither side can run out, so the head stays held. The
    // first block is by now about 110 points lower, 20 frames of 5.5, and out of the way of the
    // drag to the right.
    field->addBallT2Last(20);  // enough balls to be held a while
    place(kBVBBlock, 30, 120, -150);
    LineBVBSprite* above = place(kBVBBlock, 40, 120);
    h->step(40);
    const size_t lost = h->listener().heights().size();
    EXPECT_GE(lost, 1u);
    EXPECT_FLOAT_EQ(field->getSpeedFactor(), 0) << "held under the block";
    // The block loses one from its number for each ball it takes, so its value and the reported
    // points must agree.
    EXPECT_EQ(above->getValue(), 40 - static_cast<int>(lost));

    // Drag the finger right until the head is clear of the block's column.
    h->touchBegin({320, 300});
    h->step();
    Vec2 at(320, 300);
    // The loop ends on the frame the climb resumes. The limit of 20 moves makes a head that never
    // gets free fail the checks below instead of hanging the test.
    for (int i = 0; i < 20 && field->getSpeedFactor() == 0; ++i) {
        at = at + Vec2(6, 0);
        h->touchMove(at);
        h->step();
    }
    h->touchEnd(at);
    h->step();
    EXPECT_FLOAT_EQ(field->getSpeedFactor(), 5.5f);
    // Clear means past the block's right edge by the ball's own half width: 320 + 62.5 + 20 =
    // 402.5.
    EXPECT_GT(field->getHead()->getPositionX(), 320 + 62.5f + 20);
    EXPECT_NE(above->getParent(), nullptr) << "the block stays";
    const float x = field->getHead()->getPositionX();
    h->step(10);
    EXPECT_FLOAT_EQ(field->getHead()->getPositionX(), x) << "a lifted finger leaves the head where it is";
}

TEST_F(BVBTest, AFingerMoveSetsTheHeadsSpeedUntilTheNextMoveOrTheLift) {
    ASSERT_NE(startClimbing(), nullptr);
    h->touchBegin({320, 300});
    h->step();
    auto headX = [&] { return field->getHead()->getPositionX(); };
    // Each move is measured from the touch point before it, so the finger goes to 322, 319, 320.5
    // and 319.5. The last two moves also show that a small move stops a head that was already
    // moving.
    const struct {
        float dx;         // finger move from the last touch point
        float perSecond;  // sideways points a second the head keeps while the finger rests
    } cases[] = {
        {2, 2 * 128},    // a move of 2 points: 2 metres a second
        {-3, -3 * 128},  // the other way
        {1.5f, 0},       // 1.5 points or less stops the head
        {-1, 0},
    };
    float at = 320;
    for (const auto& c : cases) {
        at += c.dx;
        h->touchMove({at, 300});
        // This step lets the move take effect before x0 is read, so the next 12 frames measure
        // only the kept speed. A move of 2 points gives 256 a second, or 51.2 over those frames.
        h->step();
        const float x0 = headX();
        h->step(12);  // the finger rests
        EXPECT_NEAR(headX() - x0, c.perSecond * 12 / 60, 0.5f) << c.dx;
    }
    // The last case left the head at rest, so it is set moving again here. Without this move the
    // check after the lift would pass whatever the lift did.
    h->touchMove({at + 2, 300});
    h->step();
    h->touchEnd({at + 2, 300});
    h->step();
    const float x0 = headX();
    h->step(12);
    EXPECT_FLOAT_EQ(headX(), x0) << "lifting the finger stops the head";
}

TEST_F(BVBTest, FoodAddsItsNumberOfBallsToTheTail) {
    ASSERT_NE(startClimbing(), nullptr);
    // Food of 4 takes the chain from 5 to 9 balls. The hold is needed because eaten food loses
    // both its body and its parent.
    engine::Ptr<LineBVBSprite> food(place(kBVBFood, 4, 80));
    h->step(30);
    EXPECT_EQ(food->getBody(), nullptr) << "eaten food goes";
    EXPECT_EQ(food->getParent(), nullptr);
    EXPECT_EQ(field->getChain().size(), 9u);
    EXPECT_EQ(countLabel(), "8");
    EXPECT_TRUE(h->listener().heights().empty()) << "eating scores nothing";
    // The new balls get two seconds to fall into line before the spacing is checked. Neighbours
    // may then be at most 40 points apart, with 0.01 for rounding.
    h->step(120);
    for (size_t i = 1; i < field->getChain().size(); ++i)
        EXPECT_LE(field->getChain()[i]->getPosition().distance(field->getChain()[i - 1]->getPosition()),
                  40.01f);
}

TEST_F(BVBTest, APieceGoesOnceMoreThan568PointsBelowTheHead) {
    ASSERT_NE(startClimbing(), nullptr);
    struct Case {
        float above;
        bool gone;
    };
    // The two distances lie on either side of 568. The single step climbs only about 5.5 points,
    // so the piece at 540 is still inside the limit when it is checked.
    for (Case c : {Case{-540, false}, Case{-600, true}}) {
        SCOPED_TRACE(c.above);
        // An offset of 150 keeps the divider out of the head's column, so only its distance below
        // can remove it.
        engine::Ptr<LineBVBSprite> divider(place(kBVBDivider, 0, c.above, 150));
        h->step();
        EXPECT_EQ(divider->getBody() == nullptr, c.gone);
        EXPECT_EQ(divider->getParent() == nullptr, c.gone);
    }
}

TEST_F(BVBTest, EveryBlocksNumberReadsThreeToOneOnItsColour) {
    for (int style = 0; style < kStyleCount; ++style) {
        // This part covers the whole style table without chance; the loop further down checks that
        // created blocks really use the chosen digit colour.
        const engine::Color3B block = getStyleTableColor(style);
        EXPECT_GE(contrastRatio(LineBVBSprite::digitColourOn(block), block), kKillerContrast) << style;
    }
    ASSERT_NE(start(), nullptr);
    // Blocks of random colours, as the rows deal them: each shows its number in the colour that reads.
    int black = 0;
    for (int i = 0; i < 48; ++i) {
        auto piece = LineBVBSprite::createWithType({320, 600}, kBVBBlock, 7);
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->getValueLabel(), nullptr);
        const engine::Color3B digits = piece->getValueLabel()->getColor();
        EXPECT_GE(contrastRatio(digits, piece->getColor()), kKillerContrast);
        // A red channel of 0 is taken as black. The colours are random, so the final check relies
        // on at least one pale block turning up in 48.
        if (digits.r == 0) ++black;
    }
    EXPECT_GT(black, 0) << "the pale blocks get black numbers";
}

TEST_F(BVBTest, TheLastBallLostEndsTheGameOnceWithoutABurst) {
    ASSERT_NE(startClimbing(), nullptr);
    // A block of 50 outlasts the five balls, so the chain must run out under it.
    place(kBVBBlock, 50, 120);
    h->step(300);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->listener().heights().size(), 5u) << "a point for each of the five balls";
    EXPECT_EQ(field->getHead(), nullptr);
    for (const auto& child : field->getChildren())
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child.get()), nullptr);
    // A tap after the end must neither restart play nor report the end a second time.
    harness::tap(*h, {320, 300});
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(BVBTest, TheClimbQuickensWithProgressAndNeverSlowsBack) {
    ASSERT_NE(startClimbing(), nullptr);
    // The pairs stand on both sides of each change. 300 still gives 5.5 and 301 gives 6.0, while
    // 500 and 1000 already give the higher factor.
    const struct {
        float progress, factor;
    } cases[] = {{0, 5.5f}, {300, 5.5f}, {301, 6.0f}, {499, 6.0f}, {500, 6.5f}, {999, 6.5f}, {1000, 7.0f}};
    for (const auto& c : cases) {
        field->setProgress(c.progress);
        const float before = field->getScroll();
        h->step();
        EXPECT_FLOAT_EQ(field->getNormalSpeedFactor(), c.factor) << c.progress;
        EXPECT_NEAR(field->getScroll() - before, c.factor, 0.01f)
            << "a frame climbs factor x 60 x 1/60 points";
    }
    // Progress falling back to 0 must leave the highest factor reached, 7.0, in force.
    field->setProgress(0);
    h->step();
    EXPECT_FLOAT_EQ(field->getNormalSpeedFactor(), 7.0f);
}

TEST_F(BVBTest, RowsStackOnTheNewestAndFollowTheirDealingRules) {
    ASSERT_NE(start(), nullptr);
    int thin = 0;  // rows since the last full or blocks row
    // The field already holds its easy full row, so the first dealt row is judged as one that
    // follows a full row.
    ElementsType last = kRowFull;
    float top = 1698.5f + 62.5f;  // the easy full row's pieces stand a row's height over its line
    float below = 62.5f;          // the height of the row under the next
    for (int i = 0; i < 300; ++i) {
        auto* row = static_cast<LineBVB*>(field->createRandomLine());
        ASSERT_NE(row, nullptr);
        const ElementsType t = row->getType();
        const float height = t == kRowTall ? 125 : 62.5f;
        // A row stands above the one before by that row's height plus its own. From 1761, a normal
        // row comes to 1761 + 62.5 + 62.5 = 1886 and a tall one to 1948.5.
        EXPECT_FLOAT_EQ(row->getPostionY(), top + below + height) << "row " << i;
        top = row->getPostionY();
        below = height;
        // The first row after a full or blocks row sets `thin` to 0, the second makes it 1, the
        // third 2 and the fourth 3. The second may not be full, the third may be either, and the
        // fourth must be full. A blocks row on the way starts the count again.
        if (last == kRowFull || last == kRowBlocks) {
            thin = 0;
            EXPECT_TRUE(t == kRowDividers || t == kRowTall || t == kRowFood) << t;
        } else if (++thin > 2) {
            thin = 0;
            EXPECT_EQ(t, kRowFull) << "the third row after blocks is full";
        } else if (thin != 2) {
            EXPECT_NE(t, kRowFull) << "no full row right after the first thin one";
        }
        for (int s = 0; s < LineBVB::kSlots; ++s) {
            LineBVBSprite* piece = row->getSlot(s);
            // Rows other than full ones may leave slots empty.
            if (!piece) continue;
            const bool divider = piece->getKind() == kBVBDivider || piece->getKind() == kBVBTallDivider;
            // Slot 0 is at 65 and slot 2 at 320, the middle. A divider stands 57.5 further right,
            // between its slot and the next, which is why the last slot may not hold one.
            EXPECT_FLOAT_EQ(piece->getPositionX(), 65 + 127.5f * s + (divider ? 57.5f : 0));
            if (divider) {
                EXPECT_LT(s, 4);
            }
            if (t == kRowFull) {
                EXPECT_EQ(piece->getKind(), kBVBBlock);
            }
            if (t == kRowBlocks && piece->getKind() == kBVBBlock) {
                EXPECT_GE(piece->getValue(), 1);
                EXPECT_LE(piece->getValue(), 50);
            }
            if (piece->getKind() == kBVBFood) {
                EXPECT_GE(piece->getValue(), 1);
                EXPECT_LE(piece->getValue(), 5);
            }
        }
        last = t;
    }
}

TEST_F(BVBTest, AFullRowHasOneWeakBlockUnderTenAndItsOthersGrowWithALongChain) {
    ASSERT_NE(start(), nullptr);
    // The chain's length is passed straight to createLine(), so no balls need to be added. 50 and
    // 51 sit on either side of the change from 49 to 79.
    const struct {
        int balls, most;  // the chain's length, the highest value a strong block may take
    } cases[] = {{5, 49}, {50, 49}, {51, 79}, {200, 79}};
    for (const auto& c : cases) {
        int highest = 0;
        for (int i = 0; i < 60; ++i) {
            auto row = LineBVB::createLine(field->getStage(), kRowFull, field->getWorld(), {320, 3000}, false,
                                           c.balls);
            ASSERT_NE(row, nullptr);
            int weak = 0;
            for (int s = 0; s < LineBVB::kSlots; ++s) {
                // The slot is read without a null check because a full row has a block in each
                // one.
                const int v = row->getSlot(s)->getValue();
                EXPECT_GE(v, 1);
                EXPECT_LE(v, c.most) << c.balls;
                weak += v < 10;
                highest = std::max(highest, v);
            }
            EXPECT_EQ(weak, 1) << c.balls;
        }
        // The upper limit alone would also pass if the values stayed low. Over 60 rows the highest
        // must come above 37 for a limit of 49, and above 67 for 79.
        EXPECT_GT(highest, c.most - 12) << "values reach towards " << c.most;
    }
}

}  // namespace
