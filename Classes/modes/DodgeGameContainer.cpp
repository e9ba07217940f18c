// SPDX-License-Identifier: MIT
#include "modes/DodgeGameContainer.h"

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Lays out a barrier and a column of balls, then moves the balls down each frame and counts those
// that pass. createRandomBall places each ball relative to the newest one, which mLines holds, so
// layOut can fill the field ahead of play and refill can extend it one ball at a time. The running
// total set by movePiece feeds back into the fall speed that tick uses. A tap moves only the
// barrier, and without a barrier neither taps nor frames do anything.
constexpr float kBallSize = 50;  // drawn height of a falling ball
constexpr float kColumnHalf = 28.5f;
}  // namespace

bool DodgeGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void DodgeGameContainer::layOut() {
    mTotal = 0;
    // Goes with the barrier starting at x 320: the first tap takes it to 377, the second back to
    // 320.
    mShiftRight = true;
    mBarrier = nullptr;
    createContainerBg();
    Ptr<GamePhysicsCCSprite> barrier =
        GamePhysicsCCSprite::createWithType(kBarrierAt, "line_2_2.png", "line_2_2");
    if (barrier) {
        barrier->addBodyToWorld(mWorld);
        if (barrier->getBody()) barrier->getBody()->SetType(b2_dynamicBody);  // so it meets the still balls
        addChild(barrier, 101);
        mBarrier = barrier.get();
    }
    // Without a newest ball, createRandomBall starts again at 1136 instead of above a ball of the
    // last game.
    mLines.clear();
    if (createRandomBall())
        while (newestLine<GamePhysicsCCSprite>()->getPositionY() < 2272)
            if (!createRandomBall()) break;
}

void DodgeGameContainer::onGameColor(const engine::Color3B&) {
    // The barrier keeps the style's own table colour, also for a custom style.
    if (mBarrier)
        mBarrier->setColor(
            getKillerColor(getStyleTableColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE))));
}

void DodgeGameContainer::onTeardown() {
    // The pointer doesn't own the barrier; once it is null, tick and touchBegan return early.
    mBarrier = nullptr;
}

GamePhysicsCCSprite* DodgeGameContainer::createRandomBall() {
    float y = 1136;
    if (auto* newest = newestLine<GamePhysicsCCSprite>())
        // Measured in the skin picture's own height, not the smaller drawn ball.
        y = newest->getPositionY() + (3 + getRandomCount(2)) * newest->getContentSize().height;
    // The column first: it reseeds the generator, so the side drawn after it repeats with the clock.
    const int column = getRandomCount(4);
    // The eight columns lie evenly about 320: column 0 gives 291.5 or 348.5, column 3 gives 120.5
    // or 519.5.
    const float x = 320 + getRandomSign() * kColumnHalf * (2 * column + 1);
    Ptr<GamePhysicsCCSprite> ball = GamePhysicsCCSprite::createWithType({x, y}, getBallName(), "ball_dash");
    if (!ball) return nullptr;
    ball->addBodyToWorld(mWorld);
    ball->setTag(kTagBall);
    addChild(ball, 101);
    // Scales by the picture's height, so a 100-point picture gets 0.5; the check avoids dividing
    // by zero.
    if (ball->getContentSize().height > 0) ball->setScale(kBallSize / ball->getContentSize().height);
    const float turn = getRandomCount(2) == 0 ? 360.0f : -360.0f;
    ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, turn)));
    setBallColor(ball.get(), getCurrentStyleColor());
    // Only the newest ball is kept here, as the reference for placing the next one.
    mLines.clear();
    mLines.emplace_back(ball.get());
    return ball;
}

// ---- the finger -----------------------------------------------------------------------------------------

bool DodgeGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !mBarrier) return false;
    mBarrier->setPositionX(mBarrier->getPositionX() + (mShiftRight ? kShift : -kShift));
    mShiftRight = !mShiftRight;
    reportTip(false, "");
    return true;
}

// ---- one frame ------------------------------------------------------------------------------------------

void DodgeGameContainer::tick(float dt) {
    // movePiece reads the barrier's height without a check of its own, so no frame is walked
    // without one.
    if (!mBarrier) return;
    walkFrame(dt, speedForTotal(mTotal) * dt);
}

void DodgeGameContainer::movePiece(GamePhysicsCCSprite* sprite, float, float step) {
    const int tag = sprite->getTag();
    if (tag != kTagBall && tag != kTagPassedBall) {
        followSprite(sprite);
        return;
    }
    scrollDown(sprite, step);
    if (tag == kTagBall && sprite->getPositionY() < mBarrier->getPositionY()) {
        // The new tag makes the score count once per ball, since the test above accepts only
        // kTagBall.
        sprite->setTag(kTagPassedBall);
        mTotal += 32;
        reportScore(32);
        AudioManager::playEffect("sound/coin.mp3");
    }
}

bool DodgeGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    const int tag = sprite->getTag();
    // Passed balls must match too, or they would never count as gone; the barrier never does.
    return (tag == kTagBall || tag == kTagPassedBall) &&
           sprite->getPositionY() < -sprite->getContentSize().height;
}

void DodgeGameContainer::refill() {
    auto* newest = newestLine<GamePhysicsCCSprite>();
    // The next ball goes three or four picture heights above the newest, so it starts beyond the
    // top edge.
    if (newest && newest->getPositionY() < 1136) createRandomBall();
}
