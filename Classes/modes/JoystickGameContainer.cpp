// SPDX-License-Identifier: MIT
#include "modes/JoystickGameContainer.h"

#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr TrackSpec kTrack{550, TrackContainer::kStillKinds, TrackContainer::kStillKindCount};
constexpr TrackBall kBall{{320, 400}, "ball", 50, true};
constexpr Vec2 kJoystickAt{320, 250};
constexpr float kDeadRadius = 10;
constexpr float kStickSpeed = 2;  // metres per second at full deflection

// A frame of the sheets, or the loose file of the same name.
Ptr<engine::Sprite> pictureNamed(const std::string& name) {
    if (auto sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    return engine::Sprite::create(name);
}
}  // namespace

JoystickGameContainer::JoystickGameContainer() : TrackContainer(kTrack, kSpeed, kBall) {}

bool JoystickGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void JoystickGameContainer::layOut() {
    TrackContainer::layOut();
    buildJoystick();
}

void JoystickGameContainer::onShown() {
    Container::onShown();
    reportResumeHint(false);
    if (mJoystickBase) mJoystickBase->setVisible(true);
}

void JoystickGameContainer::onCrash(engine::Sprite* sprite) {
    Container::onCrash(sprite);
    if (mJoystickBase) mJoystickBase->setVisible(false);
}

void JoystickGameContainer::buildJoystick() {
    removeJoystick();  // a second layout replaces the stick instead of stacking another one
    mJoystick = engine::Joystick::create();
    mJoystickBase = engine::JoystickSkinnedBase::create();
    if (!mJoystick || !mJoystickBase) {
        mJoystick = nullptr;
        mJoystickBase = nullptr;
        return;
    }
    mJoystick->initWithRect(engine::Rect());  // its radius follows the background picture
    mJoystick->setAutoCenter(true);
    mJoystick->setHasDeadzone(false);
    mJoystick->setDeadRadius(kDeadRadius);

    if (auto background = pictureNamed("joystick_bg.png")) {
        background->setScale(1.0f);
        mJoystickBase->setBackgroundSprite(background);
    }
    if (auto thumb = pictureNamed("joystick.png")) mJoystickBase->setThumbSprite(thumb);
    mJoystickBase->setPosition(kJoystickAt);
    mJoystickBase->setJoystick(mJoystick);
    mJoystickBase->setVisible(false);
    addChild(mJoystickBase, 200);
}

void JoystickGameContainer::removeJoystick() {
    if (mJoystickBase) mJoystickBase->removeFromParent(true);
    mJoystickBase = nullptr;
    mJoystick = nullptr;
}

// ---- the finger -----------------------------------------------------------------------------------------

bool JoystickGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || !mJoystickBase) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const engine::Size size = mJoystickBase->getContentSize();
    const Vec2 at = mJoystickBase->getPosition();
    const engine::Rect stick(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    if (stick.containsPoint(p)) beginPlay();
    return false;
}

// ---- one frame ------------------------------------------------------------------------------------------

void JoystickGameContainer::tick(float dt) {
    TrackContainer::tick(dt);
    joystickMove();
}

void JoystickGameContainer::placeBall(GamePhysicsCCSprite* ball) {
    // The frame is open at the bottom: the ball may leave the edge, but only just. Judged on where the
    // body has got to, so the ball rests exactly on the floor instead of a step below.
    ball->updatePosFromPhysics();
    if (ball->getPositionY() < kBallFloorY) ball->setPositionFromSprite({ball->getPositionX(), kBallFloorY});
}

void JoystickGameContainer::joystickMove() {
    if (!mJoystick || !mBall || !mBall->getBody()) return;
    const Vec2 v = mJoystick->getVelocity();
    b2Body* body = mBall->getBody();
    const float m = body->GetMass();
    const b2Vec2 u = body->GetLinearVelocity();
    // Sets the velocity outright, so a released stick stops the ball on the spot.
    body->ApplyLinearImpulse(b2Vec2(m * (kStickSpeed * v.x - u.x), m * (kStickSpeed * v.y - u.y)),
                             body->GetWorldCenter(), true);
}
