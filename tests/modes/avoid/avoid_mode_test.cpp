// SPDX-License-Identifier: MIT
// AVOID played through the mode harness: circles join while the ball is dragged, in the next style
// colour, more as the score grows; a circle's picture near the ball ends the game; they go at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "lines/LineBase.h"
#include "modes/AvoidGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 4;
// Touches here take the ball, and circles meant to hit it are placed relative to this point.
constexpr Vec2 kBall{320, 300};

// With a zero mask, Box2D's default filter lets the ball touch nothing. Circles still count, since
// they are judged by their pictures and not by contacts.
void ghost(Container* field) {
    for (b2Fixture* f = field->getBall()->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.maskBits = 0;
        // GetFilterData returns a reference that was copied above, so the change takes effect only
        // when it is set back, which also makes Box2D filter existing contacts again.
        f->SetFilterData(filter);
    }
}

// Compares addresses only and never reads through the pointer, so it can be asked about a circle
// that has already been removed and freed.
bool holds(const AvoidGameContainer* field, const engine::Sprite* circle) {
    const auto& all = field->getCircles();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.get() == circle; });
}

class AvoidTest : public harness::ModeTest<AvoidGameContainer, kMode> {
  protected:
    AvoidGameContainer* start(int style = 0) { return startWith(KEY_CURRENT_STYLE, style); }
    // Takes the ball; it meets no wall from then on, so only circles can end the game.
    AvoidGameContainer* startDragging(int style = 0) {
        AvoidGameContainer* field = start(style);
        if (!field) return nullptr;
        h->touchBegin(kBall);
        // The drag starts, and the first circles join, in this step; the helper therefore returns
        // with circles already on the field.
        h->step();
        ghost(field);
        return field;
    }
    // Every circle far off to the side, so none can reach the ball by chance.
    void parkCircles(AvoidGameContainer* field) {
        // Only x changes, so the circles still scroll and still count towards the target. Those
        // that join in a later step are not parked.
        for (const auto& c : field->getCircles()) c->setPositionX(-3000);
    }
};

TEST_F(AvoidTest, ThreeCirclesJoinAboveTheScreenOnTheFirstFrameOfTheDrag) {
    AvoidGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "HOLD TO START");
    // Before the drag the target stands at 8; the first dragged frame works it out from the
    // distance and gets 3.
    EXPECT_EQ(field->getCircleTarget(), 8);
    h->step(30);
    EXPECT_TRUE(field->getCircles().empty()) << "no circles before the ball is taken";

    h->touchBegin(kBall);
    h->step();
    ASSERT_EQ(field->getCircles().size(), 3u);
    EXPECT_EQ(field->getCircleTarget(), 3);
    for (const auto& c : field->getCircles()) {
        EXPECT_EQ(c->getTag(), kTagAvoidCircle);
        EXPECT_EQ(c->getZOrder(), 200);
        // The pivots start within 400 points above the top edge at 1136.
        EXPECT_GE(c->getPositionY(), 1136);
        EXPECT_LT(c->getPositionY(), 1536);
        // An anchor this far below 0 puts the pivot 1.5 to 3.5 picture heights under the picture,
        // so turning the sprite swings it round in a wide arc.
        EXPECT_LE(c->getAnchorPoint().y, -1.5f);
        EXPECT_GE(c->getAnchorPoint().y, -3.5f);
        EXPECT_GE(c->getBoundingBox().origin.y, 1136 - 300) << "it hangs high above its pivot";
    }
}

TEST_F(AvoidTest, OneMoreCircleForEveryTwelveAndAHalfPointsUpToTwelve) {
    const struct {
        int score, target;
    } cases[] = {{0, 3}, {12, 3}, {13, 4}, {50, 7}, {112, 11}, {113, 12}, {500, 12}};
    // The target is 3 plus the whole number of 12.5-point steps, at most 12. Score 112 gives 8.96
    // steps, so 11, and 113 gives 9.04, so 12. A point is 32 units of distance.
    for (const auto& c : cases)
        EXPECT_EQ(AvoidGameContainer::circleTargetFor(c.score * 32.0f), c.target) << "score " << c.score;

    // In play the field fills up to the target as the distance grows.
    AvoidGameContainer* field = startDragging();
    ASSERT_NE(field, nullptr);
    // Distance 416 is score 13, so the target is 4 and one circle joins the three already there.
    field->setDistance(13 * 32);
    parkCircles(field);
    h->step();
    EXPECT_EQ(field->getCircles().size(), 4u);
}

