// SPDX-License-Identifier: MIT
// JOIN played through the mode harness: joining dots, the squares and the dot that gets away.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/JoinGameContainer.h"

namespace {

using engine::Vec2;

constexpr int kMode = 39;

// Fixture for mode 39. startFalling() gives a falling field without the layout's pieces, so a test
// can place its own dots and squares at known heights; tests of the layout itself call start() and
// keep the pieces.
class JoinTest : public harness::ModeFieldTest<JoinGameContainer, kMode> {
  protected:
    // Falling, with every obstacle made by the layout taken away.
    JoinGameContainer* startFalling() {
        if (!start()) return nullptr;
        // Collected first and destroyed afterwards, because destroying a body inside the walk
        // would break the list that GetNext() follows. Bodies whose node is not such a sprite are
        // passed over by the cast.
        std::vector<engine::Ptr<GamePhysicsCCSprite>> pieces;
        for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
            if (auto* p = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b))) pieces.emplace_back(p);
        for (auto& p : pieces) p->destroyBrick();
        // The first touch starts the fall. This point is low and between the lanes at 240 and 400.
        harness::tap(*h, {320, 40});
        return field->isPlaying() ? field : nullptr;
    }
};

TEST_F(JoinTest, TheFirstTouchStartsTheFallAndEachNewDotJoinedScoresABar) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "JOIN THE DOTS");
    h->step(30);
    ASSERT_NE(startFalling(), nullptr);
    EXPECT_FALSE(h->tipVisible());

    GamePhysicsCCSprite* a = field->makeDot({80, 700});
    GamePhysicsCCSprite* b = field->makeDot({400, 800});
    h->touchBegin({80, 700});
    h->step();
    EXPECT_EQ(field->getLastDot(), a);
    EXPECT_EQ(a->getTag(), kTagJoinDot) << "touched, not joined yet";
    h->touchMove({80, 700});  // the same dot again: its ring only
    h->step();
    EXPECT_TRUE(h->listener().heights().empty());
    h->touchMove(b->getPosition());
    h->step();
    h->touchEnd(b->getPosition());
    h->step();
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_EQ(a->getTag(), kTagJoined);
    EXPECT_EQ(b->getTag(), kTagJoined);
    EXPECT_EQ(field->getLastDot(), b);

    // Joined dots leave at the bottom without ending anything; an unjoined one does not.
    h->runSeconds(4);
    // Four seconds at 240 points per second are 960 points, so dots from 700 and 800 are both well
    // past y 20, where an unjoined dot would have ended the game.
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});

    ASSERT_NE(startFalling(), nullptr);
    // From 200 down to 20 is 180 points, three quarters of a second, so the one second run below
    // is enough.
    GamePhysicsCCSprite* c = field->makeDot({240, 200});
    harness::tap(*h, c->getPosition());
    EXPECT_EQ(c->getTag(), kTagJoinDot) << "touched first, it has nothing to join";
    h->runSeconds(1);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(JoinTest, AChinesePlayerIsToldOfDotsAtTheStartAndOfCirclesAfterARetry) {
    harness::Options chinese;
    chinese.chineseUser = true;
    ASSERT_NE(start(chinese), nullptr);
    EXPECT_EQ(h->tipText(), "连接同色点");
    harness::tap(*h, {320, 40});
    GamePhysicsCCSprite* square = field->makeSquare({320, 600});
    harness::tap(*h, square->getPosition());
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "连接同色圆形");
}

