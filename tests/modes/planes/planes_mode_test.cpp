// SPDX-License-Identifier: MIT
// PLANES played through the mode harness: hold the plane, shoot the blue planes, keep clear of the rest.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/audio.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "lines/LineBase.h"
#include "modes/PlaneGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 24;
// Where the plane waits at the start, and the default point for take and lift.
constexpr Vec2 kPlane{320, 300};

// Returns plain pointers in the order of the body list, which says nothing about height, so
// callers that compare neighbours sort the result first. A step can remove bullets and planes, so
// lists are taken again after stepping.
std::vector<GamePhysicsCCSprite*> spritesTagged(Container* field, int tag) {
    std::vector<GamePhysicsCCSprite*> out;
    for (b2Body* b = field->getWorld()->GetBodyList(); b; b = b->GetNext())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b)); s && s->getTag() == tag)
            out.push_back(s);
    return out;
}

// Helpers for a game in which the finger is the plane's throttle. take and lift each run one frame
// after the touch so that its effect can be checked at once, and that frame counts in the timings
// below. take leaves the finger down until lift is called.
class PlanesTest : public harness::ModeFieldTest<PlaneGameContainer, kMode> {
  protected:
    void take(Vec2 at = kPlane) {
        h->touchBegin(at);
        h->step();
    }
    void lift(Vec2 at = kPlane) {
        h->touchEnd(at);
        h->step();
    }
    // Takes every segment and blue plane away, and keeps new ones far above the screen.
    void clearSky() { harness::clearObstacles(field); }
    // A blue plane standing at `at`; the newest plane stays far above, so no other one comes down.
    GamePhysicsCCSprite* bluePlaneAt(Vec2 at) {
        // Each call adds two planes, the wanted one and the one parked at 9000. Tests that count
        // blue planes have to allow for both.
        GamePhysicsCCSprite* plane = field->createRandomPlanes();
        plane->setPositionFromSprite(at);
        field->createRandomPlanes()->setPositionFromSprite({320, 9000});
        return plane;
    }
};

TEST_F(PlanesTest, OnlyATouchOnThePlaneStartsAndThePlaneJumpsUnderTheFinger) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "HOLD TO START");
    ASSERT_NE(field->getBall(), nullptr);
    EXPECT_TRUE(field->getBall()->isVisible());
    EXPECT_EQ(field->getBall()->getBody()->GetType(), b2_staticBody);
    // One point straight above the plane and one level with it to the left. Neither touch may
    // start the game or hide the prompt.
    for (Vec2 away : {Vec2{320, 600}, Vec2{100, 300}}) {
        take(away);
        lift(away);
    }
    EXPECT_FALSE(field->isPlaying());
    EXPECT_TRUE(h->tipVisible());

    // Ten points off the centre in both directions: near enough to take hold of the plane, and far
    // enough to show that it moves to the finger.
    take({330, 290});
    EXPECT_TRUE(field->isPlaying());
    EXPECT_TRUE(field->isFiring());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(330, 290));
    // Box2D makes contacts only when at least one of the two bodies is dynamic, so the change of
    // type comes with the start of play.
    EXPECT_EQ(field->getBall()->getBody()->GetType(), b2_dynamicBody);
    // The report is a whole number of points for one frame: 210 / 60 is 3.5, which is cut to 3.
    EXPECT_EQ(h->listener().heights().front(), int(210 / 60.0f)) << "210 points per second at the start";
}

