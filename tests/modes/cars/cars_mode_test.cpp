// SPDX-License-Identifier: MIT
// 2CARS played through the mode harness: two roads, one finger each, circles to collect, squares to avoid.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/ModeCatalogue.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "modes/CarGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 10;
// Lane centres in a road's own coordinates, the same for both roads. Their midpoint, 160, decides
// which way a tap in mid-change sends the car.
constexpr float kLeftLane = 80, kRightLane = 240;

// Takes every object off a road, so a test can put exactly what it needs in its way.
void clearObjects(RoadContainer* road) {
    // The car keeps its body, and the rest are collected before any is destroyed, since destroying
    // one during the walk could break the list that GetNext() follows.
    std::vector<engine::Ptr<GamePhysicsCCSprite>> objects;
    for (b2Body* b = road->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b)); s && s->getTag() != kTagCar)
            objects.emplace_back(s);
    for (auto& s : objects) s->destroyBrick();
}

// Each road has its own physics world and its own car, so the helpers take a side, 0 or 1. Tests
// put objects straight into one road and watch that the other is not affected.
class CarsTest : public harness::ModeTest<CarGameContainer, kMode> {
  protected:
    // Through the countdown with empty roads.
    CarGameContainer* startPlaying() {
        CarGameContainer* field = start();
        if (!field) return nullptr;
        // Play begins on frame 228, which is 3.8 seconds at 60 frames a second. The check that
        // follows turns a late start into a null that the caller asserts on.
        h->runSeconds(3.8f);
        if (!field->isPlaying()) return nullptr;
        clearObjects(road(0));
        clearObjects(road(1));
        return field;
    }
    // The road is looked up again on each call, so no test carries a road pointer across a retry.
    RoadContainer* road(int side) { return h->playfield<CarGameContainer>()->getRoad(side); }
    float carX(int side) { return road(side)->getCar()->getPositionX(); }
    // A point on a road's half of the screen.
    Vec2 onRoad(int side, float y = 600) { return road(side)->convertToWorldSpace({160, y}); }
    // This only sends the touches and does not step, so the caller must step before looking at the
    // car. Separate finger numbers keep taps on both halves in one frame apart.
    void tap(int side, int finger = 0) {
        h->touchBegin(onRoad(side), finger);
        h->touchEnd(onRoad(side), finger);
    }
};

