// SPDX-License-Identifier: MIT
#include "modes/CatchGameContainer.h"

#include <cmath>
#include <vector>

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"
#include "playfield/MyContactListener.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kBallSize = 50;
constexpr float kFirstBallY = 1136;
constexpr float kBuildAheadY = 2272;
// Where each arm points at the start, degrees clockwise from up, in the colour order.
constexpr float kStartRotation[CatchGameContainer::kColours] = {0, 180, 90, 270};
}  // namespace

const engine::Color3B CatchGameContainer::kColour[kColours] = {
    {255, 0, 0}, {241, 220, 15}, {0, 0, 255}, {255, 127, 0}};

CatchGameContainer::CatchGameContainer() {
    // No countdown: the cross turns from the start, the balls fall kReadyTime later, tapped or not.
    mStart = PlayStart::after({.first = kReadyTime, .retry = kReadyTime});
}

bool CatchGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void CatchGameContainer::layOut() {
    mTotal = 0;
    mTurning = false;
    mArms = {};
    createContainerBg();
    for (int i = 0; i < kColours; ++i) {
        auto arm = GamePhysicsCCSprite::createWithType(kPivot, "catch_1.png", "catch_1");
        if (!arm) return;
        arm->setRotation(kStartRotation[i]);
        // The arms keep their own colours whatever the style; each picture's centre is the pivot.
        arm->setTag(kTagKeepColor);
        arm->setColor(kColour[i]);
        arm->addBodyToWorld(mWorld);
        arm->getBody()->SetType(b2_dynamicBody);
        addChild(arm, 101);
        mArms[i] = arm;
    }
    mLines.clear();
    if (createRandomBall()) {
        while (newestLine<GamePhysicsCCSprite>()->getPositionY() < kBuildAheadY)
            if (!createRandomBall()) break;
    }
}

GamePhysicsCCSprite* CatchGameContainer::upwardArm() const {
    for (GamePhysicsCCSprite* arm : mArms) {
        if (!arm) continue;
        const float turn = std::fmod(std::fmod(arm->getRotation(), 360.0f) + 360.0f, 360.0f);
        if (std::fabs(turn) < 0.01f || std::fabs(turn - 360) < 0.01f) return arm;
    }
    return nullptr;
}

GamePhysicsCCSprite* CatchGameContainer::addBall(int index, float y) {
    auto ball = GamePhysicsCCSprite::createWithType({320, y}, getBallName(), "ball_normal");
    if (!ball) return nullptr;
    ball->addBodyToWorld(mWorld);
    ball->setTag(kTagBall);
    addChild(ball, 101);
    if (ball->getContentSize().height > 0) ball->setScale(kBallSize / ball->getContentSize().height);
    // Tinted whatever the skin: the colour is the rule here.
    ball->setColor(kColour[((index % kColours) + kColours) % kColours]);
    ball->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(3.0f, getRandomCount(2) * 720.0f - 360)));
    mLines.clear();
    mLines.emplace_back(ball.get());
    return ball;
}

GamePhysicsCCSprite* CatchGameContainer::createRandomBall() {
    float y = kFirstBallY;
    if (auto* newest = newestLine<GamePhysicsCCSprite>())
        y = newest->getContentSize().height / 2 + newest->getPositionY() + 400 + getRandomCount(250);
    return addBall(getRandomCount(kColours), y);
}

// ---- the finger -----------------------------------------------------------------------------------------

bool CatchGameContainer::touchBegan(engine::Touch*) {
    // A tap during a quarter turn is dropped, not queued.
    if (isAnyAncestorHidden() || isGameOver() || mTurning || !mArms[0]) return false;
    mTurning = true;
    for (GamePhysicsCCSprite* arm : mArms) {
        auto turn = engine::RotateBy::create(kTurnTime, 90);
        if (arm == mArms[0])
            arm->runAction(
                engine::Sequence::create(turn, engine::CallFunc::create([this] { mTurning = false; })));
        else
            arm->runAction(turn);
    }
    reportTip(false, "");
    return true;
}

// ---- one frame ------------------------------------------------------------------------------------------

void CatchGameContainer::tick(float dt) {
    if (!mWorld) return;
    const float step = kSpeed.at(mTotal) * dt;

    std::vector<Ptr<GamePhysicsCCSprite>> gone;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!sprite) continue;
        const int tag = sprite->getTag();
        if (tag != kTagBall && tag != kCaught) {
            // The frame, and the arms turned by their actions.
            sprite->setPositionAndRotationFromSprite(sprite->getPosition(), sprite->getRotation());
            continue;
        }
        sprite->setPositionAndRotationFromSprite(sprite->getPosition() - Vec2(0, step),
                                                 sprite->getRotation());
        const float y = sprite->getPositionY();
        if (y < -sprite->getContentSize().height || (tag == kCaught && y < kCaughtGoneBelowY))
            gone.emplace_back(sprite);
    }

    mWorld->Step(dt, 8, 8);

    for (const MyContact& contact : mContactListener->getContacts()) {
        engine::Node* a = nodeForFixture(contact.fixtureA);
        engine::Node* b = nodeForFixture(contact.fixtureB);
        if (!a || !b) continue;
        if (a->getTag() != kTagBall) std::swap(a, b);
        if (a->getTag() != kTagBall || b->getTag() != kTagKeepColor) continue;
        const engine::Color3B ball = a->getColor(), arm = b->getColor();
        if (ball.r == arm.r && ball.g == arm.g && ball.b == arm.b) {
            a->setTag(kCaught);
            mTotal += 32;
            reportScore(32);
            AudioManager::playEffect("sound/coin.mp3");
            continue;
        }
        showGameOver(dynamic_cast<engine::Sprite*>(a));
        break;
    }

    for (auto& sprite : gone) sprite->destroyBrick();

    auto* newest = newestLine<GamePhysicsCCSprite>();
    if (newest && newest->getPositionY() < 1136) createRandomBall();
}