TEST_F(JoinTest, ABarThatWouldCrossASquareStopsAtItAndEndsTheGame) {
    ASSERT_NE(startFalling(), nullptr);
    field->makeDot({80, 700});
    // (240, 750) is the midpoint between (80, 700) and (400, 800), so the square sits on the bar's
    // path. All three fall at the same speed, which keeps it there until the second tap.
    field->makeSquare({240, 750});
    GamePhysicsCCSprite* far = field->makeDot({400, 800});
    harness::tap(*h, {80, 700});
    harness::tap(*h, far->getPosition());
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32}) << "the bar up to the square still counts";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(JoinTest, ATouchAnywhereInASquaresBoxEndsTheGameCornersIncluded) {
    // The square stands turned 45 degrees: its box reaches 25 x 1.414 = 35.4 points from its centre.
    const struct {
        // Take {30, 30}: both parts are under 35.4, so the point is in the box, but their sum of
        // 60 is beyond the diamond's 35.4. {37, 0} is outside the box as well.
        Vec2 offset;  // from the square's centre
        bool over;
    } cases[] = {
        {{0, 0}, true},   {{0, 31}, true},     // the diamond itself
        {{30, 30}, true}, {{-34, -34}, true},  // the corners of its box, off the diamond
        {{37, 0}, false}, {{0, -37}, false},  {{45, 0}, false},
    };
    for (const auto& c : cases) {
        ASSERT_NE(startFalling(), nullptr);
        GamePhysicsCCSprite* square = field->makeSquare({320, 800});
        // The touch begins on empty field and no dot was touched before it, so no bar is involved
        // and the square's box alone decides.
        h->touchBegin({320, 1000});
        h->step();
        const Vec2 at = square->getPosition() + c.offset;  // where it has fallen to
        h->touchMove(at);
        h->step();
        h->touchEnd(at);
        h->step();
        EXPECT_EQ(field->isGameOver(), c.over) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(JoinTest, ATouchOnABarOrAJoinedDotDoesNothing) {
    ASSERT_NE(startFalling(), nullptr);
    GamePhysicsCCSprite* a = field->makeDot({80, 700});
    GamePhysicsCCSprite* b = field->makeDot({80, 1000});
    harness::tap(*h, a->getPosition());
    harness::tap(*h, b->getPosition());
    ASSERT_EQ(h->listener().heights(), std::vector<int>{32});
    harness::tap(*h, (a->getPosition() + b->getPosition()) * 0.5f);  // the bar between them
    harness::tap(*h, a->getPosition());
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    // Tapping the joined dot a again must not make it the starting point of the next bar.
    EXPECT_EQ(field->getLastDot(), b);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(JoinTest, ObstaclesNeverRunFourSquaresNorOneLaneThriceInARow) {
    ASSERT_NE(start(), nullptr);
    int squares = 0, sameLane = 0;
    float lastX = -1;
    for (int i = 0; i < 400; ++i) {
        GamePhysicsCCSprite* made = field->createRandomObstacles();
        ASSERT_NE(made, nullptr);
        // The count is the length of the current run and drops to 0 at a dot, so three squares
        // pass and a fourth fails.
        squares = made->getTag() == kTagJoinSquare ? squares + 1 : 0;
        EXPECT_LE(squares, 3);
        // Counts repeats, not pieces: two in one lane give 1 and a third would give 2. lastX
        // starts at -1, which is no lane.
        sameLane = made->getPositionX() == lastX ? sameLane + 1 : 0;
        EXPECT_LE(sameLane, 1) << "a lane at most twice running";
        lastX = made->getPositionX();
    }
}

TEST_F(JoinTest, TheFieldStartsWithADotInViewBelowTheScoreBandAndStacksObstaclesInLanesUpTo2272) {
    ASSERT_NE(start(), nullptr);
    std::vector<GamePhysicsCCSprite*> all;  // the dots carry the ball's tag, so every bodied piece
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* p = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b))) all.push_back(p);
    std::vector<GamePhysicsCCSprite*> pieces = harness::lowestFirst(all);
    ASSERT_GE(pieces.size(), 5u);
    EXPECT_EQ(pieces.front()->getTag(), kTagJoinDot);
    // The band covers the top 130 points: the first dot stands wholly below it, the rest above the screen.
    EXPECT_LE(pieces.front()->getBoundingBox().getMaxY(), 1136 - 130);
    EXPECT_GE(pieces.front()->getBoundingBox().getMinY(), 1136 - 130 - 100) << "near the top, as before";
    EXPECT_GE(pieces[1]->getBoundingBox().getMinY(), 1136);
    EXPECT_GE(pieces.back()->getPositionY(), 2272);
    // Stacking stops with the piece that reaches 2272, so the one before it must still be lower.
    EXPECT_LT(pieces[pieces.size() - 2]->getPositionY(), 2272) << "no more than one past 2272";
    for (size_t i = 0; i < pieces.size(); ++i) {
        GamePhysicsCCSprite* p = pieces[i];
        const float x = p->getPositionX();
        EXPECT_TRUE(x == 80 || x == 240 || x == 400 || x == 560) << x;
        EXPECT_NEAR(p->getBoundingBox().size.height, p->getTag() == kTagJoinDot ? 65 : 50 * 1.4142f, 20);
        // The spacing rule is checked from the third piece on, since the first dot stands in view
        // and the second already starts above the screen.
        if (i < 2) continue;
        // Above the last one by its picture's own height, 40 points and up to 99 more.
        const float gap =
            p->getPositionY() - pieces[i - 1]->getPositionY() - pieces[i - 1]->getContentSize().height;
        EXPECT_GE(gap, 40);
        EXPECT_LE(gap, 139);
    }
}

