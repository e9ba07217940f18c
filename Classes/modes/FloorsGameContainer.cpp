// SPDX-License-Identifier: MIT
#include "modes/FloorsGameContainer.h"

#include <algorithm>
#include <string>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Drives a ball along stacked floors by splitting its motion in two: tick() moves it sideways
// every frame, while actions supply the spin and the height of a jump. Crossing a side edge goes
// through moveFloors(), a short hidden wait and moveFloorsCallBack(), which puts the ball down on
// the new floor. The flags mJumping, mReleased, mLongJump and mMoving tie touches, frames and
// action callbacks together, so each path that stops the ball's actions must also leave them
// consistent.
constexpr float kBallSize = 40;
constexpr float kHopTime = 0.5f, kHopHeight = 110;
constexpr float kLongJumpTime = 0.6f, kLongJumpHeight = 200, kLongJumpReach = 20;
// Half the ball's 40 points beyond a field 640 wide, so the ball is wholly out of sight when it
// changes floors.
constexpr float kLeftEdge = -20, kRightEdge = 660;
constexpr float kLanding = 0.02f;
// Frame times summed over exactly 0.2 s come out a hair above it; such a hold is still a hop.
constexpr float kHoldSlack = 1e-4f;
}  // namespace

bool FloorsGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The score stops mattering at 50: 10 gives 60 * 5.4 = 324, 50 gives 60 * 7 = 420, and so does
// anything higher.
float FloorsGameContainer::speedFor(float score) {
    return 60.0f * std::min(5.0f + 0.04f * score, 7.0f);
}

// ---- the building -------------------------------------------------------------------------------------

void FloorsGameContainer::layOut() {
    // The run's state is reset before anything is built, because startRolling(), rollingLevel()
    // and the obstacle below all read it.
    mScore = 0;
    mCurrentFloor = 3;
    mHoldTime = 0;
    mMoving = mRollingLeft = mJumping = mReleased = mLongJump = false;
    mObstacle = nullptr;
    mWorld->SetGravity(b2Vec2(0, 0));
    if (GamePhysicsCCSprite* ball = createBall({320, 215}, "floors_block", kBallSize)) {
        if (ball->getBody()) ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 99);
        startRolling();
    }
    onTeardown();  // a second layout replaces the floors instead of stacking more
    const engine::Color3B c = getCurrentStyleColor();
    for (int floor = 0; floor < kFloors; ++floor) {
        // The floor line overlaps the ball by one point: on floor 3 it spans 840 to 860, and the
        // ball, centred at 879 with radius 20, reaches down to 859.
        const Vec2 at{320, floorY(floor) - 19};
        mFloorLines[floor] = addLayer({c.r, c.g, c.b, 255}, 20, {0.5f, 0}, at, 100);
        mBands[floor] = addLayer({c.r, c.g, c.b, 220}, 230, {0.5f, 0}, at, 100);
    }
    // A band covers the whole height of its floor, so hiding one opens that floor to view; its
    // line stays.
    if (mBands[mCurrentFloor]) mBands[mCurrentFloor]->setVisible(false);
    mGround = addLayer({c.r, c.g, c.b, 255}, 230, {0.5f, 1}, {320, 150}, 0);
    if (mBall) {
        mBall->setVisible(false);
        // Exactly on the edge is not yet past it: tick() tests with a strict comparison, so the
        // start does not count as a floor change.
        mBall->setPositionFromSprite({kLeftEdge, rollingLevel()});
    }
    mObstacle = createRandomObstacles(mCurrentFloor, false);
}

engine::LayerColor* FloorsGameContainer::addLayer(const engine::Color4B& colour, float height, Vec2 anchor,
                                                  Vec2 position, int z) {
    auto layer = engine::LayerColor::create(colour, 640, height);
    if (!layer) return nullptr;
    // Layers ignore their anchor when placed unless told otherwise; the floors rely on a bottom
    // anchor and the ground on a top one.
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(anchor);
    layer->setPosition(position);
    addChild(layer, z);
    return layer.get();
}

void FloorsGameContainer::onTeardown() {
    for (auto* layers : {&mFloorLines, &mBands})
        for (auto& layer : *layers) {
            if (layer) layer->removeFromParent(true);
            // These are plain pointers to children, so they must be cleared once the parent has
            // let the layers go.
            layer = nullptr;
        }
    if (mGround) mGround->removeFromParent(true);
    mGround = nullptr;
}

GamePhysicsCCSprite* FloorsGameContainer::createRandomObstacles(int floor, bool) {
    const std::string name = "floors_" + std::to_string(getRandomCount(5) + 1);
    const float y = floorY(floor);
    auto obstacle = GamePhysicsCCSprite::createWithType({320, y}, name + ".png", name);
    if (!obstacle) return nullptr;
    obstacle->addBodyToWorld(mWorld);
    // The height is known only once the sprite exists, so it is placed a second time: 80 points
    // high on floor 3, its centre goes to 859 + 40 = 899.
    obstacle->setPositionFromSprite({320, y + obstacle->getContentSize().height / 2});  // stands on the floor
    addChild(obstacle, 101);
    obstacle->setColor(getCurrentKillerColor());
    return obstacle.get();
}

