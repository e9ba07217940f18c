// SPDX-License-Identifier: MIT
// DISCOLOR played through the mode harness: three lanes, swipes of one lane, catches that change colour.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "modes/DiscolorGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// These tests play a real DiscolorGameContainer through the harness, steering with swipes and
// placing balls by hand so that a catch does not depend on the random draw. Types run from 0 to 2
// and decide the colour: meeting another type scores and passes that type to the player, meeting
// the player's own type ends the game. At the starting speed of 480 a ball falls 8 points a frame.
// Catches are read from the listener as a height of 32, which counts as one point of score.
constexpr int kMode = 29;

// The player is a LineDiscolorSprite too, so the tag is what picks out the falling balls. The
// pointers are not owned: a ball the field drops during a later step must be held in a Ptr to be
// read afterwards.
std::vector<LineDiscolorSprite*> fallingBalls(Container* field) {
    std::vector<LineDiscolorSprite*> out;
    for (const auto& child : field->getChildren())
        if (auto* b = dynamic_cast<LineDiscolorSprite*>(child.get());
            b && b->getTag() == DiscolorGameContainer::kTagFalling)
            out.push_back(b);
    return out;
}

bool sameColour(engine::Color3B a, engine::Color3B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class DiscolorTest : public harness::ModeTest<DiscolorGameContainer, kMode> {
  protected:
    // A multicoloured skin: the ball still wears its type's colour.
    DiscolorGameContainer* start() { return startWith(KEY_CURRENT_BALL, 40); }
    // Into play, with no ball anywhere near the player for a second or so.
    DiscolorGameContainer* startPlaying() {
        DiscolorGameContainer* field = start();
        if (!field) return nullptr;
        // Play comes at frame 318 of a first start; 600 frames is only a bound, and a mode that
        // never gets there yields null for the caller's assertion.
        for (int i = 0; i < 600 && !field->isPlaying(); ++i) h->step();
        return field->isPlaying() ? field : nullptr;
    }
    // One touch: down, moved sideways by `dx` in one step, then by as much again, up.
    void swipe(float dx) {
        h->touchBegin({320, 600});
        h->step();
        h->touchMove({320 + dx, 600});
        h->step();
        h->touchMove({320 + 2 * dx, 600});
        h->step();
        h->touchEnd({320 + 2 * dx, 600});
        h->step(8);
    }
    // A falling ball of `type` put just above the player.
    LineDiscolorSprite* ballAbove(DiscolorGameContainer* field, int type) {
        LineDiscolorSprite* ball = field->createRandomSprite();
        if (!ball) return nullptr;
        // Overrides the randomly drawn type, so the caller decides whether the ball scores or
        // kills.
        ball->setShapeType(type);
        // The ball starts 120 points above the player's centre, in whatever lane the player is.
        // Half heights of 40 and 25 meet at 65 apart, which 8 points a frame reaches in 7 frames,
        // so the 12 steps the tests take are enough.
        ball->setPositionFromSprite({field->getPlayer()->getPositionX(), 420});
        return ball;
    }
};

TEST_F(DiscolorTest, ThePlayerWaitsInTheMiddleAndTheBallsStandInTheLanesUpToTwoScreens) {
    DiscolorGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "SLIDE LEFT OR RIGHT\nAVOID SAME COLOR BALL");
    LineDiscolorSprite* player = field->getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->getPosition(), Vec2(320, 300));
    EXPECT_NEAR(player->getContentSize().height * player->getScaleY(), 80, 0.01f);
    EXPECT_TRUE(sameColour(player->getColor(), LineDiscolorSprite::colourOf(player->getShapeType())));

    std::vector<LineDiscolorSprite*> balls = fallingBalls(field);
    ASSERT_GE(balls.size(), 5u);
    // The gaps below are taken between neighbours in height, so the balls have to be in order from
    // the bottom up.
    std::sort(balls.begin(), balls.end(),
              [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    // This is the picture's height before scaling, while the ball is drawn 50 high. The layout
    // spaces balls by the unscaled height, so the gaps below subtract it and not 50.
    const float h0 = balls[0]->getContentSize().height;
    EXPECT_FLOAT_EQ(balls[0]->getPositionY(), 800 + h0 / 2);
    std::set<float> lanes;
    for (size_t i = 0; i < balls.size(); ++i) {
        lanes.insert(balls[i]->getPositionX());
        EXPECT_NEAR(balls[i]->getContentSize().height * balls[i]->getScaleY(), 50, 0.01f);
        EXPECT_TRUE(sameColour(balls[i]->getColor(), LineDiscolorSprite::colourOf(balls[i]->getShapeType())));
        if (i == 0) continue;
        const float gap = balls[i]->getPositionY() - balls[i - 1]->getPositionY() - h0;
        EXPECT_GE(gap, 50);
        EXPECT_LT(gap, 150);
    }
    EXPECT_EQ(lanes, (std::set<float>{167, 320, 473}));
    // Two screens of 1136 points.
    EXPECT_GE(balls.back()->getPositionY(), 2272);

    // In play 60 points would change the lane, so staying in lane 1 shows the swipe was refused.
    swipe(60);
    EXPECT_EQ(field->getLane(), 1) << "no swipes before play";
}

TEST_F(DiscolorTest, ASwipeOfMoreThanFortyPointsMovesOneLaneOncePerTouch) {
    struct Case {
        int fromLane;
        float dx;
        int lane;
    } cases[] = {
        {1, 40, 1},  {1, -40, 1}, {1, 41, 2}, {1, -41, 0},
        {1, 200, 2}, {0, 300, 1}, {2, 41, 2},  // into the outer edge: the lane stays, the move still runs
        {0, -41, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from lane " << c.fromLane << " by " << c.dx);
        DiscolorGameContainer* field = startPlaying();
        ASSERT_NE(field, nullptr);
        // A fresh game begins in the middle lane, so the outer lanes are reached by a swipe first.
        if (c.fromLane != 1) swipe(c.fromLane == 0 ? -60 : 60);
        ASSERT_EQ(field->getLane(), c.fromLane);
        // Makes the click the last request; it stays so unless a lane change asks for the swap
        // sound.
        engine::Audio::getInstance().playEffect("sound/click.mp3");
        h->touchBegin({320, 600});
        h->step();
        h->touchMove({320 + c.dx, 600});
        h->step();
        const bool moved = std::abs(c.dx) > 40;
        EXPECT_EQ(field->isMoving(), moved);
        EXPECT_EQ(engine::Audio::getInstance().lastRequest(),
                  moved ? "effect:sound/swap.mp3" : "effect:sound/click.mp3")
            << "every lane change sounds, the outer edge's too";
        if (moved) h->touchMove({320 + 2 * c.dx, 600});  // the same touch again: ignored
        h->step(8);
        // In the 40-point cases the finger lifts 80 points from where it went down, so the
        // unchanged lane also shows that lifting alone is no swipe.
        h->touchEnd({320 + 2 * c.dx, 600});
        h->step();
        EXPECT_EQ(field->getLane(), c.lane);
        EXPECT_FLOAT_EQ(field->getPlayer()->getPositionX(), DiscolorGameContainer::kLanePoints[c.lane].x);
    }
}

TEST_F(DiscolorTest, TouchesAreRefusedWhileTheLaneChanges) {
    DiscolorGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    h->touchBegin({320, 600});
    h->step();
    h->touchMove({380, 600});
    // The finger lifts before the next step, and the lane change still runs on without it.
    h->touchEnd({380, 600});
    h->step();
    ASSERT_TRUE(field->isMoving());
    h->touchBegin({380, 600});  // a second swipe while the ball is on its way
    h->step();
    h->touchMove({460, 600});
    h->step(8);
    h->touchEnd({460, 600});
    h->step();
    EXPECT_EQ(field->getLane(), 2);
    EXPECT_FALSE(field->isMoving());
    swipe(-60);
    EXPECT_EQ(field->getLane(), 1) << "a new touch afterwards is taken";
}

TEST_F(DiscolorTest, ABallOfAnotherColourIsCaughtForAPointAndItsColourBecomesTheDangerousOne) {
    DiscolorGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    LineDiscolorSprite* player = field->getPlayer();
    const int first = player->getShapeType();
    // The next type round, never the player's own: 0 gives 1, and 2 wraps to 0.
    const int other = (first + 1) % 3;
    ASSERT_NE(ballAbove(field, other), nullptr);
    h->step(12);
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_EQ(player->getShapeType(), other);
    EXPECT_TRUE(sameColour(player->getColor(), LineDiscolorSprite::colourOf(other)));
    EXPECT_FALSE(field->isGameOver());
    EXPECT_FLOAT_EQ(field->getHeight(), 32);

    // The same type again, which the player now wears after the first catch, so this ball ends the
    // game and the score stays at 1.
    ASSERT_NE(ballAbove(field, other), nullptr);
    h->step(12);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->score(), 1);
    const float angle = player->getRotation();
    h->step(30);
    EXPECT_FLOAT_EQ(player->getRotation(), angle) << "the player stops spinning";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(DiscolorTest, TwoBallsMetInOneFrameCountOneAtATime) {
    DiscolorGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    LineDiscolorSprite* player = field->getPlayer();
    // Both balls get this one type, so the outcome is the same whichever is handled first.
    const int other = (player->getShapeType() + 1) % 3;
    // Both on the player at once: the first catch makes the second one the player's own colour.
    for (float dy : {0.0f, 10.0f}) {
        LineDiscolorSprite* ball = ballAbove(field, other);
        ASSERT_NE(ball, nullptr);
        ball->setPositionFromSprite(player->getPosition() + Vec2(0, dy));
    }
    h->step();
    // A single entry of 32 means one catch in this frame, even though both balls overlap the
    // player.
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_FALSE(field->isGameOver()) << "the second waits for the next frame";
    h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->score(), 1);
}

TEST_F(DiscolorTest, AStyleChangeTintsTheFrameAndDividersButNeverTheBalls) {
    DiscolorGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    field->setGameColor({10, 200, 30});
    // The frame takes a colour derived from the style, while the dividers further down take the
    // style colour itself.
    EXPECT_TRUE(sameColour(field->getContainerBg()->getColor(), getKillerColor({10, 200, 30})));
    EXPECT_TRUE(sameColour(field->getPlayer()->getColor(),
                           LineDiscolorSprite::colourOf(field->getPlayer()->getShapeType())));
    for (LineDiscolorSprite* ball : fallingBalls(field))
        EXPECT_TRUE(sameColour(ball->getColor(), LineDiscolorSprite::colourOf(ball->getShapeType())));
    int dividers = 0;
    for (const auto& child : field->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get())) {
            ++dividers;
            EXPECT_TRUE(sameColour(layer->getColor(), {10, 200, 30}));
        }
    // Three lanes need two dividers between them.
    EXPECT_EQ(dividers, 2);
}

