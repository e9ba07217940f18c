// SPDX-License-Identifier: MIT
// FLY played through the mode harness: circling, the launch on the tangent, catches and misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/FlyGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 33;
constexpr Vec2 kTapAt{320, 600};
constexpr float kPi = std::numbers::pi_v<float>;

// Lists the circles in the order of the field's children, which the tests read as lowest first.
// The tag tells them from the ball, a sprite of the same type. The field owns them, so a list made
// before a catch can hold circles the scroll has since removed.
std::vector<GamePhysicsCCSprite*> circles(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (const auto& child : field->getChildren())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get());
            s && s->getTag() == FlyGameContainer::kTagCircle)
            out.push_back(s);
    return out;
}

class FlyTest : public harness::ModeFieldTest<FlyGameContainer, kMode> {
  protected:
    // GO comes at frame 192 and play at 204, so 3.45 s (207 frames) ends three frames into the
    // circling.
    FlyGameContainer* startPlaying() { return playAfter(3.45f); }
    GamePhysicsCCSprite* ball() { return field->getBall(); }
    // The flying ball held still at `at`.
    void holdBallAt(Vec2 at) {
        // Speed goes first, or the next step would carry the ball on. The body works in metres,
        // hence the division by PTM_RATIO, and the sprite is set to the same spot so that the two
        // agree.
        ball()->getBody()->SetLinearVelocity(b2Vec2(0, 0));
        ball()->getBody()->SetTransform(b2Vec2(at.x / PTM_RATIO, at.y / PTM_RATIO), 0);
        ball()->setPosition(at);
    }
    // Launches, then brings a circle other than the current one onto the ball's way at `at`.
    GamePhysicsCCSprite* catchAt(Vec2 at) {
        // Returns null if the launch is refused or no third circle exists. The current circle is
        // left out because it lets the ball through.
        std::vector<GamePhysicsCCSprite*> all = circles(field);
        harness::tap(*h, kTapAt);
        if (!field->isFlying()) return nullptr;
        holdBallAt(at);
        GamePhysicsCCSprite* target = nullptr;  // the lowest but one: the newest stays the newest
        for (GamePhysicsCCSprite* c : all)
            if (c != field->getCurrentCircle() && c != field->getNewest()) target = target ? target : c;
        if (!target) return nullptr;
        // The centre lies its radius plus 10 above the ball. Contact begins at radius plus 24, so
        // they overlap by 14 points and the next step makes the catch.
        target->setPositionFromSprite(at + Vec2(0, target->getContentSize().width / 2 + 10));
        h->step();
        return target;
    }
};

TEST_F(FlyTest, TheBallWaitsOnTheOrbitOfTheFirstCircleAndCirclesFromGo) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO JUMP FROM\nCIRCLE TO CIRCLE TO GO UP");
    GamePhysicsCCSprite* first = field->getCurrentCircle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFrameName(), "fly_3.png");
    EXPECT_EQ(first->getPosition(), Vec2(320, 175));
    EXPECT_EQ(ball()->getTag(), kTagKeepColor);
    EXPECT_NEAR(ball()->getPositionX(), 320, 1e-3f);
    // Straight above the centre: 175 + 118 = 293.
    EXPECT_NEAR(ball()->getPositionY(), 175 + field->orbitRadius(), 1e-3f);
    EXPECT_FLOAT_EQ(field->orbitRadius(), 70 + 48) << "both halves unscaled: a gap around the circle";

    // Built upwards, each circle 50 to 250 points above the last, to twice the screen height.
    std::vector<GamePhysicsCCSprite*> all = circles(field);
    for (size_t i = 1; i < all.size(); ++i) {
        // Gap from the top edge of one circle to the bottom edge of the next, so their sizes don't
        // count.
        const float gap = (all[i]->getPositionY() - all[i]->getBoundingBox().size.height / 2) -
                          (all[i - 1]->getPositionY() + all[i - 1]->getBoundingBox().size.height / 2);
        EXPECT_GE(gap, 50) << "circle " << i;
        EXPECT_LT(gap, 250) << "circle " << i;
    }
    EXPECT_GE(field->getNewest()->getPositionY(), 2272);

    harness::tap(*h, kTapAt);  // during the countdown: refused
    EXPECT_FALSE(field->isFlying());
    const int bannerHidden = h->host().count("hideBannerAd");
    EXPECT_GE(bannerHidden, 1) << "no banner over the field";
    h->runSeconds(3.45f);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_EQ(h->host().count("hideBannerAd"), bannerHidden + 1) << "nor once play begins";
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "GO!") << "up until the first launch";
    const float angle = field->getAngle();
    h->step(30);
    // Start minus now, as the angle falls when the turn is +1. 30 frames at half a turn a second
    // make pi / 2, and remainder folds the difference into -pi to pi in case the angle wrapped in
    // between.
    float turned = angle - field->getAngle();
    turned = std::remainder(turned, 2 * kPi);
    EXPECT_NEAR(turned, field->getTurn() * kPi / 2, 0.02f) << "half a turn a second";
    EXPECT_NEAR((ball()->getPosition() - first->getPosition()).length(), field->orbitRadius(), 0.01f);
}

