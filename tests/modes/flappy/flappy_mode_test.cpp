// SPDX-License-Identifier: MIT
// FLAPPY played through the mode harness: the flight, the obstacles it must pass and the ways it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/FlapGameContainer.h"
#include "modes/LineFlappy.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Flies the FLAPPY ball through the harness and checks its physics, its limits and the obstacles
// it meets. The first tap starts the flight, so tests of play tap before they clear obstacles,
// switch off gravity or place the ball; a tap also sets the upward speed, which must then be
// zeroed if the ball is to hang still. Obstacles are found by walking the physics world, and
// single kinds are built straight from LineFlappy when their shape matters. Distances follow a 640
// by 1136 screen and 60 frames a second.
constexpr int kMode = 41;

// Every bodied sprite but the ball.
std::vector<GamePhysicsCCSprite*> obstacles(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b)); s && s->getTag() != kTagBall)
            out.push_back(s);
    return out;
}

void clearObstacles(Container* field) {
    // The pieces are gathered before any is destroyed, since destroying one removes its body from
    // the list being walked. The references keep each piece alive until its turn has come.
    std::vector<engine::Ptr<GamePhysicsCCSprite>> doomed;
    for (GamePhysicsCCSprite* s : obstacles(field)) doomed.emplace_back(s);
    for (auto& s : doomed) s->destroyBrick();
}

// Uses the bounding box, which takes in the scale, where the content size would give the unscaled
// picture. It holds for sprites placed by their centre.
float top(const GamePhysicsCCSprite* s) {
    return s->getPositionY() + s->getBoundingBox().size.height / 2;
}
float bottom(const GamePhysicsCCSprite* s) {
    return s->getPositionY() - s->getBoundingBox().size.height / 2;
}

class FlappyTest : public harness::ModeTest<FlapGameContainer, kMode> {
  protected:
    b2Body* ballBody() { return h->container()->getBall()->getBody(); }
    float ballY() { return h->container()->getBall()->getPositionY(); }
};

TEST_F(FlappyTest, TheFirstTapStartsTheFlightAndEveryTapSetsTheSameLift) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO FLAPPY");
    EXPECT_FLOAT_EQ(field->getBall()->getPositionX(), 200);
    EXPECT_FLOAT_EQ(ballY(), 568);
    h->step(60);
    EXPECT_FLOAT_EQ(ballY(), 568) << "the ball hangs still until the first tap";
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);

    // Removes what the ball could hit, so the taps below can be judged without a collision ending
    // the game.
    clearObstacles(field);
    harness::tap(*h, {500, 900});
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_FLOAT_EQ(field->getWorld()->GetGravity().y, -15);

    // Tapping again at once, while still rising fast, or after falling: always 6 m/s up, never more.
    for (int wait : {0, 1, 20, 45}) {
        h->step(wait);
        h->touchBegin({320, 300});
        h->step();
        const b2Vec2 v = ballBody()->GetLinearVelocity();
        // The tap sets 6 m/s and the same frame's gravity takes off 15 / 60, leaving 5.75. A tap
        // that added to the speed would give more after a short wait and less after a long one.
        EXPECT_NEAR(v.y, 6 - 15.0f / 60, 1e-4) << "after waiting " << wait << " frames";
        EXPECT_FLOAT_EQ(v.x, 0);
        h->touchEnd({320, 300});
    }
    EXPECT_FLOAT_EQ(field->getBall()->getPositionX(), 200) << "the ball only rises and falls";
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FlappyTest, TheBallIsLostJustBeyondTheTopOrTheBottom) {
    struct Case {
        float y;
        bool lost;
    };
    // The ball may go 25 points below the screen and up to 1170 above its bottom edge; each limit
    // is tested one point on both sides.
    for (Case c : {Case{-24, false}, Case{-26, true}, Case{1169, false}, Case{1171, true}}) {
        SCOPED_TRACE(c.y);
        FlapGameContainer* field = start();
        ASSERT_NE(field, nullptr);
        harness::tap(*h, {320, 568});
        clearObstacles(field);
        // Held at the height under test, so the frame judges exactly there.
        field->getWorld()->SetGravity(b2Vec2(0, 0));
        // The starting tap left the ball rising, so its speed must be cleared here or it would
        // leave the tested height within the frame.
        ballBody()->SetLinearVelocity(b2Vec2(0, 0));
        ballBody()->SetTransform(b2Vec2(200 / PTM_RATIO, c.y / PTM_RATIO), 0);
        h->step();
        EXPECT_EQ(field->isGameOver(), c.lost);
        EXPECT_EQ(h->listener().count("onGameOver"), c.lost ? 1 : 0);
    }
}