TEST_F(DiscolorTest, ThePromptStaysTwoStepsThenCountsDownAt1_2sAnd0_8sOnARetry) {
    DiscolorGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const harness::CountdownFrames first = harness::watchCountdown(*h, 330);
    // The prompt holds for two steps of 72 frames, so "2" comes at 144; "1" and "GO!" follow 72
    // frames apart, and play 30 frames after "GO!".
    EXPECT_EQ(first.two, 144);
    EXPECT_EQ(first.one, 216);
    EXPECT_EQ(first.go, 288);
    EXPECT_EQ(first.playing, 318) << "0.5 s after GO!";
    EXPECT_EQ(first.hidden, 318);
    EXPECT_EQ(first.firstScroll, -1) << "nothing caught during the count";

    // Ends the game directly, without waiting for a ball of the player's colour.
    field->showGameOver(field->getPlayer());
    h->step(60);
    h->retry();
    EXPECT_EQ(h->tipText(), "SLIDE LEFT OR RIGHT\nAVOID SAME COLOR BALL");
    EXPECT_EQ(field->getPlayer()->getPosition(), Vec2(320, 300));
    EXPECT_FLOAT_EQ(field->getHeight(), 0);
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 230);
    // The same count with steps of 48 frames: 96, 144, 192, then 30 more to play at 222.
    EXPECT_EQ(retry.two, 96);
    EXPECT_EQ(retry.one, 144);
    EXPECT_EQ(retry.go, 192);
    EXPECT_EQ(retry.playing, 222);
}

