// SPDX-License-Identifier: MIT
// DUALLINE played through the mode harness: two balls, two fingers, two tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/DualLineGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Plays DUALLINE with simulated fingers: finger 0 on the left ball, finger 1 on the right. The
// helpers press or lift a finger and run one frame, so the listener's count of height reports
// tells how many frames were really played. The tests follow one rule through its cases: the
// tracks scroll only while both balls are held, a lift pauses them and shows the hint, and a ball
// meeting its frame ends the run. The rest check the colours, the kinds each track draws, the
// speed curve and how far ahead the tracks are built. Tests that run long without steering first
// turn the balls into ghosts.
constexpr int kMode = 23;
// Where the balls rest after the layout, so a touch here lands on its ball. The x values are the
// middles of the two halves of a 640 point wide screen.
constexpr Vec2 kLeft{160, 300}, kRight{480, 300};

class DualLineTest : public harness::ModeFieldTest<DualLineGameContainer, kMode> {
  protected:
    // The frame after the touch is part of the helper. When this touch completes the pair, that
    // frame is already played and reported.
    void hold(Vec2 at, int finger) {
        h->touchBegin(at, finger);
        h->step();
    }
    void lift(Vec2 at, int finger) {
        h->touchEnd(at, finger);
        h->step();
    }
    // Takes two frames. Only the second one scrolls, so after a fresh start exactly one height
    // report follows from this call.
    void holdBoth() {
        hold(kLeft, 0);
        hold(kRight, 1);
    }
};

TEST_F(DualLineTest, PlayWaitsForBothBallsThenScrollsAt150PointsPerSecond) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "HOLD TWO BALL TO START");
    EXPECT_NE(field->getBatchNode(), nullptr) << "the dual sheet's batch";
    ASSERT_NE(field->getLeftBall(), nullptr);
    ASSERT_NE(field->getRightBall(), nullptr);
    EXPECT_TRUE(field->getLeftBall()->isVisible());
    EXPECT_TRUE(field->getRightBall()->isVisible());
    for (GamePhysicsCCSprite* b : {field->getLeftBall(), field->getRightBall()})
        EXPECT_NEAR(b->getContentSize().height * b->getScaleY(), 40, 0.01f) << "drawn 40 points high";
    EXPECT_EQ(field->getLeftBall()->getBody()->GetType(), b2_staticBody) << "a ball never held meets nothing";
    // Any piece of the layout would do to measure the scroll; its movement from y0 is the distance
    // travelled.
    GamePhysicsCCSprite* marker = harness::lowestObstacle(field);
    ASSERT_NE(marker, nullptr);
    const float y0 = marker->getPositionY();

    hold(kLeft, 0);
    h->drag(kLeft, {200, 320}, 5, 0);
    h->step(30);
    EXPECT_FALSE(field->isPlaying()) << "one ball held is not enough";
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(field->getLeftBall()->getPosition(), kLeft) << "no ball moves while only one is held";
    EXPECT_FLOAT_EQ(marker->getPositionY(), y0);
    // Holding a ball makes its body dynamic even before play begins, while the other one stays
    // static until it is held too.
    EXPECT_EQ(field->getLeftBall()->getBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(field->getRightBall()->getBody()->GetType(), b2_staticBody);

    hold(kRight, 1);
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    // One frame at 150 points per second is 2.5 points. The 59 frames that follow make it a full
    // second.
    EXPECT_NEAR(y0 - marker->getPositionY(), 150 / 60.0f, 0.01f);
    h->step(59);
    EXPECT_NEAR(y0 - marker->getPositionY(), 150.0f, 0.5f) << "150 points per second, growing slowly";
    // The first frame moved 2.5 points but reports 2: the listener gets whole points.
    EXPECT_EQ(h->listener().heights().front(), 2);
}

TEST_F(DualLineTest, BeforeTheFirstStartALiftShowsTheResumeHintUnderThePrompt) {
    ASSERT_NE(start(), nullptr);
    hold(kLeft, 0);
    EXPECT_FALSE(h->descVisible());
    lift(kLeft, 0);
    EXPECT_TRUE(h->descVisible());
    EXPECT_TRUE(h->tipVisible()) << "the prompt stays until both balls are held";
    EXPECT_FALSE(field->isPlaying());
    holdBoth();
    EXPECT_FALSE(h->descVisible());
    EXPECT_FALSE(h->tipVisible());
}

TEST_F(DualLineTest, EachFingerDragsItsOwnBall) {
    ASSERT_NE(start(), nullptr);
    holdBoth();
    h->drag(kLeft, {150, 280}, 4, 0);
    // The second drag must leave the left ball where the first one put it. Both are checked only
    // afterwards, so a finger moving the wrong ball would show.
    h->drag(kRight, {500, 310}, 4, 1);
    EXPECT_EQ(field->getLeftBall()->getPosition(), Vec2(150, 280));
    EXPECT_EQ(field->getRightBall()->getPosition(), Vec2(500, 310));
    const b2Vec2 body = field->getRightBall()->getBody()->GetPosition();
    // The body is in metres, at 128 points to the metre: 500 points are 3.90625 m. A body left
    // behind by its sprite would collide in the wrong place.
    EXPECT_FLOAT_EQ(body.x, 500 / 128.0f);
    EXPECT_FLOAT_EQ(body.y, 310 / 128.0f);
}