TEST_F(FlappyTest, TouchingAnObstacleEndsTheGameOnceAndFreezesTheScore) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 568});
    for (int i = 0; i < 40 * 60 && !field->isGameOver(); ++i) {
        // A tap lifts the ball by at most 36 / 30, that is 1.2 m, so tapping below 300 keeps it
        // away from both the top and the bottom limit.
        if (ballY() < 300) harness::tap(*h, {320, 568});  // stays in the screen: only an obstacle can end it
        h->step();
    }
    ASSERT_TRUE(field->isGameOver());
    EXPECT_GT(ballY(), -25);
    EXPECT_LT(ballY(), 1170);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    const int height = h->listener().height;
    harness::tap(*h, {320, 568});
    h->step(60);
    EXPECT_EQ(h->listener().height, height);
    // Accepts either value of the playing flag; it fails only if the last tap brought the game
    // back to life.
    EXPECT_FALSE(field->isPlaying() && !field->isGameOver());
}

TEST_F(FlappyTest, TheScoreIsTheDistanceScrolledAndTheSpeedStopsAt240) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 568});
    clearObstacles(field);
    // Gravity is switched off for the ball alone, and with its speed cleared it hangs still while
    // the field scrolls.
    ballBody()->SetGravityScale(0);
    ballBody()->SetLinearVelocity(b2Vec2(0, 0));
    // Drops the reports made by the starting tap, so the list holds only the 60 measured frames.
    h->listener().clear();
    const float d0 = field->getDistance();
    h->step(60);
    EXPECT_NEAR(field->getDistance() - d0, 180, 1.0f) << "180 points per second at the start";
    // At just over 180 points per second a frame scrolls a little more than 3 points, and the
    // report keeps the whole part.
    for (int delta : h->listener().heights()) EXPECT_EQ(delta, 3);

    field->setDistance(9990);
    h->step();
    // The speed is 180 + 0.006 * distance: 9990 gives 239.94. At 10001 it would be 240.006, so the
    // next check already stands on the limit of 4 points a frame.
    EXPECT_NEAR(field->getDistance() - 9990, 239.94f / 60, 0.01f);
    field->setDistance(10001);
    h->step();
    EXPECT_NEAR(field->getDistance() - 10001, 4, 0.001f);
    field->setDistance(90000);
    h->step();
    EXPECT_NEAR(field->getDistance() - 90000, 4, 0.01f) << "never faster than 240 points per second";
}

TEST_F(FlappyTest, ObstaclesStandReadyTwoScreensAheadAndTheNextComesAsTheNewestEnters) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    float first = 1e9f, last = -1e9f;
    for (GamePhysicsCCSprite* s : obstacles(field)) {
        first = std::min(first, s->getPositionX());
        last = std::max(last, s->getPositionX());
    }
    // The first one is built at 590: pipes and blocks stand 20 further right, a wheel a quarter of its size.
    EXPECT_GE(first, 590);
    EXPECT_LE(first, 700);
    EXPECT_GE(last, 1280);
    // Building stops once the newest obstacle is two screens out. The last one can therefore
    // overshoot 1280 by one spacing of 450 plus its own width and shift, for which 250 is allowed.
    EXPECT_LT(last, 1280 + 450 + 250);
}

