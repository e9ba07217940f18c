// SPDX-License-Identifier: MIT
#include "modes/FallGameContainer.h"

#include <algorithm>
#include <cmath>

#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

namespace {
constexpr float kTop = 1136;
constexpr float kFirstObstacleY = 700;
constexpr float kObstacleGap = 150;
constexpr float kBuildBelowY = -1136;   // the next obstacle is made once the lowest rises above this
constexpr float kLayoutBelowY = -2272;  // obstacles stand ready down to here before play
constexpr float kSteerFloor = -100;     // below this the ball no longer answers the tilt
const char* const kBallFrame = "c_ball006.png";
}  // namespace

FallGameContainer::FallGameContainer() {
    // The ball rests on the bars and slides off them; only the top edge or a lost ball ends the game.
    clearMeetings();
}

bool FallGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    setAccelerometerEnabled(true);
    return true;
}

// Starts at 2.5 m/s and gains 0.1 for each 1000 points: a total of 5000 gives 3.0, and from 20000
// on the cap of 4.5 holds.
float FallGameContainer::riseSpeed(float total) {
    return std::min(2.5f + 0.0001f * total, 4.5f);
}

bool FallGameContainer::steerTilt(double x, float* tilt) {
    if (!std::isfinite(x)) return false;
    *tilt = static_cast<float>(x);
    return true;
}