TEST_F(FlyTest, TheCountdownHoldsThePromptForAStepAndGoStaysUpFromPlayUntilTheFirstLaunch) {
    ASSERT_NE(start(), nullptr);
    const harness::CountdownFrames first = harness::watchCountdown(*h, 192);
    EXPECT_EQ(first.two, 96) << "the first 0.8 s step only counts";
    EXPECT_EQ(first.one, 144);
    EXPECT_EQ(first.go, 192);
    EXPECT_EQ(first.playing, -1);
    // Counts from its own first frame, so 12 here is frame 204 of the countdown. The -1 above
    // means that play was not seen.
    EXPECT_EQ(harness::watchCountdown(*h, 30).playing, 12) << "0.2 s after GO!";
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "GO!");

    harness::tap(*h, kTapAt);
    // With all circles out of reach nothing can catch the ball, and at 1200 it is above the 1136
    // point screen, which ends the game.
    for (GamePhysicsCCSprite* s : circles(field)) s->setPositionFromSprite({320, 3000});
    holdBallAt({320, 1200});
    h->step(2);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 120);
    EXPECT_EQ(retry.two, 60) << "0.5 s steps after a retry";
    EXPECT_EQ(retry.one, 90);
    EXPECT_EQ(retry.go, 120);
    EXPECT_EQ(harness::watchCountdown(*h, 30).playing, 12);
}

TEST_F(FlyTest, TheCirclingSpeedGrowsWithTheHeightClimbedUpToATurnASecond) {
    struct Case {
        // The rate grows by pi for each 100000 points climbed and stops at 2 pi: 50000 gives 1.5
        // pi, while 400000 would give 5 pi without the cap.
        float climbed, rate;
    } cases[] = {{0, kPi}, {50000, 1.5f * kPi}, {100000, 2 * kPi}, {400000, 2 * kPi}};
    for (const Case& c : cases)
        EXPECT_NEAR(FlyGameContainer::turnRateFor(c.climbed), c.rate, 1e-3f) << c.climbed;
}