TEST_F(FlappyTest, ThePiecesGoOnceWhollyPastTheLeftEdgeAndTheNextComesBeforeTheNewestIsInside) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 568});
    field->getWorld()->SetGravity(b2Vec2(0, 0));
    ballBody()->SetLinearVelocity(b2Vec2(0, 0));
    // One frame of scrolling at the starting speed, allowed as slack because a piece can cross the
    // edge within a frame before the field reacts.
    const float step = FlapGameContainer::kSpeed.at(0) / 60 + 0.01f;
    int gone = 0;
    for (int f = 0; f < 12 * 60 && !field->isGameOver(); ++f) {
        const size_t before = obstacles(field).size();
        // Repeated on each frame, since new obstacles arrive during the run and would otherwise
        // collide with the waiting ball.
        for (GamePhysicsCCSprite* s : obstacles(field)) harness::ghost(s->getBody());
        h->step();
        float newest = -1e9f;
        for (GamePhysicsCCSprite* s : obstacles(field)) {
            newest = std::max(newest, s->getPositionX());
            // A piece is wholly past the left edge when its centre is half its width beyond zero,
            // so none may remain further out than that plus one frame.
            ASSERT_GE(s->getPositionX(), -s->getContentSize().width / 2 - step) << "frame " << f;
        }
        ASSERT_GE(newest, 640 - step) << "frame " << f;
        // Compares counts, so a frame that removes one piece and builds others is not counted.
        // That is enough to show that pieces do go.
        if (obstacles(field).size() < before) ++gone;
    }
    EXPECT_FALSE(field->isGameOver());
    EXPECT_GT(gone, 0);
}

TEST_F(FlappyTest, EachObstacleIsBuilt450PointsAndItsOwnHalfWidthPastThePrevious) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    engine::Ptr<LineFlappy> prev(field->createRandomObstacles());  // the field keeps only the newest
    ASSERT_NE(prev, nullptr);
    for (int i = 0; i < 60; ++i) {
        engine::Ptr<LineFlappy> next(field->createRandomObstacles());
        ASSERT_NE(next, nullptr);
        // getContentHeight() is half the obstacle's width here, not a height. With the previous
        // one at 1000 and a half width of 50, the next is built at 1500 and its main part stands
        // at 1520, or at 1600 for a wheel 400 high.
        const float built = prev->getContentHeight() + prev->getPositionX() + 450;
        // The main part stands right of where it was built: 20 points, a wheel a quarter of its height.
        const float shift =
            next->getType() == LineFlappy::kWheel ? next->getMain()->getContentSize().height / 4 : 20;
        EXPECT_FLOAT_EQ(next->getPositionX(), built + shift) << "kind " << next->getType();
        prev = next;
    }
    // A fresh game builds its first one at 640 - 50.
    h->retry();
    float first = 1e9f;
    int kind = 0;
    float wheel = 0;
    for (GamePhysicsCCSprite* s : obstacles(field))
        if (s->getPositionX() < first || (s->getPositionX() == first && s->getContentSize().height > wheel)) {
            first = s->getPositionX();
            kind = s->mKind;
            wheel = s->getContentSize().height;
        }
    EXPECT_FLOAT_EQ(first, 590 + (kind == LineFlappy::kWheel ? wheel / 4 : 20)) << "kind " << kind;
}