void FallGameContainer::layOut() {
    mTotal = 0;
    mWorld->SetGravity(b2Vec2(0, kGravity));

    // The ball is lost above the top edge and steered clear of the sides, so the frames only show the
    // field: their outlines must not hold the ball in.
    for (GamePhysicsCCSprite* frame :
         {createContainerBg(), addFrame({320, -568}, "container_bg.png", "container_bg")}) {
        if (!frame || !frame->getBody()) continue;
        for (b2Fixture* f = frame->getBody()->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(true);
    }
    if (mFrames.size() > 1) {
        mFrames[1]->setScale(1);
        mFrames[1]->setVisible(false);
    }

    auto ball = GamePhysicsCCSprite::createWithType({320, 800}, kBallFrame, "fall_ball");
    if (ball) {
        ball->setRotation(static_cast<float>(getRandomCount(180)));
        ball->addBodyToWorld(mWorld);
        if (ball->getBody()) ball->getBody()->SetType(b2_dynamicBody);
        ball->setTag(kTagBall);
        addChild(ball, 110);
        if (auto halo = engine::Sprite::createWithSpriteFrameName(kBallFrame)) {
            // Centred in the ball's own space: the ball stands turned, so its bounding box is larger.
            const engine::Size size = ball->getContentSize();
            halo->setPosition({size.width / 2, size.height / 2});
            auto pulse = engine::Sequence::create(
                engine::Spawn::create(engine::FadeOut::create(0.8f), engine::ScaleBy::create(0.8f, 2.0f)),
                engine::ScaleBy::create(0.8f, 2.0f)->reverse(), engine::FadeIn::create(0.0f));
            halo->runAction(engine::RepeatForever::create(pulse));
            ball->addChild(halo, -1);
            halo->setVisible(false);
            mBallHalo = halo;
            mHalos.push_back(halo);
        }
        ball->setVisible(false);
        mBall = ball;
        mBalls.push_back(ball);
    }

    mLines.clear();
    while (GamePhysicsCCSprite* newest = createRandomObstacles())
        if (newest->getPositionY() <= kLayoutBelowY) break;
}

void FallGameContainer::restartGame() {
    Container::restartGame();
    if (mBallHalo) mBallHalo->setVisible(false);  // only the first start points the ball out
}

void FallGameContainer::onShown() {
    Container::onShown();
    if (mBallHalo) mBallHalo->setVisible(true);  // it pulses until play starts
}

void FallGameContainer::onPlay() {
    if (mBallHalo) mBallHalo->setVisible(false);
}

void FallGameContainer::onCrash(engine::Sprite* sprite) {
    if (sprite && sprite->getPositionY() < 0) {
        // Lost below the screen: the burst shows where it went out of sight.
        crashBurst(this, {sprite->getPositionX(), 0});
        Container::onCrash(nullptr);
    } else {
        Container::onCrash(sprite);
    }
    if (mBall) mBall->stopAllActions();
}

bool FallGameContainer::isBallLost() const {
    const GamePhysicsCCSprite* lowest = newestObstacle();
    if (!mBall || !lowest) return false;
    const float bar = lowest->getBoundingBox().size.height;
    const float nextBarBottom = lowest->getPositionY() - bar / 2 - kObstacleGap - bar;
    return mBall->getPositionY() + mBall->getContentSize().height / 2 < nextBarBottom;
}

GamePhysicsCCSprite* FallGameContainer::newestObstacle() const {
    return newestLine<GamePhysicsCCSprite>();
}

GamePhysicsCCSprite* FallGameContainer::createRandomObstacles() {
    const bool one = getRandomCount(2) == 0;
    float x = 0;
    if (one) {
        const int s = getRandomCount(2);
        x = 320.0f + (1 - 2 * s) * getRandomCount(180);
    } else {
        const int s = getRandomCount(2);
        x = 320.0f + (2 * s - 1) * getRandomCount(95);
    }
    float y = kFirstObstacleY;
    if (GamePhysicsCCSprite* newest = newestObstacle())
        y = newest->getPositionY() - newest->getBoundingBox().size.height / 2 - kObstacleGap;
    auto obstacle = GamePhysicsCCSprite::createWithType({x, y}, one ? "fall_1.png" : "fall_2.png",
                                                        one ? "fall_1" : "fall_2");
    if (!obstacle) return nullptr;
    obstacle->addBodyToWorld(mWorld);
    obstacle->setPositionFromSprite({x, y - obstacle->getBoundingBox().size.height / 2});
    addChild(obstacle, 101);
    if (b2Body* body = obstacle->getBody()) {
        body->SetType(b2_kinematicBody);
        body->SetLinearVelocity(b2Vec2(0, riseSpeed(mTotal)));
    }
    obstacle->setColor(getCurrentKillerColor());
    mLines.clear();
    mLines.emplace_back(obstacle.get());
    return obstacle;
}

void FallGameContainer::didAccelerate(const engine::Acceleration& a) {
    float tilt = 0;
    if (!isPlaying() || isGameOver() || !mBall || !mBall->getBody() || !steerTilt(a.x, &tilt)) return;
    // Compares the lower edge of the ball, not its centre.
    if (mBall->getPositionY() - mBall->getContentSize().height / 2 <= kSteerFloor) return;
    b2Body* body = mBall->getBody();
    const b2Vec2 v = body->GetLinearVelocity();
    // Impulse is mass times the change in velocity. At a tilt of 0.5 the goal is 8 m/s sideways,
    // so a ball already doing 3 gets 5m; one falling at 10 gets 4m upward, which slows it to 6.
    const float m = body->GetMass();
    // Sets the velocity outright: the tilt picks the sideways speed and the fall starts again from 6 m/s.
    body->ApplyLinearImpulse(b2Vec2(m * (kSteer * tilt - v.x), m * (-kFallSpeed - v.y)),
                             body->GetWorldCenter(), true);
}

void FallGameContainer::tick(float dt) {
    walkFrame(dt, kScoreRate.at(mTotal) * dt);
}

void FallGameContainer::movePiece(GamePhysicsCCSprite* sprite, float, float) {
    if (sprite->getTag() == kTagContainerBg) {
        followSprite(sprite);
        return;
    }
    if (sprite->getTag() == kTagBall) {
        const b2Vec2 at = sprite->getBody()->GetPosition();
        const float x = at.x * PTM_RATIO, y = at.y * PTM_RATIO;
        if (x < kLeftmost)
            sprite->setPositionFromSprite({kLeftmost + 5, y});
        else if (x > kRightmost)
            sprite->setPositionFromSprite({kRightmost - 5, y});
    }
    // The bars rise and the ball falls by the physics; the sprites show where the bodies went.
    sprite->updatePosFromPhysics();
    sprite->setRotation(sprite->getRotationFromPhysics());
    if (sprite->getTag() == kTagBall && sprite->getPositionY() + sprite->getContentSize().height / 2 > kTop)
        showGameOver(sprite);
}

bool FallGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    const int tag = sprite->getTag();
    return tag != kTagContainerBg && tag != kTagBall &&
           sprite->getPositionY() + sprite->getContentSize().height / 2 > kTop;
}

void FallGameContainer::afterContacts(float step) {
    // A ball that dropped through the openings below the lowest bar would fall for ever.
    if (!isGameOver() && isBallLost()) showGameOver(mBall);
    reportScore(static_cast<int>(step));
    mTotal += step;
}

void FallGameContainer::refill() {
    GamePhysicsCCSprite* newest = newestObstacle();
    if (newest && newest->getPositionY() > kBuildBelowY) createRandomObstacles();
}
