// SPDX-License-Identifier: MIT
// SHOOT played through the mode harness: a column of red and black planes, bullets chosen by where a
// touch ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/StyleColors.h"
#include "engine/particles.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/ShootGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 34;
// Given in the container's own space; at() turns them into the world points that the touches use.
constexpr Vec2 kLeft{160, 600}, kRight{480, 600};

// The planes are the direct children tagged kTagKeepColor. Sorted by height, front() is the lowest
// and back() the top one. The list is a snapshot of plain pointers, so tests take a new one when
// planes may have come or gone.
std::vector<GamePhysicsCCSprite*> planes(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (const auto& child : field->getChildren())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get()); s && s->getTag() == kTagKeepColor)
            out.push_back(s);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    return out;
}

// A burst is a particle system hanging directly on the field, so counting those tells how many are
// there now.
int bursts(Container* field) {
    int n = 0;
    for (const auto& child : field->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child.get())) ++n;
    return n;
}

class ShootTest : public harness::ModeTest<ShootGameContainer, kMode> {
  protected:
    // The countdown takes 222 frames, 3.7 s, so 3.8 s is about 6 frames into play, with the column
    // still high above the platform.
    ShootGameContainer* startPlaying() { return playAfter(3.8f); }
    Vec2 at(Vec2 p) { return h->container()->convertToWorldSpace(p); }
    // A shot whose touch ends on `side`; the bullet reaches the lowest plane within half a second.
    void shoot(Vec2 side) {
        harness::tap(*h, at(side));
        h->step(30);
    }
};

TEST_F(ShootTest, TheGunsShowAtTheStartAndThePlanesStandInOneColumnTenPointsApart) {
    ShootGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "LEFT TAP  RIGHT TAP TO\nSHOOT RED  SHOOT BLACK");
    EXPECT_TRUE(field->getBall()->isVisible());
    EXPECT_TRUE(field->getRedGun()->isVisible());
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(490, 300));
    EXPECT_EQ(field->getRedGun()->getPosition(), Vec2(150, 300));

    const std::vector<GamePhysicsCCSprite*> column = planes(field);
    ASSERT_GE(column.size(), 10u);
    const float height = column[0]->getContentSize().height;
    // The position is the centre, so half the height below it is the lower edge, where the column
    // begins.
    EXPECT_FLOAT_EQ(column[0]->getPositionY() - height / 2, 800);
    bool red = false, black = false;
    for (size_t i = 0; i < column.size(); ++i) {
        EXPECT_FLOAT_EQ(column[i]->getPositionX(), 320);
        if (i) {
            // Planes of equal height with centres height + 10 apart leave 10 points between their
            // edges.
            EXPECT_FLOAT_EQ(column[i]->getPositionY() - column[i - 1]->getPositionY(), height + 10);
        }
        red |= column[i]->mKind == ShootGameContainer::kRed;
        black |= column[i]->mKind == ShootGameContainer::kBlack;
    }
    EXPECT_TRUE(red && black);
    EXPECT_GE(column.back()->getPositionY(), 2272);

    // A style change tints the frame and the platform only; the platform, where a landing plane ends the
    // game, stands out 3:1 on the field.
    field->setGameColor({10, 200, 30});
    EXPECT_EQ(field->getPlatform()->getColor(), getKillerColor({10, 200, 30}));
    // Makes sure the check before it means something: the platform's colour is not the one that
    // was passed in.
    EXPECT_NE(getKillerColor({10, 200, 30}), engine::Color3B(10, 200, 30));
    for (GamePhysicsCCSprite* plane : column) {
        const engine::Color3B c = plane->getColor();
        // Red planes still have full red and no green, black ones have neither, so the new style
        // colour did not reach them.
        EXPECT_TRUE(plane->mKind == ShootGameContainer::kRed ? c.r == 255 && c.g == 0 : c.r == 0 && c.g == 0);
    }
}

TEST_F(ShootTest, TheCountdownHoldsThePromptForAStepAtTheStartAndAfterARetry) {
    ShootGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // The second pass goes on with the same field: with no shots fired, a plane comes down to the
    // platform within the 10 s allowed and ends the game.
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry" : "start");
        if (retry) {
            for (int i = 0; i < 10 * 60 && !field->isGameOver(); ++i) h->step();
            ASSERT_TRUE(field->isGameOver());
            h->retry();
        }
        const harness::CountdownFrames c = harness::watchCountdown(*h, 240);
        // A step is 48 frames: "2" after two of them, "1" after three, "GO!" after four, and play
        // 30 frames later.
        EXPECT_EQ(c.two, 96) << "0.8 s steps, the first only counts";
        EXPECT_EQ(c.one, 144);
        EXPECT_EQ(c.go, 192);
        EXPECT_EQ(c.playing, 222) << "0.5 s after GO!";
        EXPECT_EQ(c.hidden, 222);
    }
}