void FloorsGameContainer::onPlay() {
    if (mBallHalo) mBallHalo->setVisible(false);
}

// ---- rolling and jumping ------------------------------------------------------------------------------

void FloorsGameContainer::startRolling() {
    if (!mBall) return;
    mBall->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f * sign())));
}

bool FloorsGameContainer::touchBegan(engine::Touch*) {
    // A hop stops the ball's actions, so one begun while the ball changes floors would cancel its landing.
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mJumping || mMoving || !mBall) return false;
    mJumping = true;
    mReleased = false;
    mLongJump = false;  // a finger kept down through a floor change never blocks the next long jump
    mHoldTime = 0;
    mBall->stopAllActions();
    // The hop itself has no sideways part; tick() keeps adding the rolling speed while it runs.
    mBall->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::JumpBy::create(kHopTime, Vec2(0, 0), kHopHeight, 1),
                              engine::RotateBy::create(kHopTime, 360.0f * sign())),
        engine::CallFunc::create([this] { touchEndCallback(); })));
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void FloorsGameContainer::touchEnded(engine::Touch*) {
    if (isGameOver()) return;
    mHoldTime = 0;
    // Ends the counting of the hold in tick(), so a hop released early stays a hop. A long jump
    // already under way runs to its end.
    mReleased = true;
    mLongJump = false;
}

bool FloorsGameContainer::timersInterval() const {
    return mHoldTime > kHoldForLongJump + kHoldSlack;
}

void FloorsGameContainer::touchEndCallback() {
    mJumping = false;
    startRolling();
}

void FloorsGameContainer::jumpCallback() {
    mHoldTime = 0;
    // The long jump cut the hop's turn short, so its own full turn ends at a slant; this
    // straightens the ball before it rolls on.
    if (mBall) mBall->setRotation(0);
    mJumping = false;
    startRolling();
}

// ---- floor changes ------------------------------------------------------------------------------------

void FloorsGameContainer::moveFloors() {
    // A frame during the landing wait may still find the ball past the edge; without this test it
    // would score again.
    if (mMoving || !mBall) return;
    mMoving = true;
    mJumping = false;
    mScore += 1;
    reportScore(32);
    AudioManager::playEffect("sound/score.mp3");
    // The step is 1 to 3 out of 4 floors, so the same floor never comes up twice running: from
    // floor 3 the draws 0, 1 and 2 give floors 0, 1 and 2.
    mCurrentFloor = (mCurrentFloor + 1 + getRandomCount(3)) % kPlayedFloors;
    for (int floor = 0; floor < kPlayedFloors; ++floor)
        if (mBands[floor]) mBands[floor]->setVisible(floor != mCurrentFloor);
    mBall->setVisible(false);
    mBall->setRotation(0);
    if (mObstacle) mObstacle->destroyBrick();
    mObstacle = createRandomObstacles(mCurrentFloor, false);
    mBall->runAction(engine::Sequence::create(engine::DelayTime::create(kLanding),
                                              engine::CallFunc::create([this] { moveFloorsCallBack(); })));
}

void FloorsGameContainer::moveFloorsCallBack() {
    // A hop may still be running when the ball rolls off a side; it has to stop before the height
    // is set, or it would go on lifting the ball.
    mBall->stopAllActions();
    mBall->setPositionFromSprite({mBall->getPositionX(), rollingLevel()});
    mMoving = false;
    mBall->setVisible(true);
    mBall->setRotation(0);
    startRolling();
}

// ---- one frame ----------------------------------------------------------------------------------------

void FloorsGameContainer::movePiece(GamePhysicsCCSprite* piece, float dt, float step) {
    // The ball's body was placed with its sprite as it rolled; its spin stays the sprite's own.
    if (piece != mBall) Container::movePiece(piece, dt, step);
}

void FloorsGameContainer::tick(float dt) {
    if (mBall) {
        // Off a side: the ball comes back in at that side of another floor, rolling the other way.
        if (mBall->getPositionX() < kLeftEdge) {
            moveFloors();
            mRollingLeft = false;
        } else if (mBall->getPositionX() > kRightEdge) {
            moveFloors();
            mRollingLeft = true;
        }
        // Runs after the direction was changed above, so a ball past the edge already moves back
        // inwards in this frame.
        mBall->setPositionFromSprite(mBall->getPosition() + Vec2(sign() * speedFor(mScore) * dt, 0));
    }
    // The contacts of this frame can end the game, so the hold is looked at only afterwards.
    walkFrame(dt, 0);
    if (isGameOver()) return;
    if (!mJumping || mReleased) return;
    mHoldTime += dt;
    if (!timersInterval() || mLongJump) return;
    mLongJump = true;
    mBall->stopAllActions();
    const float b = mBall->getPositionY() - rollingLevel();  // the height the hop has reached so far
    // The long jump starts in mid-air and must still end at rolling level. With the hop 100 up, it
    // moves by -100 overall and its arc height is 200 - 100 = 100.
    mBall->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::JumpBy::create(kLongJumpTime, Vec2(kLongJumpReach * sign(), -b), kLongJumpHeight - b, 1),
            engine::RotateBy::create(kLongJumpTime, 360.0f * sign())),
        engine::CallFunc::create([this] { jumpCallback(); })));
}
