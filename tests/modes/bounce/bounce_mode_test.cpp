// SPDX-License-Identifier: MIT
// BOUNCE played through the mode harness: side to side between sliding walls, one point a side.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/GameBounceContainer.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/MyContactListener.h"

namespace {

using engine::Vec2;

// Plays BOUNCE from the waiting ball to the game over and checks the sliding walls, the scoring at
// the sides, the single obstacle and the retry. Most rules are tested in the open:
// startFlyingInTheOpen() starts the flight, then removes walls, gravity and speed, and putBallAt()
// or a direct transform places the ball where a rule should apply. The sideways flight goes on at
// 4 points a frame even so, and many of the expected positions follow from that.
constexpr int kMode = 42;

class BounceTest : public harness::ModeTest<GameBounceContainer, kMode> {
  protected:
    // Flying, with the walls taken away and no gravity, so only what a test puts in the way counts.
    GameBounceContainer* startFlyingInTheOpen() {
        // The tap has to come before the clearing, since it starts the flight and with it play.
        // The field is handed back with the ball still flying to the right.
        GameBounceContainer* field = start();
        if (!field) return nullptr;
        harness::tap(*h, {320, 568});
        for (int side = 0; side < 2; ++side)
            for (GamePhysicsCCSprite* pad :
                 {field->getWall(side)->getMain(), field->getWall(side)->getSecond()})
                pad->destroyBrick();
        field->getWorld()->SetGravity(b2Vec2(0, 0));
        // Wipes what the tap gave the body. Sideways flight does not depend on this speed: the
        // ball still covers 4 points a frame afterwards.
        ball()->getBody()->SetLinearVelocity(b2Vec2(0, 0));
        return field;
    }
    // Changes x alone, on sprite and body alike; the body keeps its height and angle.
    void putBallAt(float x) {
        b2Body* body = ball()->getBody();
        ball()->setPositionX(x);
        body->SetTransform(b2Vec2(x / PTM_RATIO, body->GetPosition().y), body->GetAngle());
    }
};

TEST_F(BounceTest, TheWallsSlideWhileTheBallWaitsForTheFirstTap) {
    GameBounceContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO BOUNCE");
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 700));
    LineFlappy* left = field->getWall(0);
    LineFlappy* right = field->getWall(1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(left->getPositionX(), 30);
    EXPECT_FLOAT_EQ(right->getPositionX(), 610);
    const float leftY = left->getPostionY(), rightY = right->getPostionY();

    h->step(30);
    EXPECT_FALSE(field->isPlaying());
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 700)) << "no gravity and no flight before the first tap";
    // mSpeed is points per frame, so 30 frames shift a wall by 30 times as much, the two walls in
    // opposite directions.
    EXPECT_NEAR(left->getPostionY() - leftY, -left->getMain()->mSpeed * 30, 0.05)
        << "the left wall slides down";
    EXPECT_NEAR(right->getPostionY() - rightY, right->getMain()->mSpeed * 30, 0.05)
        << "the right wall slides up";
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);

    // A tap far from the ball counts as well; the place of the touch does not matter.
    harness::tap(*h, {100, 100});
    EXPECT_TRUE(field->isPlaying());
    EXPECT_FALSE(field->isFlyingLeft());
    const float x0 = ball()->getPositionX();
    h->step(30);
    EXPECT_NEAR(ball()->getPositionX() - x0, 120, 0.01) << "240 points per second to the right";
}