TEST_F(ShootTest, TheRightColourDestroysTheLowestPlaneAndTheWrongOneEndsTheGameAtOnce) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right colour" : "wrong colour");
        ShootGameContainer* field = startPlaying();
        ASSERT_NE(field, nullptr);
        GamePhysicsCCSprite* lowest = field->lowestPlane();
        ASSERT_NE(lowest, nullptr);
        // Holds a reference, since the plane is still asked for its parent after a hit has taken
        // it off the field.
        engine::Ptr<GamePhysicsCCSprite> keep(lowest);
        const bool red = lowest->mKind == ShootGameContainer::kRed;
        // Left fires red and right fires black. A red plane with `right` true gives the left side,
        // and so does a black one with `right` false; the two mixed cases give the right side.
        shoot(red == right ? kLeft : kRight);
        EXPECT_EQ(field->isGameOver(), !right);
        // Checked both ways: a matching bullet takes the plane off the field, and a wrong one
        // leaves it there.
        EXPECT_EQ(lowest->getParent() == nullptr, right) << "destroyed by a bullet of its colour";
        EXPECT_EQ(h->score(), right ? 1 : 0);
        EXPECT_FLOAT_EQ(field->getScoreTotal(), right ? 32 : 0);
        EXPECT_EQ(bursts(field), 1) << "at the plane, or at the wrong bullet";
        EXPECT_EQ(h->listener().count("onGameOver"), right ? 0 : 1);
    }
}

TEST_F(ShootTest, TheColourIsChosenWhereTheTouchEndsAndOnlyOneFingerCounts) {
    ShootGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    h->touchBegin(at(kLeft));
    h->step();
    // The halo tells which gun is charging while the finger is down; the black one stays at full
    // opacity.
    EXPECT_LT(field->getRedHalo()->getOpacity(), 255) << "the red gun charges";
    EXPECT_EQ(field->getBlackHalo()->getOpacity(), 255);
    h->touchBegin(at(kRight), 1);  // a second finger meanwhile: ignored
    h->step();
    h->touchEnd(at(kRight), 1);
    h->step();
    EXPECT_EQ(field->bulletsInFlight(), 0);
    // The first finger crosses to the other half before it lifts, so the side where it began and
    // the side where it ends ask for different colours.
    h->touchMove(at(kRight));
    h->touchEnd(at(kRight));
    h->step();
    ASSERT_EQ(field->bulletsInFlight(), 1);
    GamePhysicsCCSprite* bullet = nullptr;
    for (const auto& child : field->getChildren())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get()); s && s->getTag() == kTagBall)
            bullet = s;
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->mKind, ShootGameContainer::kBlack) << "begun left, ended right: black";
    EXPECT_EQ(field->getRedHalo()->getOpacity(), 255) << "the halos rest again";
    EXPECT_FLOAT_EQ(field->getRedHalo()->getScale(), 1);

    h->step(12);
    harness::tap(*h, at(kLeft));
    // Either outcome is right: if the lowest plane was red, the black bullet may already have hit
    // it and ended the game, and then the tap fires nothing.
    EXPECT_TRUE(field->bulletsInFlight() == 1 || field->isGameOver()) << "a new touch fires again";
}

TEST_F(ShootTest, APlaneThatComesDownToThePlatformEndsTheGameWithoutABurst) {
    ShootGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    for (int i = 0; i < 10 * 60 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    GamePhysicsCCSprite* lowest = field->lowestPlane();
    // Without a hit the column falls 150 / 60 = 2.5 points a frame, so on the frame that crosses
    // 300 the lower edge is at most 2.5 below it. An edge at 297 or less would mean that the game
    // ended late.
    EXPECT_LT(lowest->getPositionY() - lowest->getContentSize().height / 2, 300);
    EXPECT_GT(lowest->getPositionY() - lowest->getContentSize().height / 2, 297)
        << "in the frame it got there";
    EXPECT_EQ(bursts(field), 0);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    harness::tap(*h, at(kLeft));
    EXPECT_EQ(field->bulletsInFlight(), 0) << "no shots after the game over";
}

TEST_F(ShootTest, InTheFrameAPlaneLandsTheWholeColumnStillComesDownAndAHitScoresNothing) {
    ShootGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Taken before the lander is made, so it holds only planes that were already in the column.
    std::vector<GamePhysicsCCSprite*> column = planes(field);
    GamePhysicsCCSprite* target = column.front();
    // Fired in the target's own colour, so the hit would score if the game were still on.
    GamePhysicsCCSprite* bullet = field->fire(target->mKind);  // meets its plane in the next frame
    ASSERT_NE(bullet, nullptr);
    bullet->setPositionFromSprite(target->getPosition());
    // The newest piece is the first the frame moves: a plane made now that lands moves before the rest.
    GamePhysicsCCSprite* lander = field->createRandomSprite();
    // Puts its lower edge at 301; the 2.5 points of the next frame bring it to 298.5, past the
    // platform's 300.
    lander->setPositionFromSprite({320, 301 + lander->getContentSize().height / 2});
    std::vector<float> before;
    for (GamePhysicsCCSprite* plane : column) before.push_back(plane->getPositionY());
    h->step();
    ASSERT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->score(), 0) << "the game was over when the bullet met its plane";
    EXPECT_EQ(bursts(field), 1) << "the plane still bursts";
    // Starts at 1 because plane 0 is the target, which the hit destroys. The others still fall
    // their full 2.5 points although the game ended earlier in the same frame.
    for (size_t i = 1; i < column.size(); ++i)
        EXPECT_FLOAT_EQ(before[i] - column[i]->getPositionY(), 2.5f) << "plane " << i;
}