TEST_F(JoinTest, AnUnjoinedDotEndsTheGameOnlyOnceBelowY20) {
    ASSERT_NE(startFalling(), nullptr);
    // One frame brings the dot to 20.01 and the next to 16.01. The extra hundredth keeps the first
    // frame off the limit itself.
    GamePhysicsCCSprite* dot = field->makeDot({240, 24.01f});  // 240 points a second: 4 a frame
    h->step();
    EXPECT_NEAR(dot->getPositionY(), 20.01f, 0.001f);
    EXPECT_FALSE(field->isGameOver()) << "just above 20 is still in play";
    h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

// Built anew at each call, as pieces come and go during play and a list kept across frames could
// hold destroyed sprites. The front is the lowest piece and the back the highest, which the refill
// test takes as the newest.
std::vector<GamePhysicsCCSprite*> pieces(Container* field) {
    std::vector<GamePhysicsCCSprite*> all;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* p = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b))) all.push_back(p);
    return harness::lowestFirst(all);
}

TEST_F(JoinTest, APieceComesAsTheNewestFallsBelow1136AndPiecesGoOnlyFarBelowTheBottom) {
    ASSERT_NE(start(), nullptr);
    harness::tap(*h, {320, 40});
    const harness::ModePlay* row = harness::findModePlay(kMode);
    ASSERT_NE(row, nullptr);
    GamePhysicsCCSprite* joined = pieces(field).front();
    harness::tap(*h, joined->getPosition());  // the last dot, until it has gone
    ASSERT_EQ(field->getLastDot(), joined);
    // Watches 720 frames, twelve seconds of play. keepAlive is handed in so that the run is not
    // cut short by dots that nobody joins.
    const int came = harness::refillsAt(
        *h, 1136, 60 * 12, [&] { return pieces(field).back(); }, [&] { row->keepAlive(field); });
    EXPECT_GE(came, 10);
    float lowest = 0;
    for (auto* p : pieces(field)) {
        // The 8 points are one frame's fall at the top speed, 480 / 60, the furthest a piece can
        // pass the limit in one step.
        EXPECT_GE(p->getPositionY(), -1136 - 8) << "a piece below -1136 is gone within the frame";
        lowest = std::min(lowest, p->getPositionY());
    }
    EXPECT_LT(lowest, -1000) << "... but not before";
    // A pointer kept after the dot had gone would let the next touch start a bar from a destroyed
    // sprite.
    EXPECT_EQ(field->getLastDot(), nullptr) << "the last dot joined is forgotten as it goes";
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(JoinTest, EveryPieceStillFallsInTheFrameADotGetsAway) {
    ASSERT_NE(startFalling(), nullptr);
    std::vector<GamePhysicsCCSprite*> others = {field->makeDot({240, 600}), field->makeSquare({400, 700}),
                                                field->makeDot({560, 800})};
    // One step takes it from 22 to 18, under the limit of 20. Box2D puts a new body at the head of
    // its list, so a walk that stopped at this dot would leave the others where they were.
    GamePhysicsCCSprite* low = field->makeDot({80, 22});  // made last, it is walked first
    std::vector<float> before;
    for (auto* p : others) before.push_back(p->getPositionY());
    h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_LT(low->getPositionY(), 20);
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_NEAR(before[i] - others[i]->getPositionY(), 4, 1e-3) << i;
}

TEST_F(JoinTest, TheFallSpeedGrowsWithDistanceUpToItsCap) {
    // The expected speeds follow 240 + 0.0048 x distance: 10000 adds 48, and the cap of 480 is met
    // at 50000, with a case one point to either side.
    const struct {
        float distance, speed;
    } cases[] = {{0, 240}, {10000, 288}, {49999, 479.99f}, {50001, 480}, {200000, 480}};
    for (const auto& c : cases)
        EXPECT_NEAR(JoinGameContainer::fallSpeed(c.distance), c.speed, 0.01f) << c.distance;
}

TEST_F(JoinTest, OnTheMintStyleTheDotsAndSquaresStandOutAndTheBarsKeepTheStyleColour) {
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    harness::tap(*h, {320, 40});
    GamePhysicsCCSprite* a = field->makeDot({80, 700});
    GamePhysicsCCSprite* b = field->makeDot({80, 900});
    GamePhysicsCCSprite* square = field->makeSquare({400, 700});
    // Dots take the stored style's table entry and squares the next one, both passed through
    // getKillerColor(). The bar below keeps the plain entry.
    EXPECT_EQ(a->getColor(), getKillerColor(getStyleTableColor(1)));
    EXPECT_EQ(square->getColor(), getKillerColor(getStyleTableColor(2)));
    EXPECT_GE(contrastRatio(a->getColor(), {255, 255, 255}), 3.0);
    harness::tap(*h, a->getPosition());
    harness::tap(*h, b->getPosition());
    for (GamePhysicsCCSprite* p : pieces(field))
        if (p->getTag() != kTagJoined && p->getTag() != kTagJoinSquare && p->getTag() != kTagJoinDot) {
            EXPECT_EQ(p->getColor(), getStyleTableColor(1)) << "a bar";
        }
}

}  // namespace
