// SPDX-License-Identifier: MIT
#include "engine/joystick.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

using namespace engine;
using controls_test::RecordingLayer;

namespace {

// The JOYSTICK mode's set-up: an empty rectangle, a 100-point background, dead radius 10, base at (320, 250).
class JoystickKitTest : public controls_test::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        stick = Joystick::create();
        ASSERT_NE(stick.get(), nullptr);
        // The rectangle gives no size; the radius is taken from the background instead, half of
        // its 100 points.
        ASSERT_TRUE(stick->initWithRect(Rect()));
        stick->setAutoCenter(true);
        stick->setHasDeadzone(false);
        stick->setDeadRadius(10);
        base = JoystickSkinnedBase::create();
        base->setBackgroundSprite(Sprite::createWithTexture(solidTexture(100, 100).get()).get());
        base->setThumbSprite(Sprite::createWithTexture(solidTexture(30, 30).get()).get());
        base->setJoystick(stick.get());
        base->setPosition(320, 250);
        scene->addChild(base.get(), 200);
    }
    // These helpers take offsets from the base's centre, so the numbers in the tests compare
    // directly with the radius of 50.
    void press(float dx, float dy) { touch(TouchPhase::Began, 320 + dx, 250 + dy); }
    void move(float dx, float dy) { touch(TouchPhase::Moved, 320 + dx, 250 + dy); }
    void release(float dx, float dy) { touch(TouchPhase::Ended, 320 + dx, 250 + dy); }

    Ptr<Joystick> stick;
    Ptr<JoystickSkinnedBase> base;
};

TEST_F(JoystickKitTest, RadiusComesFromTheBackground) {
    EXPECT_FLOAT_EQ(stick->getJoystickRadius(), 50);
    EXPECT_EQ(base->getContentSize(), Size(100, 100));
    base->getBackgroundSprite()->setScale(2);
    // The radius follows the background when a frame is stepped, not at the moment of scaling.
    frames(1);
    EXPECT_FLOAT_EQ(stick->getJoystickRadius(), 100);
    stick->setJoystickRadius(40);
    frames(1);
    // A radius set by hand wins: it stays 40 after a frame, although the background would still
    // give 100.
    EXPECT_FLOAT_EQ(stick->getJoystickRadius(), 40);
}

TEST_F(JoystickKitTest, VelocityIsOffsetOverRadiusWithDeadRadiusAndClamp) {
    struct Case {
        Vec2 offset, velocity;
    };
    // Velocity is the offset divided by 50. (6,-8) is exactly 10 long and still counts as dead,
    // (25,0) gives 0.5 with no rescaling for the dead radius, and (-60,-80), 100 long, is cut to
    // length 1 with its direction kept.
    const Case cases[] = {
        {{5, 0}, {0, 0}},    {{6, -8}, {0, 0}},  {{25, 0}, {0.5f, 0}},         {{30, 40}, {0.6f, 0.8f}},
        {{0, -50}, {0, -1}}, {{200, 0}, {1, 0}}, {{-60, -80}, {-0.6f, -0.8f}},
    };
    // A touch has to begin inside the radius to be claimed; after that the moves may go far
    // outside it, as the case at 200 does.
    press(0, 1);
    for (const Case& c : cases) {
        move(c.offset.x, c.offset.y);
        Vec2 v = stick->getVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(stick->getStickPosition().length(), 50.001f);
    }
    // Velocity changes with the touch itself, but the thumb sprite catches up when a frame is
    // stepped.
    frames(1);
    EXPECT_EQ(base->getThumbSprite()->getPosition(), stick->getStickPosition());
    release(-60, -80);
    EXPECT_EQ(stick->getVelocity(), Vec2(0, 0));
    EXPECT_FALSE(stick->isPressed());
    frames(1);
    EXPECT_EQ(base->getThumbSprite()->getPosition(), Vec2(0, 0));
}

TEST_F(JoystickKitTest, WithoutAutoCentreTheStickStaysWhereReleased) {
    stick->setAutoCenter(false);
    press(25, 0);
    release(25, 0);
    // The stick keeps its last offset, so 25 / 50 = 0.5 remains after the finger is gone.
    EXPECT_NEAR(stick->getVelocity().x, 0.5f, 1e-4);
}

TEST_F(JoystickKitTest, ClaimsAndSwallowsOnlyInsideTheRadius) {
    auto below = RecordingLayer::create(2, true);  // after the joystick's priority 1
    scene->addChild(below.get());
    // (30,30) is about 42 from the centre and inside the circle of 50, while (60,0) further down
    // is outside it.
    press(30, 30);
    EXPECT_TRUE(stick->isPressed());
    EXPECT_EQ(below->began, 0);
    release(30, 30);

    press(60, 0);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(below->began, 1);
    release(60, 0);

    base->setVisible(false);  // the mode hides the base while waiting
    press(0, 20);
    // The base is hidden, not the stick itself, and that is enough to make the stick refuse the
    // touch.
    EXPECT_FALSE(stick->isPressed());
    release(0, 20);
}

TEST_F(JoystickKitTest, LeavingTheSceneMidTouchLetsGo) {
    press(20, 0);
    base->removeFromParent();  // the mode rebuilds its joystick base on retry
    // No Ended event was sent, so the stick has to let go by itself when its base leaves the
    // scene; otherwise it would go on steering.
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->getVelocity(), Vec2(0, 0));
    scene->addChild(base.get(), 200);
    // A second finger, id 1, is used because finger 0 was never lifted. The new touch must be
    // claimed in spite of that.
    touch(TouchPhase::Began, 320, 260, 1);
    EXPECT_TRUE(stick->isPressed());
}

TEST_F(JoystickKitTest, TurningTouchesOffMidTouchLetsGo) {
    press(20, 0);
    stick->setTouchEnabled(false);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->getVelocity(), Vec2(0, 0));
    stick->setTouchEnabled(true);
    // The end of the interrupted touch arrives after touches are back on, and must not disturb the
    // next press.
    release(20, 0);
    press(0, 30);
    EXPECT_TRUE(stick->isPressed());
    EXPECT_NEAR(stick->getVelocity().y, 0.6f, 1e-4f);
}

TEST_F(JoystickKitTest, DPadSnapsToEightDirectionsAtFullRadius) {
    stick->setIsDPad(true);
    // (20,2) is about 6 degrees off the axis and snaps to 0, at full speed although 20 / 50 would
    // be 0.4. (30,25) is about 40 degrees, nearest to 45, which gives 0.7071 on both axes.
    press(20, 2);
    EXPECT_NEAR(stick->getVelocity().x, 1, 1e-4);
    EXPECT_NEAR(stick->getVelocity().y, 0, 1e-4);
    move(30, 25);
    EXPECT_NEAR(stick->getVelocity().x, 0.7071f, 1e-3);
    EXPECT_NEAR(stick->getVelocity().y, 0.7071f, 1e-3);
    release(30, 25);
}

}  // namespace
