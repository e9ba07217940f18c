// SPDX-License-Identifier: MIT
#include "modes/SplitGameContainer.h"

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Steers a pair of balls with one finger while the obstacle stream scrolls. Touch down and touch
// up only choose the targets, and moveBallsTo glides both balls there with tagged actions that run
// beside their endless spin. mStarted holds the track still after the countdown: touchBegan sets
// it, tick scrolls only once it is set, and layOut clears it for the next run.
constexpr float kBallSize = 50;
constexpr int kMoveTag = 9001;  // the split or join move running on a ball
const char* const kPictureNames[SplitGameContainer::kPictures] = {
    "split_1", "split_5", "split_2", "split_8", "split_3", "split_9", "split_6", "split_7", "split_4"};
}  // namespace

SplitGameContainer::SplitGameContainer() : ObstacleStreamContainer(kSpeed, false) {}

bool SplitGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The double modulo keeps negative counters in range: -1 gives (-1 + 9) % 9 = 8, the last name.
// The table is not in numeric order, so counter 1 gives "split_5".
const char* SplitGameContainer::pictureFor(int counter) {
    return kPictureNames[((counter % kPictures) + kPictures) % kPictures];
}

// ---- life cycle -----------------------------------------------------------------------------------------

void SplitGameContainer::layOut() {
    mDistance = 0;
    mStarted = false;
    mRightBall = nullptr;
    mPicture = getRandomCount(kPictures);
    createContainerBg();
    GamePhysicsCCSprite* left = createBall(kLeftJoined, "ball_normal", kBallSize);
    GamePhysicsCCSprite* right = createBall(kRightJoined, "ball_normal", kBallSize);
    // Without both balls the layout stops here, before any obstacle is built, and mRightBall stays
    // null, which moveBallsTo checks.
    if (!left || !right) return;
    mRightBall = right;
    // The two turn in opposite directions.
    const float turn = getRandomCount(2) == 0 ? 360.0f : -360.0f;
    for (GamePhysicsCCSprite* ball : {left, right}) {
        ball->getBody()->SetType(b2_dynamicBody);
        ball->stopAllActions();
        ball->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(3.0f, ball == left ? turn : -turn)));
    }
    left->setVisible(false);  // the preview shows the right ball alone
    mLines.clear();
    buildAhead();
}

void SplitGameContainer::onPlay() {
    reportTip(true, "GO!");  // it stays until the first touch starts the track
}

GamePhysicsCCSprite* SplitGameContainer::createRandomSprite() {
    float bottom = 800;
    if (GamePhysicsCCSprite* newest = newestObstacle())
        bottom = newest->getPositionY() + newest->getContentSize().height / 2 + 100 + getRandomCount(100);
    // The counter moves on by at least one, so the same picture does not come twice running. From
    // 8, a draw of 1 gives 10 % 9 = 1.
    mPicture = (mPicture + 1 + getRandomCount(2)) % kPictures;
    GamePhysicsCCSprite* obstacle = addObstacle(pictureFor(mPicture), {320, bottom}, 1.005f, 101);
    // `bottom` is the lower edge, but the height is known only once the obstacle exists, so it is
    // then raised by half of it.
    if (obstacle) obstacle->setPositionFromSprite({320, bottom + obstacle->getContentSize().height / 2});
    return obstacle;
}

// ---- the finger -----------------------------------------------------------------------------------------

void SplitGameContainer::moveBallsTo(Vec2 left, Vec2 right) {
    if (!mBall || !mRightBall) return;
    for (auto [ball, to] : {std::pair{mBall, left}, std::pair{mRightBall, right}}) {
        // Only the earlier glide is stopped; stopping all actions would end the spin as well. The
        // new glide starts from wherever the ball is and takes kMoveTime even for a short way.
        ball->stopActionByTag(kMoveTag);
        engine::Action* move = ball->runAction(engine::MoveTo::create(kMoveTime, to));
        if (move) move->setTag(kMoveTag);
    }
}

bool SplitGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    mStarted = true;
    reportTip(false, "");
    moveBallsTo(kLeftApart, kRightApart);
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void SplitGameContainer::touchEnded(engine::Touch*) {
    // After a game over the balls are not sent back together when the finger lifts.
    if (isGameOver()) return;
    moveBallsTo(kLeftJoined, kRightJoined);
}

// ---- one frame ------------------------------------------------------------------------------------------

void SplitGameContainer::tick(float dt) {
    if (mStarted) scroll(dt);
}