TEST_F(ShootTest, ABulletThatMeetsNoPlaneGoesOnceItIsAbove1400) {
    ShootGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    for (GamePhysicsCCSprite* plane : planes(field))
        plane->setPositionFromSprite({1000, plane->getPositionY()});  // out of the bullet's way
    harness::tap(*h, at(kLeft));
    // Keeps the bullet alive after the field lets it go, so that its parent and last position can
    // still be read.
    engine::Ptr<GamePhysicsCCSprite> bullet;
    for (const auto& child : field->getChildren())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get()); s && s->getTag() == kTagBall)
            bullet = s;
    ASSERT_NE(bullet, nullptr);
    // Height before the latest step. When the loop ends, it tells where the bullet was on the last
    // frame it was still on the field.
    float last = bullet->getPositionY();
    for (int i = 0; i < 120 && bullet->getParent(); ++i) {
        last = bullet->getPositionY();
        h->step();
    }
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(field->bulletsInFlight(), 0);
    EXPECT_LE(last, 1400) << "still there while at or below 1400";
    // The bullet moves first and is removed in that same frame, so its final height lies above the
    // limit while `last` does not.
    EXPECT_GT(bullet->getPositionY(), 1400);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(ShootTest, AFingerHeldThroughARetryFiresNothingInTheNewCountdown) {
    ShootGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    h->touchBegin(at(kLeft));
    h->step();
    // Ends the game directly while the finger is still down, so the touch is open when the retry
    // comes.
    field->showGameOver(nullptr);
    h->step(60);
    h->retry();
    // This lift belongs to a touch of the previous game; if that touch were still remembered, it
    // would fire a bullet during the countdown.
    h->touchEnd(at(kLeft));
    h->step();
    EXPECT_EQ(field->bulletsInFlight(), 0);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(ShootTest, ThePlaneOnTopOfTheColumnIsAddedOnceTheNewestIsBelowTheTopOfTheScreen) {
    ShootGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // The values lie 2 points above and 2 below 1136. The second case goes on with the single
    // plane the first one left.
    struct Case {
        float afterFall;  // the newest plane's y once this frame's 2.5 points have fallen
        bool added;
    } cases[] = {{1138, false}, {1134, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterFall);
        // Only the newest plane is left, so the column's top is the only one on the screen.
        std::vector<GamePhysicsCCSprite*> column = planes(field);
        GamePhysicsCCSprite* newest = column.back();
        column.pop_back();
        // The temporary Ptr holds the plane until destroyBrick() has returned, even if the field
        // drops its own reference during the call.
        for (GamePhysicsCCSprite* plane : column) engine::Ptr<GamePhysicsCCSprite>(plane)->destroyBrick();
        // Set 2.5 points higher to make up for the coming fall: 1136.5 becomes 1134 before the
        // check for a new plane.
        newest->setPositionFromSprite({320, c.afterFall + 2.5f});
        h->step();
        GamePhysicsCCSprite* now = planes(field).back();
        EXPECT_EQ(now != newest, c.added);
        if (c.added) {
            // The new plane's lower edge stands 10 above the upper edge of the one below it, both
            // read after the fall.
            EXPECT_FLOAT_EQ(now->getPositionY() - now->getContentSize().height / 2,
                            newest->getPositionY() + newest->getContentSize().height / 2 + 10);
        }
    }
}

// Each point of the total adds 0.012 to the speed: a single hit is worth 32 and gives 150.384, and
// 31250 gives 150 + 375 = 525. The limit of 900 is reached at 62500, and larger totals stay there.
TEST(ShootSpeed, GrowsWithTheHitsUpToNineHundred) {
    struct Case {
        float total, speed;
    } cases[] = {{0, 150}, {32, 150.384f}, {31250, 525}, {62500, 900}, {62560, 900}, {1e7f, 900}};
    for (const Case& c : cases)
        EXPECT_NEAR(ShootGameContainer::speedForScore(c.total), c.speed, 0.01f) << c.total;
}

}  // namespace
