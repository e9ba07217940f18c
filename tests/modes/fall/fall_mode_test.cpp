// SPDX-License-Identifier: MIT
// FALL played through the mode harness: the countdown, tilt steering, the rising bars and the loss.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/FallGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Runs FALL with simulated tilt readings and steps the physics world frame by frame. Most tests
// let the countdown finish, then put the ball or a bar exactly at a limit, run one frame and look
// at what the field decided; pairs of cases on both sides of a limit pin it down. Positions are
// set in points and body speeds in metres per second, with PTM_RATIO converting between them. Two
// tests leave the bars or the fall to run their course and check that the game ends once and that
// the score then stands still.
constexpr int kMode = 35;

class FallTest : public harness::ModeTest<FallGameContainer, kMode> {
  protected:
    b2Body* body() { return ball()->getBody(); }
    // The halo is the ball's first child; null means the ball has none. Look it up again after a
    // retry instead of keeping the pointer.
    engine::Node* halo() { return ball()->getChildren().empty() ? nullptr : ball()->getChildren()[0].get(); }
    // Out of every bar's way, held still, no gravity: only what the test does moves the ball.
    void floatBallAt(Vec2 at) {
        h->container()->getWorld()->SetGravity(b2Vec2(0, 0));
        // Reaches only the bars that exist now. A bar added later still collides.
        for (GamePhysicsCCSprite* bar : harness::obstacles(h->container())) harness::ghost(bar->getBody());
        // Body and sprite are both moved, the body in metres and the sprite in points, so they
        // agree before the next frame. The speed is set to zero, so a test that wants a moving
        // ball must set it after this call.
        body()->SetTransform(b2Vec2(at.x / PTM_RATIO, at.y / PTM_RATIO), body()->GetAngle());
        body()->SetLinearVelocity(b2Vec2(0, 0));
        ball()->setPosition(at);
    }
};

TEST_F(FallTest, ThePromptStaysTwoStepsThenTheCountdownAndTouchesNeverDoAnything) {
    FallGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TILT TO MOVE");
    const Vec2 ballAt = ball()->getPosition();
    EXPECT_EQ(ballAt, Vec2(320, 800));
    int two = -1, go = -1, playing = -1;
    for (int f = 1; f <= 220; ++f) {
        if (f % 20 == 0) h->touchBegin({320, 800});
        // The lift comes one frame after the press. In the very first frame it comes with no press
        // before it, which must do nothing either.
        if (f % 20 == 1) h->touchEnd({320, 800});
        h->tilt(0.8);  // tilting before play does nothing either
        h->step();
        // The check for a negative value keeps the first frame on which the text was seen; later
        // frames with the same text do not overwrite it.
        if (h->tipVisible() && h->tipText() == "2" && two < 0) two = f;
        if (h->tipVisible() && h->tipText() == "GO!" && go < 0) go = f;
        if (field->isPlaying() && playing < 0) playing = f;
    }
    // A step of 0.8 s is 48 frames. The prompt holds for two of them, so \"2\" comes at 96, and
    // two more steps bring GO! at 192. Play follows 12 frames later, at 204, inside the 220
    // watched.
    EXPECT_NEAR(two, 96, 1) << "the prompt stays two steps of 0.8 s";
    EXPECT_NEAR(go, 192, 1);
    EXPECT_NEAR(playing - go, 12, 1) << "play 0.2 s after GO!";
    EXPECT_FALSE(h->tipVisible());

    // In play too a touch moves nothing and is not taken.
    floatBallAt({320, 600});
    h->touchBegin({320, 600});
    h->step();
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 600));
    h->touchEnd({320, 600});
    h->step();
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 600));
}

