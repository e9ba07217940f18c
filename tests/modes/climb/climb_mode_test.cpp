// SPDX-License-Identifier: MIT
// CLIMB played through the mode harness: the ball shuttles by itself, taps kick it up, bars slide down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/ClimbGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 8;

class ClimbTest : public harness::ModeTest<ClimbGameContainer, kMode> {
  protected:
    // Prompt 1.0 s, "2", "1", "GO!" 1.0 s apart, play 0.2 s after "GO!".
    ClimbGameContainer* startPlaying() {
        // A null return means start failed or play had not begun, so each test checks it before
        // use. 3.2 s is 192 frames, the very frame in which play begins, and the two extra steps
        // are slack.
        ClimbGameContainer* f = start();
        if (!f) return nullptr;
        h->runSeconds(3.2f);
        h->step(2);
        return f->isPlaying() ? f : nullptr;
    }
    // Down for one frame; the lift goes with the next step.
    void tap() {
        // A tap costs one frame, which callers must count: anything read after it already includes
        // one step of physics.
        h->touchBegin({320, 568});
        h->step();
        h->touchEnd({320, 568});
    }
    // Vertical speed in Box2D metres per second, not in points.
    float upSpeed() { return ball()->getBody()->GetLinearVelocity().y; }
    std::vector<GamePhysicsCCSprite*> bars() { return harness::obstacles(h->container()); }
};

TEST_F(ClimbTest, TheBarsAlternateBetweenTheWallsFromTheFirstAt90By700) {
    ClimbGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    std::vector<GamePhysicsCCSprite*> all = bars();
    ASSERT_GE(all.size(), 6u);
    // The checks below compare neighbours in height, so the bars are put in order from the bottom
    // up first.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    EXPECT_EQ(all[0]->getPosition(), Vec2(90, 700));
    for (size_t i = 1; i < all.size(); ++i) {
        // The side of the bar below decides which range applies. The first, at 90, sends the
        // second to 550-569, and that one sends the third back to 71-90. The ranges mirror each
        // other about 320: 640 - 550 = 90 and 640 - 569 = 71.
        const float x = all[i]->getPositionX(), before = all[i - 1]->getPositionX();
        if (before < 320)
            EXPECT_TRUE(x >= 550 && x <= 569) << x;
        else
            EXPECT_TRUE(x >= 71 && x <= 90) << x;
        // Only half the lower bar's height is taken off the distance between the two positions;
        // the upper bar's half stays in the gap.
        const float gap =
            all[i]->getPositionY() - all[i - 1]->getPositionY() - all[i - 1]->getContentSize().height / 2;
        EXPECT_TRUE(gap >= 81 && gap <= 268) << gap;
    }
    // 2272 is twice the field height of 1136, so a new game has bars waiting well above the
    // screen.
    EXPECT_GE(f->newestObstacle()->getPositionY(), 2272);
}

TEST_F(ClimbTest, CountdownTapsAreRefusedAndBeforeTheFirstTapTheBallOnlyShuttles) {
    ClimbGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h->tipText(), "TAP FLY FROM\nSIDE TO SIDE");
    // 3.1 s is frame 186, between "GO!" at 180 and play at 192. The tap and three steps reach 190,
    // still too early; ten more reach 200, when play must be on.
    h->runSeconds(3.1f);
    EXPECT_EQ(h->tipText(), "GO!");
    tap();
    h->step(3);
    EXPECT_FALSE(f->isPlaying()) << "play begins 0.2 s after \"GO!\"";
    EXPECT_EQ(h->container()->getWorld()->GetGravity().y, 0) << "the countdown tap was not taken";
    h->step(10);
    ASSERT_TRUE(f->isPlaying());

    // The extremes start out of range, so the first frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
        h->step();
        lowest = std::min(lowest, ball()->getPositionX());
        highest = std::max(highest, ball()->getPositionX());
        ASSERT_FLOAT_EQ(ball()->getPositionY(), 300);
    }
    // The two turning points lie 205 points either side of the middle, 320.
    EXPECT_NEAR(lowest, 115, 6.1);
    EXPECT_NEAR(highest, 525, 6.1);
    EXPECT_EQ(h->listener().height, 0) << "nothing scrolls and nothing scores";
    EXPECT_FALSE(f->isGameOver());
}