TEST_F(DiscolorTest, ANewBallComesInTheFrameTheNewestFallsBelowTheScreenTopAndPassedOnesGo) {
    DiscolorGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    const harness::ModePlay* play = harness::findModePlay(kMode);
    ASSERT_NE(play, nullptr);
    auto newestBall = [&] {
        LineDiscolorSprite* top = nullptr;
        for (LineDiscolorSprite* b : fallingBalls(field))
            if (!top || b->getPositionY() > top->getPositionY()) top = b;
        return top;
    };
    // Holds a reference, because the ball's parent and position are still read after the field has
    // removed it.
    engine::Ptr<LineDiscolorSprite> newest(newestBall());
    ASSERT_NE(newest, nullptr);
    float before = newest->getPositionY();
    for (int i = 0; i < 10 * 60 && newestBall() == newest.get(); ++i) {
        play->keepAlive(field);
        // Sampled before each step, so when the loop ends it holds the height one frame before the
        // new ball came. The two checks below then pin the frame: a fall from 1140 to 1132, for
        // instance, crosses 1136 within that step.
        before = newest->getPositionY();
        h->step();
    }
    ASSERT_NE(newestBall(), newest.get());
    EXPECT_GE(before, 1136);
    EXPECT_LT(newest->getPositionY(), 1136);
    const float h0 = newest->getContentSize().height;
    // The new ball is spaced from the old top one by the same rule as the first layout: 50 to 150
    // points beyond the picture's height.
    const float gap = newestBall()->getPositionY() - newest->getPositionY() - h0;
    EXPECT_GE(gap, 50);
    EXPECT_LT(gap, 150);

    // A ball goes once it is a whole picture's height below the bottom.
    for (int i = 0; i < 10 * 60 && newest->getParent(); ++i) {
        play->keepAlive(field);
        before = newest->getPositionY();
        h->step();
    }
    EXPECT_EQ(newest->getParent(), nullptr);
    EXPECT_GE(before, -h0);
    EXPECT_LT(newest->getPositionY(), -h0);
}

TEST_F(DiscolorTest, AFingerHeldThroughARetryMovesNothingInTheNewCountdown) {
    DiscolorGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    h->touchBegin({320, 600});
    h->step();
    field->showGameOver(field->getPlayer());
    h->step(60);
    h->retry();
    // 100 points would be a swipe in play, but this touch began in the game before the retry.
    h->touchMove({420, 600});
    h->step(10);
    EXPECT_EQ(field->getLane(), 1);
    EXPECT_FLOAT_EQ(field->getPlayer()->getPositionX(), 320);
}

TEST(DiscolorSpeed, GrowsWithTheScoreUpTo720) {
    struct Case {
        // Speed grows by 0.0036 per unit of height, so one catch of 32 adds 0.1152 and 50000 adds
        // 180. The limit of 720 is reached just under 66667, and far larger heights stay there.
        float height, speed;
    } cases[] = {{0, 480}, {32, 480.1152f}, {50000, 660}, {66667, 720}, {1e7f, 720}};
    for (const Case& c : cases)
        EXPECT_NEAR(DiscolorGameContainer::speedForHeight(c.height), c.speed, 0.01f) << c.height;
}

}  // namespace