TEST_F(FallTest, EachReadingSetsTheSidewaysSpeedAndRestartsTheFall) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    struct Case {
        double reading;
        float vx;  // metres per second
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Expected speed is 16 times the reading: 0.25 gives 4 and -2 gives -32. The values beyond 1
    // show that the reading is not clamped.
    for (Case c : {Case{0.25, 4}, Case{-0.5, -8}, Case{1.0, 16}, Case{1.5, 24}, Case{-2, -32}, Case{0, 0}}) {
        SCOPED_TRACE(c.reading);
        floatBallAt({320, 600});
        // A starting speed that no case expects, so both parts of the result must come from the
        // reading. With gravity off, the -6 is exactly what the reading set.
        body()->SetLinearVelocity(b2Vec2(3, -20));
        h->tilt(c.reading);
        h->step();
        const b2Vec2 v = body()->GetLinearVelocity();
        EXPECT_NEAR(v.x, c.vx, 1e-4) << "16 m/s a g, past 1 g too";
        EXPECT_NEAR(v.y, -6, 1e-4);
    }
    // A reading that is no number leaves the ball as it was.
    floatBallAt({320, 600});
    body()->SetLinearVelocity(b2Vec2(3, -20));
    h->tilt(nan);
    h->step();
    EXPECT_NEAR(body()->GetLinearVelocity().x, 3, 1e-4);
    EXPECT_NEAR(body()->GetLinearVelocity().y, -20, 1e-4);
    // Had the value reached the body, its position would no longer be a number and could not
    // recover.
    EXPECT_TRUE(std::isfinite(ball()->getPositionX()));
}

TEST_F(FallTest, TheBallStaysBetween110And530AndFarBelowTheEdgeIgnoresTheTilt) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    struct Case {
        float x, expected;
    };
    for (Case c :
         {Case{100, 115}, Case{109, 115}, Case{111, 111}, Case{529, 529}, Case{531, 525}, Case{600, 525}}) {
        SCOPED_TRACE(c.x);
        floatBallAt({c.x, 600});
        h->step();
        EXPECT_FLOAT_EQ(ball()->getPositionX(), c.expected);
    }

    const float half = ball()->getContentSize().height / 2;
    // Puts the ball's lower edge at -101, just past the limit of 100 points below the screen. The
    // second placement puts it at -99, where 0.5 still gives 8 m/s.
    floatBallAt({320, -100 + half - 1});
    h->tilt(0.5);
    h->step();
    EXPECT_FLOAT_EQ(body()->GetLinearVelocity().x, 0) << "fallen more than 100 points below the edge";
    floatBallAt({320, -100 + half + 1});
    h->tilt(0.5);
    h->step();
    EXPECT_NEAR(body()->GetLinearVelocity().x, 8, 1e-4);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FallTest, BarsKeepTheRisingSpeedTheyWereMadeWithUpTo4Point5) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(FallGameContainer::riseSpeed(0), 2.5f);
    EXPECT_FLOAT_EQ(FallGameContainer::riseSpeed(10000), 3.5f);
    EXPECT_FLOAT_EQ(FallGameContainer::riseSpeed(20000), 4.5f);
    // The rise is 2.5 + total / 10000 up to 4.5, which is reached at 20000; at 90000 it would be
    // 11.5 without the limit.
    EXPECT_FLOAT_EQ(FallGameContainer::riseSpeed(90000), 4.5f);

    GamePhysicsCCSprite* early = field->newestObstacle();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->getBody()->GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(early->getBody()->GetLinearVelocity().y, 2.5f);
    // Only a bar made from now on takes the new speed: 2.5 + 1.5 is 4. The early bar is read again
    // below to show that it kept its own.
    field->setTotal(15000);
    GamePhysicsCCSprite* late = field->createRandomObstacles();
    ASSERT_NE(late, nullptr);
    EXPECT_FLOAT_EQ(late->getBody()->GetLinearVelocity().y, 4.0f);
    EXPECT_FLOAT_EQ(early->getBody()->GetLinearVelocity().y, 2.5f);
    // One below the other, 150 points from edge to edge.
    EXPECT_FLOAT_EQ((early->getPositionY() - early->getContentSize().height / 2) -
                        (late->getPositionY() + late->getContentSize().height / 2),
                    150);
}