TEST_F(FlyTest, ALaunchFollowsTheTangentAtSixHundredFortyPointsASecondAndASecondTapIsRefused) {
    ASSERT_NE(startPlaying(), nullptr);
    // 3 degrees a frame turn the ball 39 degrees further, so that the tangent has both an x and a
    // y part.
    h->step(13);
    const Vec2 centre = field->getCurrentCircle()->getPosition();
    const Vec2 radial = ball()->getPosition() - centre;
    h->touchBegin(kTapAt);
    h->step();
    ASSERT_TRUE(field->isFlying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_EQ(ball()->getTag(), kTagBall);
    const b2Vec2 v = ball()->getBody()->GetLinearVelocity();
    EXPECT_NEAR(v.Length() * PTM_RATIO, 640, 0.5f);
    // The dot product with the radius is zero when the ball flies at a right angle to it.
    EXPECT_NEAR(v.x * radial.x + v.y * radial.y, 0, 1e-2f) << "along the orbit";
    // Turning counter-clockwise (+1) the ball goes left of the radius, clockwise right of it.
    const float cross = radial.x * v.y - radial.y * v.x;
    EXPECT_EQ(cross > 0, field->getTurn() > 0);
    h->touchEnd(kTapAt);
    h->step();
    harness::tap(*h, kTapAt);
    const b2Vec2 after = ball()->getBody()->GetLinearVelocity();
    // Both parts are unchanged some frames later, so the flight is straight, with no gravity and
    // no second push.
    EXPECT_FLOAT_EQ(after.x, v.x) << "no second launch in flight";
    EXPECT_FLOAT_EQ(after.y, v.y);
}

TEST_F(FlyTest, TheCircleJustLeftLetsTheBallThrough) {
    ASSERT_NE(startPlaying(), nullptr);
    harness::tap(*h, kTapAt);
    GamePhysicsCCSprite* left = field->getCurrentCircle();
    // Well inside the circle, whose radius is 70, where a circle not just left would catch the
    // ball.
    holdBallAt(left->getPosition() + Vec2(0, 30));
    h->step(10);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_FALSE(field->isCatching());
    EXPECT_EQ(field->getCurrentCircle(), left);
}

TEST_F(FlyTest, ACatchScrollsTheBallBackToTwoHundredFiftyAndScoresTheHeightGained) {
    ASSERT_NE(startPlaying(), nullptr);
    const size_t before = circles(field).size();
    GamePhysicsCCSprite* newest = field->getNewest();
    const float newestY = newest->getPositionY();
    // Caught at 700 and brought back to 250, the ball gains 450 points.
    GamePhysicsCCSprite* target = catchAt({420, 700});
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(field->isCatching());
    EXPECT_EQ(field->getCurrentCircle(), target);
    EXPECT_EQ(ball()->getTag(), kTagKeepColor);
    EXPECT_EQ(h->listener().heights(), std::vector<int>{450});
    EXPECT_FLOAT_EQ(field->getClimbed(), 450);
    const Vec2 targetAt = target->getPosition();
    harness::tap(*h, kTapAt);  // during the catch scroll: refused
    EXPECT_EQ(ball()->getTag(), kTagKeepColor);
    h->runSeconds(0.55f);
    EXPECT_FALSE(field->isFlying());
    EXPECT_FALSE(field->isCatching());
    EXPECT_NEAR(target->getPositionY(), targetAt.y - 450, 0.5f) << "the field scrolled down 450 points";
    EXPECT_NEAR((ball()->getPosition() - target->getPosition()).length(), field->orbitRadius(), 0.01f);
    // Checks the premise of the next lines: a circle is added only if the newest ends up below
    // 2272.
    ASSERT_LT(newestY - 450, 2272) << "the scroll took the newest circle below twice the screen height";
    EXPECT_NE(field->getNewest(), newest) << "so one circle was added above it";
    EXPECT_GT(field->getNewest()->getPositionY(), newestY - 450);
    // The first circle goes from 175 to -275 and is removed.
    EXPECT_EQ(circles(field).size(), before) << "one added, the first one gone below the screen";
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FlyTest, EachCircleStands50To249PointsAboveTheLastAndACatchAddsOneOnlyBelow2272) {
    ASSERT_NE(start(), nullptr);
    float fewest = 1e9f, most = -1e9f;
    for (int i = 0; i < 300; ++i) {
        GamePhysicsCCSprite* before = field->getNewest();
        GamePhysicsCCSprite* next = field->createRandomObstacles();
        ASSERT_NE(next, nullptr);
        const float gap = (next->getPositionY() - next->getBoundingBox().size.height / 2) -
                          (before->getPositionY() + before->getBoundingBox().size.height / 2);
        fewest = std::min(fewest, gap);
        most = std::max(most, gap);
    }
    EXPECT_GE(fewest, 50);
    EXPECT_LT(fewest, 53);
    EXPECT_LE(most, 249);
    EXPECT_GT(most, 246);

    struct Case {
        float newestAfterScroll;
        bool added;
    } cases[] = {{2250, true}, {2295, false}};  // the last frame of the scroll may lag the call
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newestAfterScroll);
        ASSERT_NE(startPlaying(), nullptr);
        GamePhysicsCCSprite* newest = field->getNewest();
        // Raised by 450 beforehand, so that the scroll brings it down to the height of the case,
        // 2700 to 2250 for the first.
        newest->setPositionFromSprite({newest->getPositionX(), c.newestAfterScroll + 450});
        ASSERT_NE(catchAt({420, 700}), nullptr);  // a scroll of 450 points
        h->runSeconds(0.55f);
        ASSERT_FALSE(field->isCatching());
        EXPECT_EQ(field->getNewest() != newest, c.added);
    }
}

