// SPDX-License-Identifier: MIT
#include "modes/FlightContainer.h"

#include "base/AudioManager.h"
#include "engine/director.h"
#include "playfield/GamePhysicsCCSprite.h"

// Runs the part of a flight that is the same whatever obstacles a mode adds. Layout switches
// gravity off so the ball hangs still; a tap passes through beginPlay() and then flap(), while
// onPlay() clears the tip and switches gravity on. Taps act on mBall, so they move nothing until a
// ball with a body exists.
bool FlightContainer::init() {
    if (!Container::init()) return false;
    setContentSize(engine::Director::getInstance().getVisibleSize());
    enableTargetedTouches(getTouchPriority());
    return true;
}

void FlightContainer::layOut() {
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    onTeardown();  // a second layout replaces the background instead of stacking another one
    const engine::Size size = getContentSize();
    mBackground = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, size.height);
    if (mBackground) {
        mBackground->setPosition(0, 0);
        addChild(mBackground, -1);
    }
}

void FlightContainer::onTeardown() {
    if (mBackground) mBackground->removeFromParent(true);
    mBackground = nullptr;
}

// Box2D applies gravity and impulses to dynamic bodies only, hence the change of type. The ball is
// returned hidden, or null when createBall() fails.
GamePhysicsCCSprite* FlightContainer::addFlyingBall(engine::Vec2 at, int z) {
    GamePhysicsCCSprite* ball = createBall(at, "ball_normal", 50);
    if (!ball) return nullptr;
    if (ball->getBody()) ball->getBody()->SetType(b2_dynamicBody);
    reorderChild(ball, z);
    ball->setVisible(false);
    return ball;
}

bool FlightContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver()) return false;
    AudioManager::playEffect("sound/swap.mp3");
    if (!beginPlay()) return false;
    flap();
    return true;
}

void FlightContainer::onPlay() {
    reportTip(false, "");
    if (mWorld) mWorld->SetGravity(b2Vec2(0, kGravity));
}

// The impulse is mass times the missing speed: at mass 2, falling at 4, it is 2 * (6 + 4) = 20,
// which adds 10 and leaves 6 upward.
void FlightContainer::flap() {
    if (!mBall || !mBall->getBody()) return;
    b2Body* body = mBall->getBody();
    const b2Vec2 v = body->GetLinearVelocity();
    const float m = body->GetMass();
    // Sets the velocity outright: a tap always gives the same lift, however the ball was moving.
    body->ApplyLinearImpulse(b2Vec2(m * (0 - v.x), m * (kFlapSpeed - v.y)), body->GetWorldCenter(), true);
}