TEST_F(FallTest, TheScoreIsTheWholePartOfEachFramesStepAndTheNextBarComesOnceTheLowestRisesPastMinus1136) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    struct Rate {
        float total, perSecond;
        // The rate is 150 + 0.006 * total, at most 900. A total of 124000 gives 894, or 14.9 a
        // frame, reported as 14. At 125001 the rate is at its limit and the step is a whole 15.
        int perFrame;  // the whole points of one frame's step
    } rates[] = {{0, 150, 2}, {10000, 210, 3}, {20000, 270, 4}, {124000, 894, 14}, {125001, 900, 15}};
    for (const Rate& r : rates) {
        SCOPED_TRACE(r.total);
        EXPECT_NEAR(FallGameContainer::kScoreRate.at(r.total), r.perSecond, 0.01f);
        field->setTotal(r.total);
        h->step();
        EXPECT_EQ(h->listener().heights().back(), r.perFrame);
    }

    struct Line {
        float lowestAt;
        bool added;
    } lines[] = {{-1140, false}, {-1132, true}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.lowestAt);
        GamePhysicsCCSprite* lowest = field->newestObstacle();
        lowest->setPositionFromSprite({lowest->getPositionX(), l.lowestAt});
        h->step();
        // A new bar becomes the newest obstacle, so a changed pointer means that one was added.
        EXPECT_EQ(field->newestObstacle() != lowest, l.added);
    }
}

TEST_F(FallTest, ABarGoesOnceItsTopRisesPastTheTopEdge) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    // Holds the ball in the middle of the screen, clear of both ways of losing, while bars are
    // moved about.
    floatBallAt({320, 300});
    struct Case {
        float topAt;
        bool gone;
    };
    for (Case c : {Case{1135.5f, false}, Case{1136.5f, true}}) {
        // Holds a reference, so that the bar can still be asked for its body and parent after the
        // field has dropped it.
        SCOPED_TRACE(c.topAt);
        // The highest bar: the lowest one decides whether the ball is lost.
        engine::Ptr<GamePhysicsCCSprite> bar;
        for (GamePhysicsCCSprite* b : harness::obstacles(field))
            if (!bar || b->getPositionY() > bar->getPositionY()) bar = b;
        // The case gives the bar's top edge, while the sprite is placed by its centre, half a
        // height lower.
        bar->setPositionFromSprite({bar->getPositionX(), c.topAt - bar->getContentSize().height / 2});
        h->step();
        EXPECT_EQ(bar->getBody() == nullptr, c.gone);
        EXPECT_EQ(bar->getParent() == nullptr, c.gone);
    }
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FallTest, ABarThatCarriesTheBallOffTheTopEndsTheGameOnce) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    const int before = h->listener().count("onUpdateHeight");
    // No tilt is given, so the ball is left to the bars. The limit of 30 s keeps the test from
    // hanging if the game does not end.
    for (int i = 0; i < 30 * 60 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_GT(ball()->getPositionY() + ball()->getContentSize().height / 2, 1136);
    EXPECT_GT(h->listener().count("onUpdateHeight"), before);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    const int height = h->listener().height;
    // Neither a reading nor a further second may change the score or end the game again.
    h->tilt(0.5);
    h->step(60);
    EXPECT_EQ(h->listener().height, height);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(FallTest, TheHaloPulsesUntilTheFirstPlayOnlyAndARetryCountsInHalfSecondSteps) {
    FallGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(halo(), nullptr);
    EXPECT_TRUE(halo()->isVisible()) << "pointing the ball out while the prompt shows";
    const harness::CountdownFrames first = harness::watchCountdown(*h, 220);
    // 192 frames to GO! and 12 more until play.
    EXPECT_EQ(first.playing, 204);
    EXPECT_FALSE(halo()->isVisible());

    // Ends the run directly, without waiting for a real loss; the retry needs a finished game.
    field->showGameOver(ball());
    h->retry();
    ASSERT_NE(halo(), nullptr);
    EXPECT_FALSE(halo()->isVisible()) << "no halo after a retry";
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 150);
    // Steps are now 30 frames: two for the prompt give 60, then 90 and 120. The 12 frames between
    // GO! and play are the same as at first.
    EXPECT_EQ(retry.two, 60) << "0.5 s steps after a retry";
    EXPECT_EQ(retry.one, 90);
    EXPECT_EQ(retry.go, 120);
    EXPECT_EQ(retry.playing, 132);
    EXPECT_FALSE(halo()->isVisible());
}

