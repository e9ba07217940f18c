// SPDX-License-Identifier: MIT
#include "modes/RadicalGameContainer.h"

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/label.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
constexpr float kBallSize = 30;
}  // namespace

RadicalGameContainer::RadicalGameContainer() : ObstacleStreamContainer(kSpeed, false) {}

// The touches are registered once the base class is up; a failed base init returns first and
// leaves none behind.
bool RadicalGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void RadicalGameContainer::layOut() {
    mDistance = 0;
    // Forgetting the finger keeps the new run's ball still until a fresh touch, even if a finger
    // stayed down since the last run.
    mHeldFinger = -1;
    mToTheLeft = false;
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall(kBallAt, "ball_arcade", kBallSize)) {
        // Box2D reports contacts only for pairs with at least one dynamic body, so the ball has to
        // be the dynamic one.
        ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 110);
        if (mBallHalo) mBallHalo->setScale(0.75f);
        ball->setVisible(false);
    }
    mLines.clear();
    buildAhead();
}

GamePhysicsCCSprite* RadicalGameContainer::addBar(int lane, float y) {
    // Lanes stand 90 apart: lane 0 gives x 140, lane 4 gives x 500.
    GamePhysicsCCSprite* bar = addObstacle("radical_1", {140.0f + 90.0f * lane, y}, 1.0f, 101);
    if (!bar || (lane != 0 && lane != kLanes - 1)) return bar;
    // An opening at the edge is shorter to reach round the other side: the arrows say which way.
    const bool left = lane == 0;
    if (auto arrows = engine::Label::create(left ? "<<<" : ">>>", fontList, 30)) {
        arrows->setAnchorPoint({left ? 0.0f : 1.0f, 0.5f});
        arrows->setPosition(left ? 380 : 450, 150);
        arrows->setColor(getStyleTableColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE)));
        bar->addChild(arrows);
    }
    return bar;
}

GamePhysicsCCSprite* RadicalGameContainer::createRandomSprite() {
    GamePhysicsCCSprite* newest = newestObstacle();
    // The first bar stands at 800 and later ones 300 above the newest: 800, 1100, 1400.
    const float y = newest ? newest->getPositionY() + kBarSpacing : 800;
    return addBar(getRandomCount(kLanes), y);
}

// ---- the finger -----------------------------------------------------------------------------------------

bool RadicalGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || isHolding()) return false;
    mHeldFinger = touch->getId();
    // The side is read once, at touch down, so sliding the finger does not turn the ball. An x of
    // exactly 320 drives right.
    mToTheLeft = convertTouchToNodeSpace(touch).x < 320;
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void RadicalGameContainer::touchEnded(engine::Touch* touch) {
    // A finger held through a retry is not the one that drives now.
    if (touch->getId() == mHeldFinger) mHeldFinger = -1;
}

// ---- one frame ------------------------------------------------------------------------------------------

void RadicalGameContainer::moveBalls(float dt) {
    if (!mBall || !isHolding()) return;
    const float dx = driveSpeed(mDistance) * dt;
    float x = mBall->getPositionX() + (mToTheLeft ? -dx : dx);
    // The ball reappears exactly on the opposite limit and the overshoot is dropped. At 360 points
    // per second and 1/60 s a step is 6 points: from 78 going left it reaches 72, below 75, and is
    // put at 565.
    if (mToTheLeft && x < kWrapLeft) x = kWrapRight;
    if (!mToTheLeft && x > kWrapRight) x = kWrapLeft;
    mBall->setPositionX(x);
}