// Each kind built on its own at x 300, with the openings the ball flies through.
TEST_F(FlappyTest, EachKindLeavesItsOpenings) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    clearObstacles(field);
    b2World* world = field->getWorld();

    auto pipes = LineFlappy::createLine(field, LineFlappy::kPipes, world, {300, 568});
    ASSERT_NE(pipes, nullptr);
    EXPECT_FLOAT_EQ(pipes->getPositionX(), 320);
    // The opening is the same 240 points wherever the pair stands; the two checks after it bound
    // how high the lower pipe may reach.
    EXPECT_FLOAT_EQ(bottom(pipes->getSecond()) - top(pipes->getMain()), 240);
    EXPECT_GE(top(pipes->getMain()), 230);
    EXPECT_LT(top(pipes->getMain()), 830);
    EXPECT_FLOAT_EQ(pipes->getContentHeight(), pipes->getMain()->getContentSize().width / 2);

    auto sliding = LineFlappy::createLine(field, LineFlappy::kSlidingPipes, world, {300, 568});
    ASSERT_NE(sliding, nullptr);
    // 852 is three quarters of the 1136 point screen and the opening of 284 is the remaining
    // quarter.
    EXPECT_NEAR(sliding->getMain()->getBoundingBox().size.height, 852, 0.01);
    EXPECT_NEAR(bottom(sliding->getSecond()) - top(sliding->getMain()), 284, 0.01);
    for (GamePhysicsCCSprite* part : {sliding->getMain(), sliding->getSecond()}) {
        EXPECT_GE(part->mSpeed, 2.0f);
        EXPECT_LE(part->mSpeed, 2.9f);
        EXPECT_EQ(std::abs(part->mDirection), 1);
    }
    // Both pipes must share speed and direction, or the opening between them would grow or close
    // as they slide.
    EXPECT_EQ(sliding->getMain()->mSpeed, sliding->getSecond()->mSpeed);
    EXPECT_EQ(sliding->getMain()->mDirection, sliding->getSecond()->mDirection);

    auto blocks = LineFlappy::createLine(field, LineFlappy::kBlocks, world, {300, 568});
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->getMain()->getPosition(), Vec2(320, 568));
    EXPECT_FLOAT_EQ(bottom(blocks->getSecond()) - top(blocks->getMain()), 228);
    EXPECT_FLOAT_EQ(bottom(blocks->getMain()) - top(blocks->getThird()), 228);

    auto wheel = LineFlappy::createLine(field, LineFlappy::kWheel, world, {300, 568});
    ASSERT_NE(wheel, nullptr);
    const float size = wheel->getMain()->getContentSize().height;
    EXPECT_FLOAT_EQ(wheel->getContentHeight(), size / 2);
    EXPECT_FLOAT_EQ(wheel->getPositionX(), 300 + size / 4);
    // The outer pieces begin where the hub's circle ends, above and below the middle at 568, so
    // there is no way round between them and the wheel.
    EXPECT_NEAR(bottom(wheel->getSecond()), 568 + size / 2, 1.0);
    EXPECT_NEAR(top(wheel->getThird()), 568 - size / 2, 1.0);
    EXPECT_NEAR(wheel->getSecond()->getBoundingBox().size.height, 378, 0.01);

    for (ElementsType kind : {LineFlappy::kLeftPads, LineFlappy::kRightPads}) {
        auto pads = LineFlappy::createLine(field, kind, world, {30, 568});
        ASSERT_NE(pads, nullptr);
        EXPECT_NEAR(bottom(pads->getSecond()) - top(pads->getMain()), 284, 0.01);
        // Left pads are turned half a circle and move with direction -1; right pads are unturned
        // with 1 and start from the higher base speed.
        EXPECT_FLOAT_EQ(pads->getMain()->getRotation(), kind == LineFlappy::kLeftPads ? 180 : 0);
        EXPECT_EQ(pads->getMain()->mDirection, kind == LineFlappy::kLeftPads ? -1 : 1);
        const float base = kind == LineFlappy::kLeftPads ? 2.0f : 3.0f;
        EXPECT_GE(pads->getMain()->mSpeed, base);
        EXPECT_LE(pads->getMain()->mSpeed, base + 0.9f);
    }

    // An unknown kind or a missing world gives null instead of a half-built obstacle.
    EXPECT_EQ(LineFlappy::createLine(field, 106, world, {300, 568}), nullptr);
    EXPECT_EQ(LineFlappy::createLine(field, LineFlappy::kPipes, nullptr, {300, 568}), nullptr);
}