TEST_F(FallTest, ABallThatDropsBelowEveryBarEndsTheGameAndOneABarCanStillCatchDoesNot) {
    struct Case {
        float belowNextBar;  // the ball's top under where the next bar would stand, points
        bool ends;
    } cases[] = {{-40, false}, {-1, false}, {1, true}, {400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.belowNextBar);
        FallGameContainer* field = playWhenReady();
        ASSERT_NE(field, nullptr);
        GamePhysicsCCSprite* lowest = field->newestObstacle();
        ASSERT_NE(lowest, nullptr);
        // The next bar stands 150 points under the lowest, as thick as it.
        const float bar = lowest->getBoundingBox().size.height;
        // The lower edge of a bar not yet made. With the lowest bar centred at -1000 and 40 thick,
        // its lower edge is -1020, the next one would span -1170 to -1210, and the result is
        // -1210.
        const float nextBottom = lowest->getPositionY() - bar / 2 - 150 - bar;
        const float half = ball()->getContentSize().height / 2;
        // Solves for the centre from the wanted top edge. For a case of 1 the top stands one point
        // below the next bar's lower edge, so no bar can come under the ball any more.
        body()->SetTransform(b2Vec2(320 / PTM_RATIO, (nextBottom - c.belowNextBar - half) / PTM_RATIO), 0);
        body()->SetLinearVelocity(b2Vec2(0, 0));
        field->getWorld()->SetGravity(b2Vec2(0, 0));
        h->step();
        EXPECT_EQ(field->isGameOver(), c.ends);
        EXPECT_EQ(h->listener().count("onGameOver"), c.ends ? 1 : 0);
    }
}

TEST_F(FallTest, ABallFallingThroughEveryOpeningBelowTheScreenEndsTheRunInsteadOfFallingForEver) {
    FallGameContainer* field = playWhenReady();
    ASSERT_NE(field, nullptr);
    // Stands in for a ball that finds every opening: the bars keep rising but none can stop it.
    for (GamePhysicsCCSprite* bar : harness::obstacles(field)) harness::ghost(bar->getBody());
    body()->SetTransform(b2Vec2(320 / PTM_RATIO, -200 / PTM_RATIO), 0);
    body()->SetLinearVelocity(b2Vec2(0, -6));
    // Higher up this reading would set the fall back to 6 m/s on each frame. Below the edge it is
    // ignored, so gravity goes on speeding the ball up.
    h->tilt(0.5);  // far below the edge the tilt no longer holds the fall back
    int frames = 0;
    for (; frames < 10 * 60 && !field->isGameOver(); ++frames) h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_LT(frames, 60) << "as soon as no bar is left under it";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    const int height = h->listener().height;
    h->step(120);
    EXPECT_EQ(h->listener().height, height) << "the score stops";
}

TEST_F(FallTest, TheBallIsAlwaysTheBlackStripedSkinAndTheFieldTakesTheCustomColour) {
    const engine::Color3B custom(200, 20, 90);
    // The chosen ball is stored before the field is built, so the fixed skin below shows that the
    // setting is ignored and not merely late.
    FallGameContainer* field = startInCustomColour(
        custom, [](harness::ModeHarness& harness) { harness.storeInt(KEY_CURRENT_BALL, 40); });
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ball()->getFrameName(), "c_ball006.png");
    EXPECT_EQ(ball()->getColor(), engine::Color3B(0, 0, 0));
    // The field takes the darkened form of the custom colour, not the colour itself, and the bars
    // share it.
    EXPECT_EQ(field->getContainerBg()->getColor(), getKillerColor(custom));
    for (GamePhysicsCCSprite* bar : harness::obstacles(field))
        EXPECT_EQ(bar->getColor(), getKillerColor(custom));
}

// The mint style is pale on the white field: a bar made in play still stands out 3:1.
TEST_F(FallTest, InTheMintStyleANewBarStandsOutFromTheField) {
    FallGameContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    ASSERT_GE(contrastRatio(killer, {255, 255, 255}), kKillerContrast);
    // Asked for directly, because bars of the first layout could have been coloured by another
    // path.
    GamePhysicsCCSprite* bar = field->createRandomObstacles();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getColor(), killer);
}

}  // namespace