TEST_F(FlyTest, ACatchBelowTwoHundredFiftyScrollsUpAndReportsANegativeGain) {
    ASSERT_NE(startPlaying(), nullptr);
    // 130 - 250 = -120 goes to the listener with its sign, while climbed takes the absolute
    // amount.
    ASSERT_NE(catchAt({520, 130}), nullptr);
    EXPECT_EQ(h->listener().heights(), std::vector<int>{-120});
    EXPECT_FLOAT_EQ(field->getClimbed(), 120) << "climbed grows by the amount";
}

TEST_F(FlyTest, AFlightThatGrazesACircleCatchesOnItAndOneThatPassesItByDoesNot) {
    struct Case {
        float overlap;  // of the ball's body (radius 24) and the circle's outline
        bool caught;
    } cases[] = {{1, true}, {0.2f, true}, {-0.5f, false}, {-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlap);
        ASSERT_NE(startPlaying(), nullptr);
        harness::tap(*h, kTapAt);
        holdBallAt({320, 700});
        GamePhysicsCCSprite* other = nullptr;
        for (GamePhysicsCCSprite* s : circles(field)) {
            if (s == field->getCurrentCircle()) continue;
            // The first circle after the current one is kept as the target and the rest go out of
            // reach, so that no other can catch.
            if (!other) {
                other = s;
                continue;
            }
            s->setPositionFromSprite({320, 3000});  // out of the way
        }
        ASSERT_NE(other, nullptr);
        const float r = other->getContentSize().width / 2;
        // The factors 0.6 and 0.8 form a direction of length 1, so the centres lie exactly 24 + r
        // - overlap apart. With r = 70 and an overlap of 1 that is 93, an offset of 55.8 and 74.4.
        other->setPositionFromSprite({320 + (24 + r - c.overlap) * 0.6f, 700 + (24 + r - c.overlap) * 0.8f});
        h->step(2);
        EXPECT_EQ(field->isCatching(), c.caught);
        EXPECT_EQ(field->getCurrentCircle() == other, c.caught);
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(FlyTest, TheTurnIsDrawnAgainAtEveryCatch) {
    ASSERT_NE(startPlaying(), nullptr);
    std::set<int> turns;
    // With an even draw, twelve catches in one direction only have a chance of 1 in 2048. Each
    // scroll has to finish before the next launch, as taps are refused until then.
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(catchAt({320, 700}), nullptr) << "catch " << i;
        turns.insert(field->getTurn());
        h->runSeconds(0.55f);
        ASSERT_FALSE(field->isGameOver());
    }
    EXPECT_EQ(turns, (std::set<int>{-1, 1}));
}

TEST_F(FlyTest, AFlightThatLeavesTheScreenOrMeetsTheFrameEndsTheGame) {
    struct Case {
        // Below, the ball may sink to about -48 before the game ends. At the sides and the top it
        // ends while still on the screen, at 14 points from a side or 26 from the top, while 60
        // from the side is clear.
        Vec2 at;
        bool ends;
    } cases[] = {{{320, -49}, true}, {{320, -47}, false}, {{320, 1137}, true}, {{14, 600}, true},
                 {{626, 600}, true}, {{320, 1110}, true}, {{60, 600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.at.x << "," << c.at.y << ")");
        ASSERT_NE(startPlaying(), nullptr);
        harness::tap(*h, kTapAt);
        for (GamePhysicsCCSprite* s : circles(field))
            s->setPositionFromSprite({320, 3000});  // out of the way
        holdBallAt(c.at);
        h->step(3);
        EXPECT_EQ(field->isGameOver(), c.ends);
        EXPECT_EQ(h->listener().count("onGameOver"), c.ends ? 1 : 0);
    }
}

TEST_F(FlyTest, OnTheMintStyleTheCirclesStandOut) {
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    GamePhysicsCCSprite* circle = field->createRandomObstacles();  // as a catch makes them
    ASSERT_NE(circle, nullptr);
    // Newly made circles take the colour derived from the style's, at 3 to 1 or more against
    // white.
    EXPECT_EQ(circle->getColor(), getKillerColor(getStyleTableColor(1)));
    EXPECT_GE(contrastRatio(circle->getColor(), {255, 255, 255}), 3.0);
}

}  // namespace