TEST_F(ClimbTest, EveryTapSetsTheRiseTo3MetresPerSecondWhateverTheBallWasDoing) {
    ClimbGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    tap();
    EXPECT_EQ(f->getWorld()->GetGravity(), b2Vec2(0, -10));
    // The touch sets 3 and the tap's own step takes off 10/60, which leaves about 2.83.
    EXPECT_NEAR(upSpeed(), 3 - 10.0f / 60, 1e-3) << "one frame of gravity after the kick";
    // If kicks added up, this second one would read about 5.67.
    tap();
    EXPECT_NEAR(upSpeed(), 3 - 10.0f / 60, 1e-3) << "quick taps do not add up";
    // Forty frames take off 40 / 6, about 6.67, so the ball is falling at roughly 3.8 when the
    // next tap must bring it back to the same rise.
    h->step(40);
    ASSERT_LT(upSpeed(), -2) << "falling";
    tap();
    EXPECT_NEAR(upSpeed(), 3 - 10.0f / 60, 1e-3);
    EXPECT_NEAR(ball()->getBody()->GetLinearVelocity().x, 0, 1e-4);
}

TEST_F(ClimbTest, OnlyRisesScoreAndTheBarsSlideDownByTwiceTheRise) {
    ClimbGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    tap();
    // One bar is followed throughout, because newestObstacle() may name another once a new bar
    // comes in.
    GamePhysicsCCSprite* bar = f->newestObstacle();
    int risingFrames = 0, fallingFrames = 0;
    for (int i = 0; i < 40; ++i) {
        const float barY = bar->getPositionY();
        const int height = h->listener().height;
        h->step();
        const float drop = barY - bar->getPositionY();
        const int delta = h->listener().height - height;
        ASSERT_GE(drop, 0);
        // Half the slide is the ball's rise. A drop of 7 is a rise of 3.5 and scores 3; the small
        // addition keeps a rise that rounding left just under a whole number from losing a point.
        EXPECT_EQ(delta, static_cast<int>(drop / 2 + 1e-3f)) << "the rise, truncated frame by frame";
        (drop > 0 ? risingFrames : fallingFrames) += 1;
        if (drop == 0) {
            EXPECT_EQ(delta, 0);
        }
    }
    // A kick of 3 against gravity of 10 lasts about 0.3 s, so some 16 of the 40 frames rise and
    // the rest fall.
    EXPECT_GT(risingFrames, 10);
    EXPECT_GT(fallingFrames, 10) << "falling moves nothing and scores nothing";
    // Truncation costs less than a point in each rising frame, so the score ends below the real
    // climb and the bound leaves room for that.
    EXPECT_GT(h->listener().height, 32) << "a tap climbs some 57 points";
    EXPECT_FALSE(f->isGameOver());
}

TEST_F(ClimbTest, TheCountdownStepsASecondAtTheStartAndEightTenthsAfterARetry) {
    ClimbGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    // The results are frame numbers at 60 a second, so a one second step is 60 frames and the 0.2
    // s after "GO!" is 12.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 240);
    EXPECT_EQ(first.two, 60);
    EXPECT_EQ(first.one, 120);
    EXPECT_EQ(first.go, 180);
    EXPECT_EQ(first.hidden, 192);
    EXPECT_EQ(first.playing, 192);
    // Gravity stays off until a tap, so without this one the run would not end.
    tap();
    for (int i = 0; i < 4 * 60 && !f->isGameOver(); ++i) h->step();
    ASSERT_TRUE(f->isGameOver());
    h->step(120);
    h->retry();
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 200);
    EXPECT_EQ(retry.two, 48);
    EXPECT_EQ(retry.one, 96);
    EXPECT_EQ(retry.go, 144);
    // A 0.8 s step is 48 frames and three make 144; the wait after "GO!" is still 12 frames, not
    // shortened with the steps.
    EXPECT_EQ(retry.playing, 156);
}