TEST_F(PlanesTest, TheTrackAndTheBluePlanesScrollAtTheirOwnSpeeds) {
    ASSERT_NE(start(), nullptr);
    take();
    // The speed follows from the distance, and at 20000 it is 330. The short run that follows
    // hardly changes it, which the tolerance of half a point covers.
    field->setDistance(20000);
    // The obstacles include the blue planes, which move faster, so the search passes over them by
    // tag.
    GamePhysicsCCSprite* segment = nullptr;  // the lowest segment sprite
    for (GamePhysicsCCSprite* s : harness::obstacles(field))
        if (s->getTag() != kTagBluePlane && (!segment || s->getPositionY() < segment->getPositionY()))
            segment = s;
    ASSERT_NE(segment, nullptr);
    const float y0 = segment->getPositionY();
    h->step(10);
    EXPECT_NEAR(y0 - segment->getPositionY(), 10 * 330 / 60.0f, 0.5f);
    clearSky();
    // Set again because the ten frames above have added to the distance.
    field->setDistance(20000);
    GamePhysicsCCSprite* blue = bluePlaneAt({500, 1000});
    h->step(30);
    // 30 frames at 1.2 x 330 / 60 = 6.6 points make 198, so the plane ends near 802.
    EXPECT_NEAR(1000 - blue->getPositionY(), 30 * 1.2f * 330 / 60.0f, 0.5f) << "1.2 times the track";
    // The speed rises by 0.006 for each point of distance: 210 + 0.006 x 65000 = 600. The last
    // case shows that it stays there.
    const struct { float distance, speed; } cases[] = {{0, 210}, {20000, 330}, {65000, 600}, {70000, 600}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PlaneGameContainer::kSpeed.at(c.distance), c.speed);

    // Segments of all 60 full-width kinds, 150 to 299 points above the one before (100 more before kind 4).
    std::set<int> kinds;
    for (int i = 0; i < 400; ++i) {
        h->clock().advanceSeconds(0.0013 * (i % 11 + 1));
        auto* before = dynamic_cast<LineBase*>(field->createRandomLine());
        ASSERT_NE(before, nullptr);
        // The upper end of the lower segment. The room is measured from here to the anchor of the
        // next one, not from anchor to anchor.
        const float top = before->getPostionY() + before->getContentHeight();
        auto* next = dynamic_cast<LineBase*>(field->createRandomLine());
        ASSERT_NE(next, nullptr);
        kinds.insert(next->getType());
        // The extra 100 points before kind 4 are taken off, so one range fits all kinds: with a
        // top at 1000, kind 4 starts between 1250 and 1399 and the others between 1150 and 1299.
        const float room = next->getAnchor().y - top - (next->getType() == 4 ? 100 : 0);
        EXPECT_GE(room, 150);
        EXPECT_LE(room, 299);
    }
    EXPECT_EQ(kinds.size(), 60u);
    // The set is sorted, so this is the highest kind seen. Together with the count of 60 it pins
    // the numbering to 0 to 59.
    EXPECT_EQ(*kinds.rbegin(), 59);
}

TEST_F(PlanesTest, BluePlanesStackAboveTheScreenInTheirOwnBlueWhileTheTrackTakesTheStyle) {
    for (int style : {0, 2}) {
        SCOPED_TRACE("style " + std::to_string(style));
        ASSERT_NE(startWith(KEY_CURRENT_STYLE, style), nullptr);
        auto planes = harness::lowestFirst(spritesTagged(field, kTagBluePlane));
        ASSERT_GE(planes.size(), 3u);
        // The first plane waits just above the 1136 point screen, and the stack reaches at least
        // twice that height.
        EXPECT_FLOAT_EQ(planes.front()->getPositionY(), 1200);
        EXPECT_GE(planes.back()->getPositionY(), 2272);
        for (size_t i = 0; i < planes.size(); ++i) {
            EXPECT_EQ(planes[i]->getColor(), engine::Color3B(255, 255, 255)) << "untinted";
            EXPECT_GE(planes[i]->getPositionX(), 130);
            EXPECT_LE(planes[i]->getPositionX(), 509);
            if (i == 0) continue;
            // Runs from the top edge of the lower plane to the centre of the upper one. With a
            // lower plane 60 high at 1200 and the next at 1300, the gap is 100 - 30 = 70.
            const float gap = planes[i]->getPositionY() - planes[i - 1]->getPositionY() -
                              planes[i - 1]->getContentSize().height / 2;
            EXPECT_GE(gap, 20);
            EXPECT_LE(gap, 219);
        }
        const engine::Color3B style2(247, 99, 111);  // 253,101,114 darkened to 3:1 on white
        for (GamePhysicsCCSprite* s : harness::obstacles(field)) {
            if (s->getTag() == kTagBluePlane) continue;
            EXPECT_EQ(s->getColor(), style == 0 ? engine::Color3B(0, 0, 0) : style2);
        }
        take();
        // With the frame inside take this makes eleven, past the nine that the first bullet needs,
        // so the loop below has a bullet to look at.
        h->step(10);
        for (GamePhysicsCCSprite* b : spritesTagged(field, kTagBullet))
            EXPECT_EQ(b->getColor(), engine::Color3B(255, 255, 255));
        field->setGameColor(style2);  // the scene's recolouring leaves the blue planes blue
        for (GamePhysicsCCSprite* p : spritesTagged(field, kTagBluePlane))
            EXPECT_EQ(p->getColor(), engine::Color3B(255, 255, 255));
    }
}

