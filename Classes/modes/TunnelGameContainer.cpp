// SPDX-License-Identifier: MIT
#include "modes/TunnelGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Scrolls obstacles left past a ball that a held finger lifts from one fixed height to another.
// layOut builds the walls, the ball and the first obstacles; tick then turns the distance so far
// into a step for the frame, and movePiece shifts the obstacles by it. afterContacts adds the step
// to mDistance, which sets the next speed, and refill places a new obstacle once the newest has
// come close enough. mLines holds just that newest obstacle, since each new one is placed from its
// right edge.
constexpr float kFloorTop = 500, kCeilingBottom = 700;
constexpr float kFirstObstacleX = 600;
constexpr float kObstacleGap = 180;
constexpr int kObstacleGapRandom = 150;
constexpr float kLowObstacleY = 550, kHighObstacleY = 650;
// The ball's centre rests at 540 or 660, so at 80 high it spans 500 to 580 or 620 to 700, flush
// with the floor or the ceiling.
constexpr float kBallHeight = 80;
constexpr float kLiftSeconds = 0.01f;
}  // namespace

bool TunnelGameContainer::init() {
    if (!Container::init()) return false;
    setContentSize(engine::Director::getInstance().getVisibleSize());
    enableTargetedTouches(getTouchPriority());
    return true;
}

void TunnelGameContainer::layOut() {
    mDistance = 0;
    mHolding = false;
    // The ball's body is dynamic and would fall under gravity; its height is set by moveBallTo
    // alone.
    if (mWorld) mWorld->SetGravity(b2Vec2(0, 0));
    onTeardown();  // a second layout replaces the walls instead of stacking new ones

    const engine::Size size = getContentSize();
    const engine::Color3B style = getCurrentStyleColor();
    const engine::Color4B wall(style.r, style.g, style.b, 255);
    mBackground = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, size.height);
    mFloor = engine::LayerColor::create(wall, size.width, kFloorTop);
    mCeiling = engine::LayerColor::create(wall, size.width, size.height - kCeilingBottom);
    if (mBackground) addChild(mBackground, 0);
    if (mFloor) addChild(mFloor, 0);
    if (mCeiling) {
        mCeiling->setPosition(0, kCeilingBottom);
        addChild(mCeiling, 0);
    }

    if (GamePhysicsCCSprite* ball = createBall({160, kFloorY}, "tunnel_box", kBallHeight)) {
        ball->stopAllActions();  // the ball does not spin here
        ball->setRotation(0);
        if (ball->getBody()) {
            // Box2D makes contacts only for pairs in which at least one body is dynamic.
            ball->getBody()->SetType(b2_dynamicBody);
            followSprite(ball);  // unturned, like its sprite
        }
        reorderChild(ball, 100);
        ball->setVisible(false);
    }
    // With no newest obstacle on record, the loop below starts again at x 600. It also stops when
    // an obstacle cannot be made.
    mLines.clear();
    // Obstacles stand ready up to x 1280 before play, so the first ones are in place at "GO!".
    while (GamePhysicsCCSprite* newest = createRandomObstacles())
        if (newest->getPositionX() >= kBuildAheadX) break;
}

GamePhysicsCCSprite* TunnelGameContainer::newestObstacle() const {
    return newestLine<GamePhysicsCCSprite>();
}

void TunnelGameContainer::onTeardown() {
    for (auto* layer : {&mBackground, &mFloor, &mCeiling}) {
        if (*layer) (*layer)->removeFromParent(true);
        *layer = nullptr;
    }
}

GamePhysicsCCSprite* TunnelGameContainer::createRandomObstacles() {
    float x = kFirstObstacleX;
    // Here x is the new obstacle's left edge. If the newest is centred at 1000 and 100 wide, it
    // ends at 1050 and the next starts between 1230 and 1379.
    if (GamePhysicsCCSprite* newest = newestObstacle())
        x = newest->getPositionX() + newest->getBoundingBox().size.width / 2 + kObstacleGap +
            getRandomCount(kObstacleGapRandom);
    const float y = getRandomCount(2) != 0 ? kHighObstacleY : kLowObstacleY;
    const bool shortOne = getRandomCount(2) == 1;
    auto obstacle =
        GamePhysicsCCSprite::createWithType({x, y}, shortOne ? "tunnel_short.png" : "tunnel_large.png",
                                            shortOne ? "tunnel_short" : "tunnel_large");
    if (!obstacle) return nullptr;
    obstacle->addBodyToWorld(mWorld);
    // The width is known only once the sprite exists, so the centre is moved half a width right of
    // x afterwards.
    obstacle->setPositionFromSprite({x + obstacle->getContentSize().width / 2, y});
    addChild(obstacle, 99);
    obstacle->setColor(getCurrentKillerColor());
    mLines.clear();
    mLines.emplace_back(obstacle.get());
    return obstacle;
}

void TunnelGameContainer::tick(float dt) {
    walkFrame(dt, kSpeed.at(mDistance) * dt);
}

void TunnelGameContainer::movePiece(GamePhysicsCCSprite* sprite, float, float step) {
    const int tag = sprite->getTag();
    if (tag == kTagBall || tag == kTagContainerBg)
        followSprite(sprite);
    else
        sprite->setPositionFromSprite(sprite->getPosition() - Vec2(step, 0));  // the tunnel runs sideways
}

bool TunnelGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    const int tag = sprite->getTag();
    return tag != kTagBall && tag != kTagContainerBg &&
           sprite->getPositionX() < -sprite->getContentSize().width / 2;
}

void TunnelGameContainer::afterContacts(float step) {
    // The score takes whole points while mDistance keeps the fraction: a step of 10.7 reports 10
    // and adds 10.7.
    reportScore(static_cast<int>(step));
    mDistance += step;
}

void TunnelGameContainer::refill() {
    GamePhysicsCCSprite* newest = newestObstacle();
    if (newest && newest->getPositionX() < kBuildAheadX) createRandomObstacles();
}

void TunnelGameContainer::moveBallTo(float y) {
    if (!mBall) return;
    // A quick release can come before the lift has ended; two moves running at once would pull the
    // ball to different heights.
    mBall->stopAllActions();
    mBall->runAction(engine::MoveTo::create(kLiftSeconds, Vec2(mBall->getPositionX(), y)));
}

bool TunnelGameContainer::touchBegan(engine::Touch*) {
    // One finger holds the ball up; a second one is not taken.
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mHolding) return false;
    mHolding = true;
    moveBallTo(kCeilingY);
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void TunnelGameContainer::touchEnded(engine::Touch*) {
    if (isGameOver()) return;
    moveBallTo(kFloorY);
    mHolding = false;
}
