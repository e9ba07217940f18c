// SPDX-License-Identifier: MIT
// JOYSTICK played through the mode harness: the run starts on the stick, the ball follows it.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/ModeCatalogue.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "modes/JoystickGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 3;

class JoystickTest : public harness::ModeTest<JoystickGameContainer, kMode> {
  protected:
    // The helpers below go through this lookup on each call and use its result directly, so
    // start() must have succeeded first.
    JoystickGameContainer* field() { return h->playfield<JoystickGameContainer>(); }
    // The centre of the stick and its reach, in screen points.
    Vec2 stick() { return field()->getJoystickBase()->convertToWorldSpace({0, 0}); }
    float reach() { return field()->getJoystick()->getJoystickRadius(); }
    Vec2 ball() { return field()->getBall()->getPosition(); }
};

TEST_F(JoystickTest, OnlyATouchOnTheStickStartsTheRun) {
    JoystickGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->getJoystickBase()->isVisible());
    EXPECT_TRUE(f->getBall()->isVisible());
    EXPECT_FALSE(h->tipVisible()) << "no start prompt";
    ASSERT_GT(reach(), 10);

    const Vec2 outside = stick() + Vec2(0, f->getJoystickBase()->getContentSize().height / 2 + 20);
    h->touchBegin(outside);
    h->step(30);
    h->touchEnd(outside);
    h->step(30);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0) << "nothing moves before the stick is touched";
    EXPECT_EQ(ball(), Vec2(320, 400));

    h->touchBegin(stick());
    h->step(10);
    // A moving run reports onUpdateHeight once a frame, so ten steps give ten calls; the tests
    // here use the count as the sign that the run is going.
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 10);
    EXPECT_TRUE(f->getJoystick()->isPressed()) << "the touch went on to the stick";
    EXPECT_EQ(ball(), Vec2(320, 400)) << "a centred stick holds the ball";
}

TEST_F(JoystickTest, TheBallStopsAtOnceWhenTheStickIsReleased) {
    JoystickGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    h->touchBegin(stick());
    h->step();
    h->drag(stick(), stick() + Vec2(reach(), 0), 4);
    h->step(10);
    b2Body* body = f->getBall()->getBody();
    EXPECT_NEAR(body->GetLinearVelocity().x * PTM_RATIO, 256, 0.01) << "full stick: 2 m/s";
    // Ten frames at 256 points per second cover about 43 points, so a ball starting at 320 is well
    // past 340.
    EXPECT_GT(ball().x, 340);

    h->touchEnd(stick() + Vec2(reach(), 0));
    // The first step brings the velocity to zero; the position is recorded one step later, so the
    // exact comparison after 20 more frames starts from a ball at rest.
    h->step();
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 0);
    h->step();
    const Vec2 stopped = ball();
    h->step(20);
    EXPECT_EQ(ball(), stopped);
    EXPECT_FALSE(f->isGameOver());
}

TEST_F(JoystickTest, TheBallIsHeldAt25PointsBelowTheBottomEdge) {
    JoystickGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    h->touchBegin(stick());
    h->step();
    h->drag(stick(), stick() - Vec2(0, reach()), 4);
    // The whole way from 400 down to -25 is 425 points, about 100 frames. The other 50 frames keep
    // the stick pulled down against the limit.
    h->step(150);  // 256 points per second: from 400 to the edge in about 1.7 s
    EXPECT_FALSE(f->isGameOver()) << "the frame is open at the bottom";
    EXPECT_FLOAT_EQ(ball().y, -25.0f);  // just below the open edge
    EXPECT_FLOAT_EQ(ball().x, 320);
    h->step(10);
    EXPECT_FLOAT_EQ(ball().y, -25.0f);  // just below the open edge
}

TEST_F(JoystickTest, AfterACrashTheStickHidesAndARetryWaitsForIt) {
    JoystickGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    h->touchBegin(stick());
    h->step();
    h->drag(stick(), stick() + Vec2(reach(), 0), 4);
    // The bound of 300 frames, five seconds, only keeps the loop finite; the assertion after it
    // tells a crash from running out of frames.
    for (int i = 0; i < 300 && !f->isGameOver(); ++i) h->step();
    ASSERT_TRUE(f->isGameOver()) << "steered into the right wall";
    EXPECT_FALSE(f->getJoystickBase()->isVisible());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    // The finger held down since before the crash is lifted first, so the later touchBegin is a
    // new press on the stick.
    h->touchEnd(stick() + Vec2(reach(), 0));
    h->step(60);
    const int overFrames = h->listener().count("onUpdateHeight");
    h->touchBegin(stick());
    h->step(10);
    h->touchEnd(stick());
    EXPECT_EQ(h->listener().count("onUpdateHeight"), overFrames)
        << "a touch on the stick resumes no ended run";

    h->retry();
    EXPECT_TRUE(f->getJoystickBase()->isVisible());
    // Without a child the loop below would pass having checked nothing.
    ASSERT_FALSE(f->getBall()->getChildren().empty());
    for (const auto& halo : f->getBall()->getChildren())
        EXPECT_FALSE(halo->isVisible()) << "halo stays hidden";
    // Taken after the retry, so the later counts hold only frames of the new run: none in 30 steps
    // before the touch, five in the five steps after it.
    const int frames = h->listener().count("onUpdateHeight");
    h->step(30);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames) << "waits for the stick";
    EXPECT_EQ(ball(), Vec2(320, 400));
    h->touchBegin(stick());
    h->step(5);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames + 5);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

}  // namespace
