// SPDX-License-Identifier: MIT
// ZAGA played through the mode harness: the countdown, the mirrored slide that a tap reverses, the frame
// and the pieces that end the game, and the one piece drawn four times its picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/ZagaGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

// Checks a game of two balls that slide as mirror images about x 320 while pieces scroll down.
// Tests that need a clear field begin with playing(), which waits out the countdown and removes
// the pieces already laid out; they then add a piece or let the balls run. Frames are sixtieths of
// a second, so 240 points per second make 4 sideways a frame and 210 make 3.5 down. Where incoming
// pieces are watched, the balls are ghosted again each frame so that a hit does not end the run
// first.
constexpr int kMode = 28;

class ZagaTest : public harness::ModeTest<ZagaGameContainer, kMode> {
  protected:
    // In play, nothing in the way.
    ZagaGameContainer* playing() {
        // Play begins at frame 228, which is 3.8 s after a start, so 3.85 s reach frame 231 with
        // about three frames already played.
        ZagaGameContainer* field = playAfter(3.85f);
        if (field) harness::clearObstacles(field);
        return field;
    }
    float firstX() { return ballX(); }
    float secondX() { return h->playfield<ZagaGameContainer>()->getSecondBall()->getPositionX(); }
};

TEST_F(ZagaTest, TapsBeforePlayAreRefusedAndATapInPlayReversesBothBalls) {
    ZagaGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP SWITCH DIRECTION");
    EXPECT_FLOAT_EQ(firstX(), 205);
    EXPECT_FLOAT_EQ(secondX(), 435);
    // A tap during the prompt, during "2" and in the wait after "GO!".
    h->runSeconds(0.5f);
    harness::tap(*h, {320, 600});
    h->runSeconds(2.0f);
    harness::tap(*h, {320, 600});
    h->runSeconds(1.1f);
    harness::tap(*h, {320, 600});
    EXPECT_EQ(field->getDirection(), 0) << "no tap before play counts";
    EXPECT_FALSE(field->isPlaying());
    EXPECT_FLOAT_EQ(firstX(), 205) << "nothing moves before play";

    // At two frames a tap, the waits and taps so far add up to frame 222; twelve more reach 234,
    // past the start of play at 228.
    h->runSeconds(0.2f);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    harness::clearObstacles(field);
    h->step(30);
    EXPECT_GT(firstX(), 205);
    EXPECT_LT(secondX(), 435);
    const float before = firstX();
    harness::tap(*h, {100, 900});
    EXPECT_EQ(field->getDirection(), 1);
    h->step(10);
    EXPECT_LT(firstX(), before) << "the first ball now moves left";
    EXPECT_NEAR(firstX() + secondX(), 640, 0.01f);
}

TEST_F(ZagaTest, ThePreviewShowsTheSecondBallAloneAndBothBallsHaveTheSmallSlidingBallsOutline) {
    harness::ModeHarness preview(harness::Options{harness::RendererKind::Null, harness::Hosting::Scene});
    preview.storeInt(KEY_CURRENT_LEVEL, kMode);
    ASSERT_TRUE(preview.launchScene());
    auto* field = preview.playfield<ZagaGameContainer>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->getBall()->isVisible());
    EXPECT_TRUE(field->getSecondBall()->isVisible());
    field = dynamic_cast<ZagaGameContainer*>(preview.startMode(kMode));
    ASSERT_NE(field, nullptr);
    for (GamePhysicsCCSprite* ball : {field->getBall(), field->getSecondBall()}) {
        EXPECT_TRUE(ball->isVisible());
        EXPECT_EQ(ball->getShapeName(), "leap_1");
        EXPECT_NEAR(ball->getBoundingBox().size.height, 30, 13) << "30 points high, turning";
        // Box2D makes a contact only if at least one of the two bodies is dynamic, so a dynamic
        // ball can also meet pieces and walls that are not.
        EXPECT_EQ(ball->getBody()->GetType(), b2_dynamicBody);
    }
}

