// SPDX-License-Identifier: MIT
#include "modes/RushGameContainer.h"

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
constexpr float kBallSize = 50;
// With its own tag a move can be stopped without touching other actions on the ball.
constexpr int kMoveTag = 13001;  // the ball's move to a place
constexpr float kLaneX[3] = {164, 320, 476};

struct Block {
    const char* name;
    float x;  // negative: one of the three lanes at random
};
// rush_2 stands at 239 or 401 by the parity of the generator's next draw.
constexpr Block kBlocks[RushGameContainer::kPatterns] = {{"rush_1", -1},  {"rush_4", 401}, {"rush_2", 239},
                                                         {"rush_5", 239}, {"rush_3", -1},  {"rush_6", 320}};
}  // namespace

RushGameContainer::RushGameContainer() : ObstacleStreamContainer(kSpeed, false) {}

bool RushGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void RushGameContainer::layOut() {
    mDistance = 0;
    mHeld.clear();
    // May be 0 to 8, beyond the six patterns; createRandomSprite wraps it before use, so 8 plus 1
    // becomes 3.
    mPattern = getRandomCount(9);
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall(kMiddle, "ball_normal", kBallSize)) {
        ball->getBody()->SetType(b2_dynamicBody);
        ball->setVisible(false);
    }
    mLines.clear();
    buildAhead();
}

GamePhysicsCCSprite* RushGameContainer::addBlock(int pattern, float bottom) {
    // The double remainder also brings negative numbers into range: -1 gives 5, 7 gives 1.
    const Block& block = kBlocks[((pattern % kPatterns) + kPatterns) % kPatterns];
    float x = block.x;
    if (x < 0) x = kLaneX[getRandomCount(3)];
    if (pattern == 2 && getRandomSign() > 0) x += 162;
    GamePhysicsCCSprite* sprite = addObstacle(block.name, {x, bottom}, 1.0f, 101);
    // The height is known only once the sprite exists, so the centre is set afterwards: a block
    // 100 high with its bottom at 800 is centred at 850.
    if (sprite) sprite->setPositionFromSprite({x, bottom + sprite->getContentSize().height / 2});
    return sprite;
}

GamePhysicsCCSprite* RushGameContainer::createRandomSprite() {
    float bottom = 800;
    if (GamePhysicsCCSprite* newest = newestObstacle())
        bottom = newest->getPositionY() + newest->getContentSize().height / 2 + 200 + getRandomCount(100);
    // Advancing by 1 or 2 of six means the same pattern never comes twice running: after 5 follows
    // 0 or 1.
    mPattern = (mPattern + getRandomCount(2) + 1) % kPatterns;
    return addBlock(mPattern, bottom);
}

// ---- the fingers ----------------------------------------------------------------------------------------

void RushGameContainer::moveBallTo(Vec2 to) {
    if (!mBall) return;
    // A move still under way is dropped, so the latest target wins. The new one starts from
    // wherever the ball is and takes 0.1 s whatever the distance.
    mBall->stopActionByTag(kMoveTag);
    if (engine::Action* move = mBall->runAction(engine::MoveTo::create(kMoveTime, to)))
        move->setTag(kMoveTag);
}

bool RushGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    // Inserted before the count is tested, so the third finger makes it 3 and is over the limit of
    // 2.
    mHeld.insert(touch->getId());
    // A third finger is taken so that it cannot reach anything else, but it steers nothing.
    if (heldFingers() > kMostFingersThatSteer) return true;
    // The latest of two fingers decides. Lifting it does not send the ball back to the other
    // finger's side; the ball stays until no finger is left.
    moveBallTo(convertTouchToNodeSpace(touch).x < 320 ? kLeft : kRight);
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void RushGameContainer::touchEnded(engine::Touch* touch) {
    // A finger that this run did not claim is ignored, so its release cannot send the ball to the
    // middle.
    if (mHeld.erase(touch->getId()) == 0) return;
    if (mHeld.empty() && !isGameOver()) moveBallTo(kMiddle);
}