TEST_F(DualLineTest, LiftingEitherFingerPausesAndHoldingBothAgainResumes) {
    for (int lifted : {0, 1}) {
        SCOPED_TRACE(lifted == 0 ? "left finger" : "right finger");
        ASSERT_NE(start(), nullptr);
        holdBoth();
        hold({320, 900}, 2);  // a third finger holds nothing
        lift({320, 900}, 2);
        // The one report comes from holding both balls. The third finger's press and lift add
        // none, so they neither paused nor resumed the game.
        EXPECT_EQ(h->listener().count("onVisibleDesc"), 1) << "a finger on no ball changes nothing";
        const int frames = h->listener().count("onUpdateHeight");

        const Vec2 at = lifted == 0 ? kLeft : kRight;
        lift(at, lifted);
        h->step(10);
        // isHeld(true) asks about the left ball. For finger 0 this line asks about the left one
        // and the next about the right; for finger 1 they swap.
        EXPECT_FALSE(field->isHeld(lifted == 0));
        EXPECT_TRUE(field->isHeld(lifted != 0));
        EXPECT_TRUE(h->descVisible()) << "the resume hint shows";
        // Lifting ran one frame and the step ten more, yet no report was added: the pause stops
        // the score as well as the scroll.
        EXPECT_EQ(h->listener().count("onUpdateHeight"), frames);

        hold(at, lifted);
        EXPECT_FALSE(h->descVisible());
        EXPECT_EQ(h->listener().count("onUpdateHeight"), frames + 1);
    }
}

TEST_F(DualLineTest, AFingerLetsGoOfItsOwnBallWhereverItLifts) {
    ASSERT_NE(start(), nullptr);
    holdBoth();
    lift(kRight, 1);
    // Paused, the left finger wanders into the right half and lifts there: it lets go of the left ball,
    // and the right ball, held by nobody, stays let go.
    h->touchMove({400, 300}, 0);
    h->step();
    // The finger is now over the right half, but ownership was settled at the press. Judging by
    // position would try to let go of the right ball and leave the left one held.
    lift({400, 300}, 0);
    EXPECT_FALSE(field->isHeld(true));
    EXPECT_FALSE(field->isHeld(false));
    hold(kRight, 1);
    // The single report is the second frame of holdBoth(). Holding the right ball alone adds none.
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 1) << "one ball held again is not both";
    EXPECT_TRUE(h->descVisible());
}

TEST_F(DualLineTest, EitherBallMeetingItsFrameEndsTheGameOnce) {
    for (bool leftBall : {true, false}) {
        SCOPED_TRACE(leftBall ? "left ball" : "right ball");
        // Hosted in a scene, since the score posted at the end is counted on the host below.
        ASSERT_NE(start(harness::Hosting::Scene), nullptr);
        holdBoth();
        const Vec2 from = leftBall ? kLeft : kRight;
        // Each point is 4 points short of its half's right edge, 320 or 640, so a ball 40 points
        // high overlaps the frame there.
        const Vec2 wall = leftBall ? Vec2{316, 300} : Vec2{636, 300};
        h->drag(from, wall, 8, leftBall ? 0 : 1);
        ASSERT_TRUE(field->isGameOver());
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
        const int reports = h->listener().count("onUpdateHeight");
        lift(wall, leftBall ? 0 : 1);
        EXPECT_FALSE(h->descVisible()) << "no resume hint after the end";
        // Holding both balls again would resume a paused game. After the end it must not: the
        // report count stays the same for 60 frames.
        holdBoth();
        h->step(60);
        EXPECT_EQ(h->listener().count("onUpdateHeight"), reports);
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
        ASSERT_EQ(h->host().count("postScore"), 1);
        EXPECT_EQ(h->host().last("postScore")->text(0), "com.qmv.games.pathlumen.dualmode.highscores");
    }
}