TEST_F(ZagaTest, TheCountdownStepsEvery1sAnd0_8sAfterARetryAndPlayBegins0_8sAfterGo) {
    ZagaGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // After a start each count takes 60 frames and the wait after GO 48, so play comes at 180 + 48
    // = 228. After a retry all four spells take 48 frames and end at 192.
    const struct {
        const char* when;
        int two, one, go, playing;
    } rounds[] = {{"start", 60, 120, 180, 228}, {"retry", 48, 96, 144, 192}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.when);
        const harness::CountdownFrames c = harness::watchCountdown(*h, 240);
        EXPECT_EQ(c.two, r.two);
        EXPECT_EQ(c.one, r.one);
        EXPECT_EQ(c.go, r.go);
        EXPECT_EQ(c.playing, r.playing);
        EXPECT_EQ(c.hidden, r.playing);
        EXPECT_EQ(c.firstScroll, r.playing + 1);
        // Left alone, the balls must run into a piece or the frame within ten seconds, which gives
        // the next round a real game over to retry from.
        for (int i = 0; i < 600 && !field->isGameOver(); ++i) h->step();
        ASSERT_TRUE(field->isGameOver());
        h->step(120);  // the game over dialog is up
        h->retry();
    }
}

TEST_F(ZagaTest, PiecesStandFrom600Up150To249ApartByTheirDrawnBoxesBuiltAheadTo2272) {
    ZagaGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const auto pieces = harness::lowestFirst(harness::obstacles(field));
    ASSERT_GE(pieces.size(), 3u);
    // Positions are centres, so an edge lies half the drawn height away, and gaps are measured
    // from edge to edge.
    const auto half = [](GamePhysicsCCSprite* p) { return p->getBoundingBox().size.height / 2; };
    EXPECT_FLOAT_EQ(pieces[0]->getPositionY() - half(pieces[0]), 600);
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->getPositionX(), 320);
        const float gap = (pieces[i]->getPositionY() - half(pieces[i])) -
                          (pieces[i - 1]->getPositionY() + half(pieces[i - 1]));
        EXPECT_GE(gap, 150 - 0.01f);
        EXPECT_LT(gap, 250);
    }
    EXPECT_GE(pieces.back()->getPositionY(), 2272);
    // The last but one is still below 2272, so the layout stops at the first piece to reach that
    // height.
    EXPECT_LT(pieces[pieces.size() - 2]->getPositionY(), 2272);
    h->runSeconds(3.85f);
    ASSERT_TRUE(field->isPlaying());
    field->setDistance(200000);  // top speed, so several come in
    // One comes in on the frame the newest has come below 1136, not before.
    EXPECT_GT(
        harness::refillsAt(
            *h, 1136, 240, [&] { return field->newestObstacle(); }, [&] { harness::ghostBalls(field); }),
        2);
}

TEST_F(ZagaTest, BallsCrossAtTheCentreLineAndTheFirstToReachTheFrameEndsTheGameOnce) {
    ZagaGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    bool crossed = false;
    // playing() has already run about three frames of the slide, some 12 points, and the tolerance
    // of 3 on the count below takes them in.
    int frames = 0;
    while (!field->isGameOver() && frames < 300) {
        h->step();
        ++frames;
        EXPECT_NEAR(firstX() + secondX(), 640, 0.01f);
        if (firstX() > 320 && secondX() < 320) crossed = true;
    }
    EXPECT_TRUE(crossed) << "the balls pass through each other";
    ASSERT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    // 205 -> 615 (the wall's inner edge less the radius) at 240 points per second: about 1.7 s.
    EXPECT_NEAR(frames, 103, 3);
    EXPECT_GT(firstX(), 600);
}

