// SPDX-License-Identifier: MIT
#include "modes/ZagaGameContainer.h"

#include <string>

#include "base/AudioManager.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
constexpr float kBallSize = 30;
}  // namespace

ZagaGameContainer::ZagaGameContainer() : ObstacleStreamContainer(kSpeed, true) {}

bool ZagaGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// Direction 0 moves mBall right, which is away from the centre only once it is past 320. From its
// start at 205 it first moves towards the second ball, so this is false until they cross.
bool ZagaGameContainer::isMovingApart() const {
    return mBall && mSecondBall && (mDirection == 0) == (mBall->getPositionX() > 320);
}

// ---- life cycle -----------------------------------------------------------------------------------------

void ZagaGameContainer::layOut() {
    mDistance = 0;
    mDirection = 0;
    mSecondBall = nullptr;
    createContainerBg();
    // The small sliding ball's outline: a little inside the 30-point skin, so a graze is forgiven.
    GamePhysicsCCSprite* first = createBall(kFirstAt, "leap_1", kBallSize);
    GamePhysicsCCSprite* second = createBall(kSecondAt, "leap_1", kBallSize);
    if (!first || !second) return;
    mSecondBall = second;
    spinApart(first, second);
    for (GamePhysicsCCSprite* ball : {first, second}) ball->getBody()->SetType(b2_dynamicBody);
    first->setVisible(false);  // the preview shows the second ball alone
    for (engine::Sprite* halo : mHalos) halo->setScale(0.75f);
    // createRandomSprite starts at 600 only while mLines is empty, so it is cleared before
    // building.
    mLines.clear();
    buildAhead();
}

GamePhysicsCCSprite* ZagaGameContainer::addPiece(int k, float bottom) {
    const std::string name = "zaga_" + std::to_string(k + 1);
    // The height is only known once the piece exists, so it is placed roughly first and then
    // raised by half its drawn height. A picture 50 high at scale 4 is 200 high and is centred 100
    // above bottom.
    GamePhysicsCCSprite* piece = addObstacle(name, {320, bottom}, k == kBigPiece ? 4.0f : 1.0f, 0);
    // Placed by its drawn box, so the big piece keeps the same gap as the others.
    if (piece) piece->setPositionFromSprite({320, bottom + piece->getBoundingBox().size.height / 2});
    return piece;
}

GamePhysicsCCSprite* ZagaGameContainer::createRandomSprite() {
    // The first piece stands at 600; each later one starts 150 points plus a random extra above
    // the top of the newest.
    const float bottom = mLines.empty() ? 600 : newestTop(600) + 150 + getRandomCount(100);
    return addPiece(getRandomCount(kPieces), bottom);
}

// ---- the finger -----------------------------------------------------------------------------------------

bool ZagaGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    mDirection = mDirection == 0 ? 1 : 0;
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

// ---- one frame ------------------------------------------------------------------------------------------

void ZagaGameContainer::moveBalls(float dt) {
    if (!mBall || !mSecondBall) return;
    // Equal and opposite steps keep the two x positions adding up to 640, mirrored about 320. At
    // 60 frames per second a step is 4 points, and the 230 points between them at the start close
    // in just under half a second.
    const float dx = (mDirection == 0 ? kSlideSpeed : -kSlideSpeed) * dt;
    mBall->setPositionX(mBall->getPositionX() + dx);
    mSecondBall->setPositionX(mSecondBall->getPositionX() - dx);
}