// The mint style's own colour nearly vanishes on the white field: every bar, also those built during
// play, and both frames take the darkened killer colour; the balls stay black.
TEST_F(DualLineTest, OnTheMintStyleEveryBarBuiltDuringPlayStandsOutFromTheField) {
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    // If the darkened colour equalled the table colour, the colour check below could not tell them
    // apart.
    ASSERT_NE(killer, getStyleTableColor(1));
    std::set<const b2Body*> laidOut;
    // Remembers the bodies of the layout by address only; they are compared later but not read,
    // since some may be destroyed during play.
    for (const b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext()) laidOut.insert(b);
    harness::ghostBalls(field);
    holdBoth();
    h->step(240);
    ASSERT_FALSE(field->isGameOver());
    int builtInPlay = 0;
    for (const b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext()) {
        auto* piece = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
        // Skips bodies without a sprite and the balls, which stay black.
        if (!piece || piece->getTag() == kTagBall) continue;
        // Counts the pieces whose body was not there at the layout. Box2D can hand out a destroyed
        // body's address again, so the count may be too low but not too high.
        builtInPlay += laidOut.count(b) == 0;
        EXPECT_EQ(piece->getColor(), killer) << "tag " << piece->getTag() << " at " << piece->getPositionY();
        EXPECT_GE(contrastRatio(piece->getColor(), {255, 255, 255}), kKillerContrast);
    }
    // Guards against an empty proof: without a bar built in play, the loop would have checked the
    // layout alone.
    EXPECT_GT(builtInPlay, 0);
    for (GamePhysicsCCSprite* ball : field->getBalls()) EXPECT_EQ(ball->getColor(), engine::Color3B(0, 0, 0));
}

TEST_F(DualLineTest, EachTrackDrawsItsOwnKindsAndBothKeepUpWithTheScroll) {
    ASSERT_NE(start(), nullptr);
    std::set<int> left, right;
    // 400 draws a track for the 32 kinds each may draw, so that a kind missing from the set means
    // it is not offered rather than bad luck.
    for (int i = 0; i < 400; ++i) {
        if (LineBase* l = field->createRandomLine(true)) left.insert(l->getType());
        if (LineBase* r = field->createRandomLine(false)) right.insert(r->getType());
    }
    EXPECT_TRUE(left.count(68));
    EXPECT_FALSE(left.count(69)) << "the piece swaying in from the right never comes on the left";
    EXPECT_TRUE(right.count(69));
    EXPECT_FALSE(right.count(68));
    for (int kind = 60; kind <= 92; ++kind) {
        if (kind != 69) {
            EXPECT_TRUE(left.count(kind)) << kind;
        }
        if (kind != 68) {
            EXPECT_TRUE(right.count(kind)) << kind;
        }
    }
    EXPECT_FLOAT_EQ(field->newestSegment(true)->getAnchor().x, 160);
    EXPECT_FLOAT_EQ(field->newestSegment(false)->getAnchor().x, 480);
}

TEST_F(DualLineTest, TheTracksGoNoFasterThan1200AndStayBuiltAhead) {
    ASSERT_NE(start(), nullptr);
    // Below the cap the speed is 150 + 0.0009 * distance: 100000 gives 240 and 1000000 gives 1050.
    // At 1200000 the formula would reach 1230, so 1200 shows the cap.
    const struct { float distance, speed; } cases[] = {{0, 150}, {100000, 240}, {1e6f, 1050}, {1.2e6f, 1200}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DualLineGameContainer::kSpeed.at(c.distance), c.speed);
    EXPECT_LE(DualLineGameContainer::kSpeed.at(1.16e6f), 1200);
    // Each new segment stands 180 to 329 points above the top of the one before, on either track.
    for (bool left : {true, false}) {
        float least = 1e9f, most = -1e9f;
        for (int i = 0; i < 200; ++i) {
            h->clock().advanceSeconds(0.0017 * (i % 13 + 1));
            LineBase* before = field->newestSegment(left);
            const float top = before->getPostionY() + before->getContentHeight();
            LineBase* next = field->createRandomLine(left);
            ASSERT_NE(next, nullptr);
            // The gap runs from the top of the older segment to the anchor of the new one, so the
            // older one's height does not count towards it.
            least = std::min(least, next->getAnchor().y - top);
            most = std::max(most, next->getAnchor().y - top);
        }
        EXPECT_GE(least, 180);
        // Being in range is not enough: over 200 draws the least must fall near 180 and the most
        // near 329, which shows that the whole range is used.
        EXPECT_LT(least, 190);
        EXPECT_GT(most, 319);
        EXPECT_LE(most, 329);
    }
    // Starts afresh because the 400 segments drawn above reach far beyond two screens and would
    // make the next check pass whatever the layout did.
    ASSERT_NE(start(), nullptr);
    // Both tracks reach twice the screen height, right after the layout and after a long run.
    for (int round = 0; round < 2; ++round) {
        EXPECT_GE(field->newestSegment(true)->getPostionY(), 2272);
        EXPECT_GE(field->newestSegment(false)->getPostionY(), 2272);
        if (round == 0) {
            holdBoth();
            harness::ghostBalls(field);
            // Puts the run at full speed: 1200 points per second are 20 a frame, so 300 frames
            // scroll 6000 points, more than five screens.
            field->setDistance(1.2e6f);
            h->step(300);
            EXPECT_EQ(h->listener().heights().back(), 20);
        }
    }
}

}  // namespace