TEST_F(BounceTest, EachSideReachedScoresAndTurnsTheBallAndTheFirstPlacesOneObstacleForGood) {
    GameBounceContainer* field = startFlyingInTheOpen();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getObstacle(), nullptr);
    // Forgets earlier reports, so that the list checked below holds just what reaching the side
    // sends.
    h->listener().clear();

    // The side is at 615 (640 - 25) and is checked before the frame's move. At 614 the first frame
    // only carries the ball to 618; the second finds it past the line and scores.
    putBallAt(614);
    h->step();
    EXPECT_EQ(field->getScore(), 0) << "not yet at the side";
    h->step();
    EXPECT_EQ(field->getScore(), 32);
    EXPECT_TRUE(field->isFlyingLeft());
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    GamePhysicsCCSprite* obstacle = field->getObstacle();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->getTag(), GameBounceContainer::kTagObstacle);
    EXPECT_FLOAT_EQ(obstacle->getRotation(), 45);
    const Vec2 at = obstacle->getPosition();
    // The two ranges are the same 20 places, 320 points apart: one set for each half of a field
    // 640 wide.
    const bool leftHalf = at.x >= 150 && at.x <= 169, rightHalf = at.x >= 470 && at.x <= 489;
    EXPECT_TRUE(leftHalf || rightHalf) << at.x;
    EXPECT_GE(at.y, 150);
    EXPECT_LE(at.y, 985);
    h->step(5);
    EXPECT_LT(ball()->getPositionX(), 614) << "back to the left";

    // Keep the ball clear of the obstacle, and let it reach the left side.
    obstacle->setPositionFromSprite({at.x, at.y > 568 ? 150.0f : 985.0f});
    // Ball and obstacle go to opposite ends, 900 against 150 or 250 against 985, so they cannot
    // meet. From 26 the first frame takes the ball to 22 and the second one scores.
    ball()->getBody()->SetTransform(b2Vec2(26 / PTM_RATIO, (at.y > 568 ? 900 : 250) / PTM_RATIO), 0);
    ball()->setPositionX(26);
    h->step(2);
    EXPECT_EQ(field->getScore(), 64);
    EXPECT_FALSE(field->isFlyingLeft());
    int obstacles = 0;
    // Walks the bodies in the world rather than the field's own pointer, so a second obstacle that
    // getObstacle() does not return would be counted too. nodeForBody can give null, hence the
    // check before the tag is read.
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (nodeForBody(b) && nodeForBody(b)->getTag() == GameBounceContainer::kTagObstacle) ++obstacles;
    EXPECT_EQ(obstacles, 1) << "one obstacle a game";
    EXPECT_EQ(field->getObstacle(), obstacle);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(BounceTest, TouchingTheObstacleEndsTheGameOnce) {
    GameBounceContainer* field = startFlyingInTheOpen();
    ASSERT_NE(field, nullptr);
    // Places the obstacle without flying to a side first, so the score is still 0 when the game
    // ends.
    field->createRandomLine();
    GamePhysicsCCSprite* obstacle = field->getObstacle();
    ASSERT_NE(obstacle, nullptr);
    // 70 points to the left at the same height. Flying right at 4 points a frame, the ball could
    // cover 120 in the 30 frames allowed, enough to reach the obstacle.
    ball()->getBody()->SetTransform(
        b2Vec2((obstacle->getPositionX() - 70) / PTM_RATIO, obstacle->getPositionY() / PTM_RATIO), 0);
    ball()->setPositionX(obstacle->getPositionX() - 70);
    for (int i = 0; i < 30 && !field->isGameOver(); ++i) h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(field->getScore(), 0);
    // The ball may go on touching the obstacle after the end; the game over must still be reported
    // just once.
    h->step(30);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(BounceTest, OnANarrowScreenTheObstacleStandsAtTheInnerEdgeOfItsHalf) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        GameBounceContainer* field = startFlyingInTheOpen();
        ASSERT_NE(field, nullptr);
        // Steps a different number of frames in each round, so that the draws for half and height
        // can differ.
        h->step(round * 7);  // other draws
        // A half of 640 leaves 320 - 2 x 150 = 20 places to draw from. Here a half is 262, less
        // than the two margins together, so x falls back to the margin itself: 150 or 412.
        field->setContentSize({524, 1136});
        field->createRandomLine();
        ASSERT_NE(field->getObstacle(), nullptr);
        const float x = field->getObstacle()->getPositionX();
        EXPECT_TRUE(x == 150 || x == 262 + 150) << x;
    }
}