TEST_F(ZagaTest, APieceInTheWayEndsTheGame) {
    ZagaGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    // The balls run together; the middle pillar comes down between them as they meet.
    ASSERT_NE(field->addPiece(11, 340), nullptr);
    // Sixty frames carry a ball about 240 points, from near 217 to 457, well short of the 615
    // where it meets the wall. What ends this run is therefore the pillar and not the frame.
    h->step(60);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(ZagaTest, EveryFrameOfPlayScoresTheScrollStepTruncated) {
    ZagaGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    // Drops the scores already reported during the frames that playing() ran.
    h->listener().clear();
    const float before = field->getDistance();
    h->step(4);
    EXPECT_EQ(h->listener().heights(), (std::vector<int>{3, 3, 3, 3})) << "210 points per second";
    // Four steps of 3.5 add 14 to the distance although the reported scores add up to 12. Cutting
    // the stored value too would make the speed grow more slowly, since it is worked out from the
    // distance.
    EXPECT_NEAR(field->getDistance() - before, 4 * 3.5f, 0.01f) << "the distance keeps the fraction";
}

TEST_F(ZagaTest, TheSpeedGrowsWithTheDistanceAloneUpTo480) {
    // The speed is 210 plus 0.00144 for each point of distance: 100000 gives 354, and 187500 is
    // just where the limit of 480 is reached.
    const struct {
        float distance, speed;
    } cases[] = {{0, 210}, {100000, 354}, {187500, 480}, {187501, 480}, {1e7f, 480}};
    for (const auto& c : cases)
        EXPECT_NEAR(ZagaGameContainer::kSpeed.at(c.distance), c.speed, 0.01f) << c.distance;
}

TEST_F(ZagaTest, TheBigPieceIsDrawnFourTimesItsPictureCollidesAsDrawnAndStandsOnItsBottomEdge) {
    ZagaGameContainer* field = playing();
    ASSERT_NE(field, nullptr);
    GamePhysicsCCSprite* big = field->addPiece(ZagaGameContainer::kBigPiece, 700);
    ASSERT_NE(big, nullptr);
    const float drawn = big->getBoundingBox().size.height;
    EXPECT_FLOAT_EQ(drawn, 4 * big->getContentSize().height);
    EXPECT_FLOAT_EQ(big->getPositionY(), 700 + drawn / 2);
    b2AABB box;
    // The box starts inverted, so the first Combine takes over that fixture's bounds whole;
    // starting from zeros would stretch the result to the origin.
    box.lowerBound = {1e9f, 1e9f};
    box.upperBound = {-1e9f, -1e9f};
    for (b2Fixture* f = big->getBody()->GetFixtureList(); f; f = f->GetNext())
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) box.Combine(box, f->GetAABB(c));
    EXPECT_NEAR((box.upperBound.y - box.lowerBound.y) * PTM_RATIO, drawn, 3.0f) << "a polygon skin aside";
}

TEST_F(ZagaTest, OnePieceComesInPerFrameAndPiecesLeaveOnceWhollyBelowTheScreen) {
    ZagaGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->runSeconds(3.85f);
    ASSERT_TRUE(field->isPlaying());
    field->setDistance(200000);  // 8 points a frame
    size_t count = harness::obstacles(field).size();
    for (int f = 0; f < 600; ++f) {
        harness::ghostBalls(field);
        // Putting the balls back near the middle each frame keeps the slide, 4 points at a time,
        // from carrying them to the frame.
        field->getBall()->setPositionX(300);
        field->getSecondBall()->setPositionX(340);
        h->step();
        const auto now = harness::obstacles(field);
        EXPECT_LE(now.size(), count + 1);
        count = now.size();
        // The 8 points allow for one frame's step at top speed, since a piece moves before it can
        // be found to have left.
        for (GamePhysicsCCSprite* p : now) EXPECT_GE(p->getPositionY(), -p->getBoundingBox().size.height - 8);
    }
    EXPECT_FALSE(field->isGameOver());
}

}  // namespace