TEST_F(CarsTest, TapsMoveOnlyTheCarOfTheirHalfAndOnlyOncePlayHasBegun) {
    CarGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP CHANGE TRACK\nCOLLECT CIRCLE AVOID SQUARE");
    EXPECT_FLOAT_EQ(carX(0), kLeftLane);
    EXPECT_FLOAT_EQ(carX(1), kLeftLane);

    // During the countdown, up to 0.8 s after "GO!", taps do nothing.
    h->runSeconds(3.7f);
    tap(0);
    tap(1, 1);
    // 3.7 seconds are 222 frames, so these taps come before play begins on frame 228. This step
    // and the 11 after it reach frame 234, where a tap kept for later would have moved a car.
    h->step();
    EXPECT_FALSE(field->isPlaying());
    h->step(11);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_FLOAT_EQ(carX(0), kLeftLane);
    EXPECT_FLOAT_EQ(carX(1), kLeftLane);
    clearObjects(road(0));
    clearObjects(road(1));

    tap(0);
    // Twelve frames are enough for the whole lane change, including the car turning back to a
    // rotation of 0.
    h->step(12);
    EXPECT_FLOAT_EQ(carX(0), kRightLane);
    EXPECT_FLOAT_EQ(carX(1), kLeftLane) << "the other road's car stays";
    EXPECT_FLOAT_EQ(road(0)->getCar()->getRotation(), 0);

    tap(1);
    h->step(12);
    EXPECT_FLOAT_EQ(carX(0), kRightLane);
    EXPECT_FLOAT_EQ(carX(1), kRightLane);

    // Two fingers in one event, one on each half: both cars switch together.
    engine::Director::getInstance().queueTouches(engine::TouchPhase::Began, {{0, onRoad(0)}, {1, onRoad(1)}});
    // Both touches arrive in a single event, so handling only its first touch would leave the
    // right car where it is.
    h->step();
    engine::Director::getInstance().queueTouches(engine::TouchPhase::Ended, {{0, onRoad(0)}, {1, onRoad(1)}});
    h->step(11);
    EXPECT_FLOAT_EQ(carX(0), kLeftLane);
    EXPECT_FLOAT_EQ(carX(1), kLeftLane);

    // A tap in mid-change picks the lane by where the car is: past the middle, it turns back.
    tap(0);
    h->step(6);
    // Six of the twelve frames leave the car between 160 and 240. It is nearer the right lane, so
    // the next tap sends it back to 80, although the first change never finished.
    const float midway = carX(0);
    EXPECT_GT(midway, 160);
    EXPECT_LT(midway, kRightLane);
    tap(0);
    h->step(12);
    EXPECT_FLOAT_EQ(carX(0), kLeftLane);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(CarsTest, TheCountdownStepsEverySecondAndBothRoadsStart0_8sAfterGo) {
    CarGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // "2", "1" and "GO!" come 60 frames apart and play follows 48 frames after "GO!": 180 + 48 =
    // 228. The prompt must go on that same frame.
    const harness::CountdownFrames c = harness::watchCountdown(*h, 240);
    EXPECT_EQ(c.two, 60);
    EXPECT_EQ(c.one, 120);
    EXPECT_EQ(c.go, 180);
    EXPECT_EQ(c.playing, 228);
    EXPECT_EQ(c.hidden, 228);
    EXPECT_TRUE(road(0)->isStarted());
    EXPECT_TRUE(road(1)->isStarted());
}

TEST_F(CarsTest, TheLaneLinesTakeTheStyleTableColourEvenInTheCustomStyle) {
    // The custom colour differs from the expected 173, 203, 33 in each channel, so lines that
    // followed it would fail.
    ASSERT_NE(startInCustomColour({10, 20, 30}), nullptr);
    for (int side = 0; side < 2; ++side) {
        int lines = 0;
        for (const auto& child : road(side)->getChildren())
            if (auto* line = dynamic_cast<engine::LayerColor*>(child.get())) {
                ++lines;
                EXPECT_EQ(line->getColor().r, 173);
                EXPECT_EQ(line->getColor().g, 203);
                EXPECT_EQ(line->getColor().b, 33);
            }
        // Counting the lines keeps the test from passing when the loop finds none.
        EXPECT_EQ(lines, 3) << "road " << side;
    }
}

TEST_F(CarsTest, ObjectsComeDownBothLanesAndTheFirstStartsAboveTheScreen) {
    CarGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // Lanes are counted over both roads together, because one road holds few objects and might by
    // chance use a single lane.
    int left = 0, right = 0;
    for (int side = 0; side < 2; ++side) {
        float lowest = 1e9f, highest = -1e9f;
        int objects = 0;
        for (b2Body* b = road(side)->getWorld()->GetBodyList(); b; b = b->GetNext()) {
            auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
            if (!s || s->getTag() == kTagCar) continue;
            ++objects;
            const float x = s->getPositionX();
            // The exact comparison holds because objects are placed on a lane's centre and have
            // not moved yet.
            EXPECT_TRUE(x == kLeftLane || x == kRightLane) << "road " << side << " x " << x;
            left += x == kLeftLane;
            right += x == kRightLane;
            lowest = std::min(lowest, s->getPositionY());
            highest = std::max(highest, s->getPositionY());
        }
        ASSERT_GT(objects, 1) << "road " << side;
        EXPECT_GE(lowest, 1180) << "road " << side;
        EXPECT_LT(lowest, 1280) << "road " << side;
        // 2272 is twice the screen height of 1136.
        EXPECT_GE(highest, 2272) << "built ahead to twice the screen height";
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0) << "a lane choice with one outcome would send everything down the left lane";
}

TEST_F(CarsTest, ARoadsFirstObjectStandsAt1180To1279AndEachNext400To599AboveTheTopOfTheOneBefore) {
    ASSERT_NE(start(), nullptr);
    float lowestFirst = 1e9f, highestFirst = -1e9f;
    for (int i = 0; i < 40; ++i) {
        // Forty separate roads, alternating sides, give forty first objects to sample, which the
        // single road pair of the field could not.
        engine::Ptr<RoadContainer> fresh = RoadContainer::create();
        ASSERT_NE(fresh, nullptr);
        fresh->initGame(i % 2);
        std::vector<GamePhysicsCCSprite*> objects;
        for (b2Body* b = fresh->getWorld()->GetBodyList(); b; b = b->GetNext())
            if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b)); s && s->getTag() != kTagCar)
                objects.push_back(s);
        // The body list is not ordered by height, so the objects are sorted before neighbours are
        // compared.
        objects = harness::lowestFirst(objects);
        ASSERT_GE(objects.size(), 3u);
        lowestFirst = std::min(lowestFirst, objects[0]->getPositionY());
        highestFirst = std::max(highestFirst, objects[0]->getPositionY());
        for (size_t k = 1; k < objects.size(); ++k) {
            // The gap runs from the top of the lower object to the position of the upper one, so
            // the lower object's height is taken off as well.
            const float gap = objects[k]->getPositionY() - objects[k - 1]->getPositionY() -
                              objects[k - 1]->getContentSize().height;
            EXPECT_GE(gap, 400);
            EXPECT_LT(gap, 600);
        }
        // Building stops at the first object to reach 2272: the last one is at or above that
        // height and the one before it is still below.
        EXPECT_GE(objects.back()->getPositionY(), 2272);
        EXPECT_LT(objects[objects.size() - 2]->getPositionY(), 2272);
    }
    // The narrow bounds make sure the random start uses its whole range, coming within 10 points
    // of both 1180 and 1280.
    EXPECT_GE(lowestFirst, 1180);
    EXPECT_LT(lowestFirst, 1190);
    EXPECT_GE(highestFirst, 1270);
    EXPECT_LT(highestFirst, 1280);
}