TEST_F(AvoidTest, TheTrackScrollsFrom180PointsPerSecondAndStacksItsSegments180To329PointsApart) {
    const struct {
        float distance, speed;
    } cases[] = {{0, 180}, {10000, 270}, {113333, 1199.997f}, {113334, 1200}, {1e6f, 1200}};
    // The speed grows by 0.009 for each unit of distance: 180 + 10000 * 0.009 = 270. At 113334 the
    // sum would be 1200.006, just over the cap of 1200.
    for (const auto& c : cases) EXPECT_NEAR(AvoidGameContainer::kSpeed.at(c.distance), c.speed, 0.01f);

    AvoidGameContainer* field = startDragging();
    ASSERT_NE(field, nullptr);
    parkCircles(field);
    GamePhysicsCCSprite* marker = harness::lowestObstacle(field);
    ASSERT_NE(marker, nullptr);
    const float y0 = marker->getPositionY();
    h->step();
    // 180 points a second is 3 points in a frame of 1/60 s.
    EXPECT_NEAR(y0 - marker->getPositionY(), 3, 0.01f);

    const std::set<int> kinds = {0,  3,  5,  7,  9,  57, 58, 13, 20, 28, 29, 30, 31, 32, 33, 36, 37, 27, 38,
                                 35, 34, 39, 41, 42, 43, 4,  44, 45, 46, 48, 49, 50, 51, 52, 53, 47, 54};
    bool sawKind4 = false;
    for (int i = 0; i < 150; ++i) {
        // The picks depend on the clock, so it moves by a changing amount to vary them from round
        // to round.
        h->clock().advanceSeconds(0.0013 * (i % 11 + 1));
        auto* before = dynamic_cast<LineBase*>(field->createRandomLine());
        ASSERT_NE(before, nullptr);
        const float top = before->getPostionY() + before->getContentHeight();
        auto* next = dynamic_cast<LineBase*>(field->createRandomLine());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(kinds.count(next->getType()), 1u) << next->getType();
        // The free space runs from the top of the previous segment to the anchor of the next. Kind
        // 4 is placed 100 points higher, which is taken off first: top 1000 and anchor 1300 leave
        // a room of 200.
        const float room = next->getAnchor().y - top - (next->getType() == 4 ? 100 : 0);
        sawKind4 |= next->getType() == 4;
        EXPECT_GE(room, 180);
        EXPECT_LE(room, 329);
    }
    // Without a kind 4 among the picks, its extra 100 points would have gone untested.
    EXPECT_TRUE(sawKind4);
}