TEST_F(ClimbTest, ANewBarComesWhenTheNewestSlidesUnder1136AndBarsGoUnderMinus1136) {
    ClimbGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    harness::ghostBalls(f);
    std::vector<GamePhysicsCCSprite*> all = harness::lowestFirst(bars());
    GamePhysicsCCSprite* deep = all[0];
    GamePhysicsCCSprite* kept = all[1];
    // One bar is put 6 points above the limit and the other 136. A tap climbs some 57 points and
    // so slides the bars about 114: enough to take the first under, too little for the second.
    deep->setPositionFromSprite({deep->getPositionX(), -1130});
    kept->setPositionFromSprite({kept->getPositionX(), -1000});
    int refills = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        if (i % 20 == 0) tap();
        // Read after the tap, which steps a frame itself, so that the two heights compared below
        // are exactly one step apart.
        GamePhysicsCCSprite* was = f->newestObstacle();
        const float wasY = was->getPositionY();
        h->step();
        if (i == 4) {
            const std::vector<GamePhysicsCCSprite*> now = bars();
            EXPECT_EQ(std::count(now.begin(), now.end(), deep), 0) << "gone under -1136";
            EXPECT_EQ(std::count(now.begin(), now.end(), kept), 1);
        }
        if (f->newestObstacle() == was) continue;
        ++refills;
        // Together these pin the refill to the step in which the newest bar crosses 1136, neither
        // earlier nor later.
        EXPECT_GE(wasY, 1136);
        EXPECT_LT(was->getPositionY(), 1136);
    }
    // Without refills the checks in the loop would not run at all, so some are required.
    EXPECT_GE(refills, 3);
}

TEST_F(ClimbTest, TheRunEndsInTheFrameTheBallFirstSinksBelowMinus50) {
    ClimbGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    harness::ghostBalls(f);
    tap();
    float lastY = ballY();
    for (int i = 0; i < 5 * 60 && !f->isGameOver(); ++i) {
        // Taken before each step, so when the loop ends it holds the height one frame before the
        // game over.
        lastY = ballY();
        h->step();
    }
    ASSERT_TRUE(f->isGameOver());
    EXPECT_GE(lastY, -50) << "still in play the frame before";
    EXPECT_LT(ballY(), -50);
}

TEST_F(ClimbTest, FallingBelowTheEdgeEndsTheRunOnceButGrazingTheFrameDoesNot) {
    ClimbGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    tap();
    // Up against the ceiling of the frame: the run goes on.
    b2Body* body = ball()->getBody();
    // Box2D works in metres, so the height in points is divided by PTM_RATIO; x is kept where the
    // shuttle had it.
    body->SetTransform(b2Vec2(body->GetPosition().x, 1100 / PTM_RATIO), 0);
    body->SetLinearVelocity(b2Vec2(0, 3));
    h->step(5);
    EXPECT_FALSE(f->isGameOver()) << "the frame never ends the run";

    // A bar touched while the ball still grazes the frame ends it.
    GamePhysicsCCSprite* bar = f->newestObstacle();
    const Vec2 at = ball()->getPosition();
    // The bar is laid right on the ball, so they must touch whatever their sizes.
    bar->setPositionFromSprite(at);
    h->step(2);
    EXPECT_TRUE(f->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->step(120);  // the game over dialog, then its retry
    h->retry();
    // Three retry steps of 0.8 s and the 0.2 s after "GO!".
    h->runSeconds(2.4f + 0.2f);
    h->step(2);
    ASSERT_TRUE(f->isPlaying()) << "a retry counts 0.8 s steps";
    EXPECT_EQ(f->getWorld()->GetGravity().y, 0) << "a retry switches gravity off again";
    tap();
    for (int i = 0; i < 3 * 60 && !f->isGameOver(); ++i) h->step();
    ASSERT_TRUE(f->isGameOver());
    EXPECT_LT(ball()->getPositionY(), -50 + 1) << "fell or met a bar on the way";
    EXPECT_EQ(h->listener().count("onGameOver"), 2);
}

// The mint style is pale on the white field: a bar made in play still stands out 3:1.
TEST_F(ClimbTest, InTheMintStyleANewBarStandsOutFromTheField) {
    ClimbGameContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    // Checked first, so that the equality at the end also proves the 3:1 against white.
    ASSERT_GE(contrastRatio(killer, {255, 255, 255}), kKillerContrast);
    // Made by a direct call after the start, so its colour comes from the creation path and not
    // from the first layout.
    GamePhysicsCCSprite* bar = field->createRandomObstacles();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getColor(), killer);
}

}  // namespace