TEST_F(CarsTest, ARoadTakesItsNextObjectOnTheFrameItsNewestHasComeBelow1136) {
    CarGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->runSeconds(3.8f);
    ASSERT_TRUE(field->isPlaying());
    // Only road 0 is watched for refills, but the callback covers both, because a hit or a miss on
    // either road would end the game and stop the objects.
    const int spawned = harness::refillsAt(
        *h, 1136, 300, [&] { return road(0)->getNewestObject(); },
        [&] {
            for (int side = 0; side < 2; ++side)
                for (b2Body* b = road(side)->getWorld()->GetBodyList(); b; b = b->GetNext())
                    if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b))) {
                        harness::ghost(b);
                        if (s->getTag() != kTagCar) s->setVisible(false);  // a passed circle is then no miss
                    }
        });
    EXPECT_FALSE(field->isGameOver());
    EXPECT_GT(spawned, 2);
}

TEST_F(CarsTest, ACollectedCircleScoresOnePointForItsRoadOnly) {
    CarGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // `true` makes a circle and `false` a square. At 720 points a second it falls 12 a frame, so
    // 40 frames bring it from 700 to about 220, past the car.
    GamePhysicsCCSprite* circle = road(0)->createObject(true, {kLeftLane, 700});
    ASSERT_NE(circle, nullptr);
    h->step(40);
    EXPECT_FALSE(circle->isVisible()) << "collected";
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_EQ(h->score(), 1);
    // The road's total is kept in heights, 32 for a circle, while the score shown counts 1.
    EXPECT_FLOAT_EQ(road(0)->getTotal(), 32);
    EXPECT_FLOAT_EQ(road(1)->getTotal(), 0) << "each road's speed follows its own circles";
    EXPECT_FALSE(field->isGameOver()) << "a collected circle that passes the car is no miss";
}

TEST_F(CarsTest, AMissedCircleEndsTheGameOnce) {
    CarGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // The right car leaves the left lane first, so the circle dropped there can only be missed.
    tap(1);
    h->step(12);
    ASSERT_FLOAT_EQ(carX(1), kRightLane);
    GamePhysicsCCSprite* circle = road(1)->createObject(true, {kLeftLane, 700});
    ASSERT_NE(circle, nullptr);
    h->step(60);
    EXPECT_TRUE(field->isGameOver());
    // One miss must stop both roads, including the one where nothing happened.
    EXPECT_TRUE(road(0)->isOver());
    EXPECT_TRUE(road(1)->isOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);
    EXPECT_LT(circle->getPositionY(), 300) << "it got past the car";

    // A frozen road ignores taps.
    tap(1);
    h->step(12);
    EXPECT_FLOAT_EQ(carX(1), kRightLane);
}

TEST_F(CarsTest, SquaresHitOnBothRoadsInOneFrameEndTheGameOnceAndARetryCountsFaster) {
    CarGameContainer* field = startPlaying();
    ASSERT_NE(field, nullptr);
    // Equal heights and equal speeds bring both squares to their cars on the same frame, the case
    // in which the end could be reported twice.
    ASSERT_NE(road(0)->createObject(false, {kLeftLane, 700}), nullptr);
    ASSERT_NE(road(1)->createObject(false, {kLeftLane, 700}), nullptr);
    h->step(60);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    h->step(60);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    EXPECT_FALSE(field->isGameOver());
    EXPECT_FALSE(field->isPlaying());
    ASSERT_NE(road(0), nullptr);
    EXPECT_FALSE(road(0)->isOver());
    EXPECT_TRUE(road(0)->getCar()->isVisible());
    // After a retry each count lasts 48 frames instead of 60, so "2" shows on frame 48, "GO!" on
    // 144 and play starts on 192 instead of 228.
    h->step(47);
    EXPECT_EQ(h->tipText(), "TAP CHANGE TRACK\nCOLLECT CIRCLE AVOID SQUARE");
    h->step();
    EXPECT_EQ(h->tipText(), "2");
    h->step(96);
    EXPECT_EQ(h->tipText(), "GO!");
    h->step(48);
    EXPECT_TRUE(field->isPlaying());
    EXPECT_TRUE(road(1)->isStarted());
}

TEST(CarsSpeed, EachRoadRunsFrom720To1200WithTheScoreCollectedOnIt) {
    // The speed grows by 0.0144 for each unit of total: 16000 adds 230.4 and gives 950.4. At 33334
    // the sum would be 1200.0096, so the limit of 1200 takes over there.
    const struct {
        float total, speed;
    } cases[] = {{0, 720},      {32, 720.4608f}, {16000, 950.4f}, {33333, 1199.9952f},
                 {33334, 1200}, {1e6f, 1200}};
    for (const auto& c : cases) EXPECT_NEAR(RoadContainer::speedForTotal(c.total), c.speed, 0.01f) << c.total;
}

}  // namespace