TEST_F(FlappyTest, ASlidingPipeThatLeavesOneEdgeComesBackAtTheOther) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    auto sliding = LineFlappy::createLine(field, LineFlappy::kSlidingPipes, field->getWorld(), {300, 568});
    ASSERT_NE(sliding, nullptr);
    GamePhysicsCCSprite* pipe = sliding->getMain();
    pipe->mSpeed = 2;
    pipe->mDirection = -1;
    // At 2 points a step the pipe reaches -425, still inside the limit, and then -427, past it.
    // The limit is half the pipe's height of 852 below the screen, where it is out of sight.
    pipe->setPositionFromSprite({320, -423});
    LineFlappy::slide(pipe, 1.0f / 60);
    EXPECT_FLOAT_EQ(pipe->getPositionY(), -425);
    LineFlappy::slide(pipe, 1.0f / 60);
    // The new place, 1846, is 2272 above the limit: two pipes of 852 with two openings of 284.
    // Going round by that length keeps the spacing to the other pipe.
    EXPECT_FLOAT_EQ(pipe->getPositionY(), 426 + 1136 + 284) << "below -426 it wraps above the top";
    // The body has to jump with the sprite, or the ball would hit a pipe that is no longer drawn
    // there.
    EXPECT_FLOAT_EQ(pipe->getBody()->GetPosition().y * PTM_RATIO, pipe->getPositionY());

    pipe->mDirection = 1;
    // The same upwards: 1561 is still under 1562, the screen height plus half a pipe, and 1563 is
    // past it. The return to -710 is again 2272 below the limit.
    pipe->setPositionFromSprite({320, 1559});
    LineFlappy::slide(pipe, 1.0f / 60);
    EXPECT_FLOAT_EQ(pipe->getPositionY(), 1561);
    LineFlappy::slide(pipe, 1.0f / 60);
    EXPECT_FLOAT_EQ(pipe->getPositionY(), -426 - 284) << "above 1562 it wraps below the bottom";
}

TEST_F(FlappyTest, AWheelTurnsInPlaceWithItsBody) {
    FlapGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 568});
    clearObstacles(field);
    ballBody()->SetGravityScale(0);
    auto wheel = LineFlappy::createLine(field, LineFlappy::kWheel, field->getWorld(), {900, 568});
    ASSERT_NE(wheel, nullptr);
    GamePhysicsCCSprite* hub = wheel->getMain();
    const float x0 = hub->getPositionX();
    h->step(30);
    // A full turn takes 3.5 s, so half a second gives about 51.4 degrees. The absolute value
    // allows either direction of turning.
    EXPECT_NEAR(std::fabs(hub->getRotation()), 360.0f * 0.5f / 3.5f, 3.5f);
    // Sprites count degrees clockwise and Box2D counts radians the other way, hence the minus sign
    // and the conversion.
    EXPECT_NEAR(hub->getBody()->GetAngle(), -hub->getRotation() * b2_pi / 180, 0.03f);
    EXPECT_FLOAT_EQ(hub->getPositionY(), 568);
    EXPECT_NEAR(x0 - hub->getPositionX(), 90, 1.0f) << "it only scrolls";
}

// The mint style is pale on the white field: an obstacle made in play still stands out 3:1.
TEST_F(FlappyTest, InTheMintStyleEveryObstacleStandsOutFromTheField) {
    FlapGameContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    ASSERT_GE(contrastRatio(killer, {255, 255, 255}), kKillerContrast);
    // These are built after the field took its style, so the loop below checks pieces made later
    // as well as those of the layout.
    for (int i = 0; i < 8; ++i) ASSERT_NE(field->createRandomObstacles(), nullptr);
    for (GamePhysicsCCSprite* piece : obstacles(field)) EXPECT_EQ(piece->getColor(), killer);
}

}  // namespace
