// SPDX-License-Identifier: MIT
#include "modes/BlocksGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

namespace {
// Plays two separate lanes, one per half of the screen, with state held in arrays indexed by Side.
// layOut adds the two balls and stacks blocks upward in each lane, fillAhead tops the lanes up,
// and touchBegan sends the tapped half's ball on a leap. mNewest links the block builders: each
// new block is placed from the last one of its side.
const char* const kBlock[2] = {"block_3", "block_2"};
}  // namespace

BlocksGameContainer::BlocksGameContainer() : WallLanesContainer(kSpeed) {}

bool BlocksGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

GamePhysicsCCSprite* BlocksGameContainer::ballOf(int side) const {
    // The right ball is made first, so it is mBall.
    const size_t i = side == kRight ? 0 : 1;
    return i < mBalls.size() ? mBalls[i] : nullptr;
}

void BlocksGameContainer::layOut() {
    WallLanesContainer::layOut();
    mJumping[kLeft] = mJumping[kRight] = false;
    mNewest[kLeft] = mNewest[kRight] = nullptr;
    // The right ball must be added first, because ballOf finds the balls by their order in mBalls.
    addRunner({kLane[kRight], 300}, "block_1");
    addRunner({kLane[kLeft], 300}, "block_1");
    for (int side : {kLeft, kRight})
        while (GamePhysicsCCSprite* block = createRandomSprite(side))
            if (block->getPositionY() >= kBuildAheadY) break;
}

void BlocksGameContainer::onTeardown() {
    WallLanesContainer::onTeardown();
    mNewest[kLeft] = mNewest[kRight] = nullptr;
}

GamePhysicsCCSprite* BlocksGameContainer::createRandomSprite(int side) {
    if (side != kLeft && side != kRight) return nullptr;
    const auto& newest = mNewest[side];
    // The gap is 250 to 499 points above the newest block's top: after one at 700 that is 100
    // high, the next stands between 1000 and 1249.
    const float y =
        newest ? newest->getPositionY() + newest->getContentSize().height / 2 + 250 + getRandomCount(250)
               : 600.0f + getRandomCount(200);
    auto block = addBlock(kBlock[side], kBlockX[side], y);
    if (!block) return nullptr;
    block->setColor(getCurrentKillerColor());  // a block stands out from the white field on every style
    mNewest[side] = block;
    return block.get();
}

void BlocksGameContainer::fillAhead() {
    for (int side : {kRight, kLeft})
        if (!mNewest[side] || mNewest[side]->getPositionY() < kRefillBelowY) createRandomSprite(side);
}

bool BlocksGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    const int side = convertToNodeSpace(touch->getLocation()).x < 320 ? kLeft : kRight;
    GamePhysicsCCSprite* ball = ballOf(side);
    // Returning true still claims the touch. The flag falls again when the leap's callback runs.
    if (!ball || mJumping[side]) return true;  // that side's ball is in the air: the tap is spent
    mJumping[side] = true;
    ball->stopAllActions();
    // Outward is left for the left ball: from lane 285 it reaches 125, and the right one goes from
    // 355 to 515.
    const float out = side == kLeft ? -kLeapReach : kLeapReach;
    ball->runAction(leap(out, 0.2f, 0.3f, side == kLeft ? 360.0f : -360.0f, 0.45f,
                         [this, side] { mJumping[side] = false; }));
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}