// Darkened where the table's colour is too pale to see on the white field (the black style's mint).
TEST_F(AvoidTest, CirclesTakeTheNextColourOfTheStyleTableAndBlackForACustomStyle) {
    const struct {
        int style;
        engine::Color3B colour;
    } cases[] = {{3, {235, 205, 177}}, {10, {173, 203, 33}}, {0, {186, 239, 209}}, {11, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        AvoidGameContainer* field = startDragging(c.style);
        ASSERT_NE(field, nullptr);
        ASSERT_FALSE(field->getCircles().empty());
        const engine::Color3B drawn = field->getCircles().front()->getColor();
        // The table colour goes through the same darkening as the drawn one. This alone would pass
        // if nothing were darkened, so the next check asks for the contrast with white itself.
        EXPECT_EQ(drawn, getKillerColor(c.colour));
        EXPECT_GE(contrastRatio(drawn, {255, 255, 255}), kKillerContrast);
    }
}

TEST_F(AvoidTest, ACirclePictureNearTheDrawnBallEndsTheGameWithoutABody) {
    // The ball is drawn 50 points across and the circle 60: they meet at 55 points apart.
    const struct {
        float apart;
        bool over;
    } cases[] = {{54, true}, {56, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("apart " + std::to_string(c.apart));
        AvoidGameContainer* field = startDragging();
        ASSERT_NE(field, nullptr);
        // Moves the circles that joined by themselves out of the way, so only the one added below
        // can decide the result.
        parkCircles(field);
        engine::Sprite* circle = field->addCircle(kBall);
        ASSERT_NE(circle, nullptr);
        // Its running actions would turn or move it away from the exact place set below.
        circle->stopAllActions();
        // Centres the anchor, so that the position is the middle of the picture and the distance
        // to the ball is exact.
        circle->setAnchorPoint({0.5f, 0.5f});
        circle->setRotation(0);
        circle->setPosition(kBall + Vec2(c.apart, 0));
        // Distance 0 keeps the speed at 180, hence the 3 points of the next step. They hardly
        // change the gap: 54 becomes 54.08 and 56 becomes 56.08, on either side of 55.
        field->setDistance(0);
        h->step();  // the circle moves down by this frame's step (3 points) and is judged
        EXPECT_EQ(field->isGameOver(), c.over);
        if (c.over) {
            EXPECT_EQ(h->listener().count("onGameOver"), 1);
            EXPECT_TRUE(field->getCircles().empty()) << "every circle goes with the game over";
            h->step(30);
            // The field keeps running after the end, and the listener must not be told a second
            // time.
            EXPECT_EQ(h->listener().count("onGameOver"), 1);
        }
    }
}

TEST_F(AvoidTest, LiftingPausesTheCirclesWithTheTrackAndNoneJoinWhilePaused) {
    AvoidGameContainer* field = startDragging();
    ASSERT_NE(field, nullptr);
    parkCircles(field);
    h->step(5);
    h->touchEnd(kBall);
    // The positions are read after this step, once the lift has taken effect.
    h->step();
    std::vector<float> ys;
    for (const auto& c : field->getCircles()) ys.push_back(c->getPositionY());
    const size_t count = ys.size();
    field->setDistance(100 * 32);  // a target of 11, but no drag
    h->step(60);
    ASSERT_EQ(field->getCircles().size(), count);
    // Comparing by index works because no circle joins or leaves during the pause.
    for (size_t i = 0; i < count; ++i) EXPECT_FLOAT_EQ(field->getCircles()[i]->getPositionY(), ys[i]);

    h->touchBegin(kBall);
    h->step();
    EXPECT_LT(field->getCircles().front()->getPositionY(), ys.front()) << "holding the ball resumes them";
    // The shortfall is made up in one frame: 3 circles become 11 at once.
    EXPECT_EQ(field->getCircles().size(), 11u);
}

TEST_F(AvoidTest, ACircleSwungUnderItsPivotOffTheBottomGoesAndARetryStartsWithNone) {
    AvoidGameContainer* field = startDragging();
    ASSERT_NE(field, nullptr);
    parkCircles(field);
    // Below the bottom, a circle goes only while it hangs under its pivot: turned 91 to 269 degrees.
    const struct {
        float rotation;
        bool goes;
    } cases[] = {{0, false},   {90, false},  {91, true},   {180, true},   {269, true},
                 {270, false}, {300, false}, {-180, true}, {-300, false}, {451, true}};
    // Angles count modulo a full turn: -180 is 180 and goes, -300 is 60 and stays, 451 is 91 and
    // goes.
    for (const auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        // Under the bottom edge, and too far to the right to reach the ball.
        engine::Sprite* circle = field->addCircle({3000, -400});
        ASSERT_NE(circle, nullptr);
        // Without this the circle's own actions could change the angle under test before it is
        // judged.
        circle->stopAllActions();
        circle->setRotation(c.rotation);
        h->step();
        EXPECT_EQ(holds(field, circle), !c.goes);
    }

    engine::Sprite* onBall = field->addCircle(kBall);
    ASSERT_NE(onBall, nullptr);
    // Brings the picture from high above its pivot onto the ball, which ends the game.
    onBall->setAnchorPoint({0.5f, 0.5f});
    h->step();
    h->touchEnd(kBall);
    h->step(60);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    EXPECT_TRUE(field->getCircles().empty());
    // The target is back at its value from before the drag, so a retry starts like a first run.
    EXPECT_EQ(field->getCircleTarget(), 8);
}

}  // namespace