TEST_F(BounceTest, AContactCountsOnlyInTheStepItBegan) {
    GameBounceContainer* field = startFlyingInTheOpen();
    ASSERT_NE(field, nullptr);
    // A body that is no sprite touches the ball: its contact decides nothing and must not linger.
    b2BodyDef def;
    // Created right on the ball, so that a contact begins with the first step.
    def.position = ball()->getBody()->GetPosition();
    b2Body* stray = field->getWorld()->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    stray->CreateFixture(&circle, 1);
    // The contact begins in the first step. In the second it is one step old, and a listener entry
    // still carrying the current step number would mean that it lingers.
    h->step(2);
    const MyContactListener* contacts = field->getContactListener();
    for (const MyContact& c : contacts->getContacts()) EXPECT_NE(c.step, contacts->currentStep());
    EXPECT_FALSE(field->isGameOver());
    // The test made this body itself, so it also takes it out of the world.
    field->getWorld()->DestroyBody(stray);
}

TEST_F(BounceTest, ASideIsReachedAt25PointsFromEitherEdge) {
    const struct {
        float x;
        bool left;    // flying left when put there
        // Each limit is tried on the line and half a point short of it: 25 and 615 count, 25.5 and
        // 614.5 do not.
        bool scores;  // in the very next frame
    } cases[] = {{25, true, true}, {25.5f, true, false}, {615, false, true}, {614.5f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        GameBounceContainer* field = startFlyingInTheOpen();
        ASSERT_NE(field, nullptr);
        if (c.left) {  // turn it at the right side first
            // The flight starts to the right. 620 is past 615, so a single frame turns the ball to
            // the left.
            putBallAt(620);
            h->step();
            ASSERT_TRUE(field->isFlyingLeft());
        }
        // Turning the ball has already scored once in the left-hand cases, so the gain is measured
        // from here.
        const int before = field->getScore();
        putBallAt(c.x);
        h->step();
        EXPECT_EQ(field->getScore() - before, c.scores ? 32 : 0);
        // The direction flips exactly when the side scored.
        EXPECT_EQ(field->isFlyingLeft(), c.scores ? !c.left : c.left);
    }
}

TEST_F(BounceTest, ARetryBuildsFreshWallsAndLetsThemSlideAgain) {
    GameBounceContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 568});
    // The ball is left to itself until something ends the game, for ten seconds at most.
    for (int i = 0; i < 10 * 60 && !field->isGameOver(); ++i) h->step();
    ASSERT_TRUE(field->isGameOver());
    h->step(60);
    h->retry();
    EXPECT_FALSE(field->isPlaying());
    EXPECT_EQ(field->getObstacle(), nullptr);
    EXPECT_EQ(field->getScore(), 0);
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 700));
    // The right wall is the one that slides up, so its height must grow.
    const float y = field->getWall(1)->getPostionY();
    h->step(10);
    EXPECT_GT(field->getWall(1)->getPostionY(), y) << "the walls slide again before the first tap";
    EXPECT_EQ(ball()->getPosition(), Vec2(320, 700));
}

// The mint style is pale on the white field: the walls and the obstacle ball still stand out 3:1.
TEST_F(BounceTest, InTheMintStyleTheWallsAndTheObstacleStandOutFromTheField) {
    GameBounceContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    ASSERT_GE(contrastRatio(killer, {255, 255, 255}), kKillerContrast);
    // Adds the obstacle by hand, so that it is among the pieces whose colour is checked.
    field->createRandomLine();
    ASSERT_NE(field->getObstacle(), nullptr);
    EXPECT_EQ(field->getObstacle()->getColor(), killer);
    for (GamePhysicsCCSprite* piece : harness::obstacles(field)) EXPECT_EQ(piece->getColor(), killer);
}

}  // namespace