TEST_F(PlanesTest, BulletsFlyEvery015SecondsToTheTopAndStopWithTheFinger) {
    ASSERT_NE(start(), nullptr);
    take();
    clearSky();
    // take has already run one frame, so these eight bring the total to nine, which is 0.15 s.
    h->step(8);  // the first bullet leaves 0.15 s after the touch
    auto bullets = spritesTagged(field, kTagBullet);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets[0]->getPositionX(), 320);
    EXPECT_GE(bullets[0]->getPositionY(), 350) << "from the gun, 50 points above the plane";
    h->step(51);  // one second of play
    // Sixty frames have now run. Bullets left at 0.15, 0.30 and so on up to 0.90 s; with a life of
    // half a second, those from 0.60, 0.75 and 0.90 are still flying, and the upper limit leaves
    // room for one more.
    EXPECT_GE(spritesTagged(field, kTagBullet).size(), 3u);
    EXPECT_LE(spritesTagged(field, kTagBullet).size(), 4u) << "a bullet is gone half a second after it left";

    lift();
    const auto held = spritesTagged(field, kTagBullet);
    std::vector<float> ys;
    for (auto* b : held) ys.push_back(b->getPositionY());
    const int reports = h->listener().count("onUpdateHeight");
    h->step(60);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), reports) << "no scroll, no score";
    // Must stop the test if it fails, because the loop below reads the old pointers and needs
    // those bullets to be there still.
    ASSERT_EQ(spritesTagged(field, kTagBullet).size(), held.size()) << "no new bullets";
    for (size_t i = 0; i < held.size(); ++i) EXPECT_FLOAT_EQ(held[i]->getPositionY(), ys[i]);
    EXPECT_TRUE(h->descVisible());

    take();
    EXPECT_FALSE(h->descVisible());
    h->step(20);
    EXPECT_GT(spritesTagged(field, kTagBullet).size(), 0u) << "the guns go on without a new start";
    EXPECT_FALSE(field->isGameOver()) << "its own bullets never hurt the plane";
    GamePhysicsCCSprite* onPlane = field->createBullet();
    ASSERT_NE(onPlane, nullptr);
    // With no speed of its own the bullet stays where it is put, on the plane, for both frames.
    onPlane->mSpeed = 0;
    onPlane->setPositionFromSprite(field->getBall()->getPosition());
    h->step(2);
    EXPECT_FALSE(field->isGameOver()) << "not even one right on it";
}

// Sets up two hits for the same frame and checks that they are settled one after the other: four
// blue planes, then three, then two.
TEST_F(PlanesTest, ABulletTakesOutOneBluePlaneAFrame) {
    ASSERT_NE(start(), nullptr);
    take();
    clearSky();
    GamePhysicsCCSprite* left = bluePlaneAt({200, 800});
    GamePhysicsCCSprite* right = bluePlaneAt({440, 800});
    for (GamePhysicsCCSprite* target : {left, right}) {
        GamePhysicsCCSprite* bullet = field->createBullet();
        ASSERT_NE(bullet, nullptr);
        // A standing bullet stays in touch with its target while it waits its turn. The target
        // sinks only 1.2 x 210 / 60 = 4.2 points in a frame.
        bullet->mSpeed = 0;
        bullet->setPositionFromSprite(target->getPosition());
    }
    ASSERT_EQ(spritesTagged(field, kTagBluePlane).size(), 4u);  // the pair and two far above
    h->step();                                                  // both pairs touch: one is resolved
    EXPECT_EQ(spritesTagged(field, kTagBluePlane).size(), 3u);
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/shoot.mp3");
    h->step();
    EXPECT_EQ(spritesTagged(field, kTagBluePlane).size(), 2u) << "the second pair waits a frame";
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(PlanesTest, ThePlaneMeetingABluePlaneOrTheFrameEndsTheGameOnce) {
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "the frame" : "a blue plane");
        ASSERT_NE(start(harness::Hosting::Scene), nullptr);
        take();
        clearSky();
        if (frame) {
            // Carries the plane in eight steps to within four points of the left side, where its
            // body meets the frame.
            h->drag(kPlane, {4, 300}, 8);
        } else {
            bluePlaneAt({320, 345});
            h->step();
        }
        ASSERT_TRUE(field->isGameOver());
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
        // During play, lifting the finger brings up the description. After the end it must not.
        lift(field->getBall()->getPosition());
        EXPECT_FALSE(h->descVisible());
        h->step(30);
        const size_t bullets = spritesTagged(field, kTagBullet).size();
        h->step(60);
        // Bullets already in the air may still go, so the count may fall. It may not rise, which
        // is what a gun still firing would cause.
        EXPECT_LE(spritesTagged(field, kTagBullet).size(), bullets) << "the guns stop";
        ASSERT_EQ(h->host().count("postScore"), 1);
        EXPECT_EQ(h->host().last("postScore")->text(0), "com.qmv.games.pathlumen.planesmode.highscores");
    }
}

TEST_F(PlanesTest, OnTheMintStyleAWallMadeInPlayStandsOut) {
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    // Kept so that the loop can tell the sprites of the new line from those that were there at the
    // start.
    const auto before = harness::obstacles(field);
    ASSERT_NE(field->createRandomLine(), nullptr);  // as the refill makes it
    int walls = 0;
    for (GamePhysicsCCSprite* s : harness::obstacles(field)) {
        if (std::find(before.begin(), before.end(), s) != before.end()) continue;
        EXPECT_EQ(s->getColor(), getKillerColor(getStyleTableColor(1)));
        ++walls;
    }
    // Without this count the test would pass unnoticed if the new line had added no sprite at all.
    EXPECT_GE(walls, 1);
}

}  // namespace
