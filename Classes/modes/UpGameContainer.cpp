// SPDX-License-Identifier: MIT
#include "modes/UpGameContainer.h"

#include <cstdlib>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
constexpr Vec2 kBallAt{320, 215};
constexpr float kLeftTurn = 115, kRightTurn = 525;
constexpr float kJumpHeight = 200;
constexpr float kObstacleReach = 205;
constexpr float kObstacleCore = 0.5f;  // of the obstacle's height
// Frame times never add up to exactly 0.2 s: a hold counts as long only once it is clearly longer.
constexpr float kHoldSlack = 1e-4f;
}  // namespace

UpGameContainer::UpGameContainer() {
    // The ball runs and hops on the floors inside the frame; only a visible obstacle ends the run.
    ignoreMeeting(kTagBall, kTagContainerBg);
    ignoreMeeting(kTagBall, kTagFloor);
    onMeeting(kTagBall, kTagKeepColor, [this](engine::Node* ball, engine::Node* obstacle) {
        return obstacle->isVisible() ? endGame(ball, obstacle) : Meet::Next;
    });
}

bool UpGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

engine::Color3B UpGameContainer::obstacleColor() {
    const engine::Color3B c = getStyleTableColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE));
    return engine::Color3B(c.r / 2, c.g / 2, c.b);
}

void UpGameContainer::markAsObstacle(GamePhysicsCCSprite* obstacle) {
    // A white core makes the obstacle a ring: the player's own ball, on every style, is solid.
    auto core = engine::Sprite::createWithSpriteFrameName("circle.png");
    const engine::Size size = obstacle->getContentSize();
    if (!core || core->getContentSize().height <= 0) return;
    core->setColor({255, 255, 255});
    core->setPosition({size.width / 2, size.height / 2});
    core->setScale(kObstacleCore * size.height / core->getContentSize().height);
    core->setTag(kTagObstacleCore);
    obstacle->addChild(core, 1);
}

void UpGameContainer::layOut() {
    // With mOwnsFinger cleared, lifting a finger still down from the last run does nothing in
    // touchEnded.
    mTouchDown = mReleased = mClimbing = mOwnsFinger = false;
    mDirection = 0;
    mHoldTime = 0;
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall(kBallAt, "block_1", 50)) {
        ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 110);
    }
    for (int row = 0; row < kRows; ++row) mFloors[row] = createRandomObstacles(row, row == 0);
    if (mBall) mBall->setVisible(false);
}

void UpGameContainer::onTeardown() {
    for (auto& f : mFloors) f = nullptr;
    for (auto& o : mObstacles) o = nullptr;
}

GamePhysicsCCSprite* UpGameContainer::createRandomObstacles(int row, bool empty) {
    if (row < 0 || row >= kRows) return nullptr;
    const Vec2 p = rowPosition(row);
    mObstacles[row] = nullptr;
    if (!empty) {
        const float d = (lrand48() & 1) ? 1.0f : -1.0f;
        auto obstacle = GamePhysicsCCSprite::createWithType({320 + kObstacleReach * d, p.y + 45},
                                                            getBallName(), "block_1");
        if (obstacle) {
            obstacle->addBodyToWorld(mWorld);
            addChild(obstacle, 101);
            if (obstacle->getContentSize().height > 0)
                obstacle->setScale(40 / obstacle->getContentSize().height);
            // Keeps its darker colour when the playfield is coloured.
            obstacle->setTag(kTagKeepColor);
            obstacle->setColor(obstacleColor());
            markAsObstacle(obstacle.get());
            const float t = 1.5f + getRandomCount(6) / 10.0f;
            const Vec2 across(-2 * kObstacleReach * d, 0);
            obstacle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(t, across), engine::MoveBy::create(t, -across))));
            if (getRandomCount(10) == 5) obstacle->setVisible(false);  // passes through the ball
            mObstacles[row] = obstacle;
        }
    }
    auto floor = GamePhysicsCCSprite::createWithType(p, "up_1.png", "up_1");
    if (!floor) return nullptr;
    floor->addBodyToWorld(mWorld);
    floor->setTag(kTagFloor);
    addChild(floor, 101);
    floor->setColor(getCurrentKillerColor());  // as the base colours the floors laid out before it
    return floor.get();
}

bool UpGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mTouchDown) return false;
    mTouchDown = true;
    mReleased = false;
    mOwnsFinger = true;
    mHoldTime = 0;
    return true;
}

void UpGameContainer::touchEnded(engine::Touch*) {
    if (isGameOver() || !mOwnsFinger || !mBall) return;
    mOwnsFinger = false;
    const bool held = mHoldTime > kHoldToClimb + kHoldSlack;
    mHoldTime = 0;
    // Stops tick from counting a hold, while mTouchDown stays set through the hop and refuses a
    // new touch.
    mReleased = true;
    if (held) {
        mTouchDown = false;  // the climb has started already
        return;
    }
    mBall->runAction(engine::Sequence::create(engine::JumpBy::create(0.5f, Vec2(0, 0), kJumpHeight, 1),
                                              engine::CallFunc::create([this] { mTouchDown = false; })));
    AudioManager::playEffect("sound/swap.mp3");
}

// The jump takes 0.55 s against 0.5 s for the stack, so the next floor is in place before the ball
// lands.
void UpGameContainer::climb() {
    mClimbing = true;
    mBall->runAction(engine::Sequence::create(engine::JumpBy::create(0.55f, Vec2(0, 0), kJumpHeight, 1),
                                              engine::CallFunc::create([this] {
                                                  // tick keeps adding to mHoldTime during the climb;
                                                  // starting from 0 makes a finger still down wait
                                                  // another 0.2 s.
                                                  mHoldTime = 0;
                                                  mClimbing = false;
                                              })));
    jumpSprites();
    AudioManager::playEffect("sound/coin.mp3");
}

void UpGameContainer::jumpSprites() {
    reportScore(32);
    for (int row = 0; row < kRows; ++row) {
        // Floors go to absolute places, row 1 from 470 to 170; obstacles get a relative move
        // because their x keeps changing.
        if (mFloors[row])
            mFloors[row]->runAction(engine::MoveTo::create(0.5f, rowPosition(row) - Vec2(0, kRowGap)));
        // Its sideways slide goes on: the moves add up.
        if (mObstacles[row]) mObstacles[row]->runAction(engine::MoveBy::create(0.5f, Vec2(0, -kRowGap)));
    }
    mBall->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                              engine::CallFunc::create([this] { moveTileCallBack(); })));
}

// Runs when the slides end. The floor of row 0 is then at 170 - 300 = -130, below zero, where tick
// picks it up. The copy must go upwards, or the top row would overwrite the rest.
void UpGameContainer::moveTileCallBack() {
    // The old bottom row has slid below the screen; the frame update removes it.
    for (int row = 0; row + 1 < kRows; ++row) {
        mFloors[row] = mFloors[row + 1];
        mObstacles[row] = mObstacles[row + 1];
    }
    // Row 4 sits at 170 + 4 * 300 = 1370, above a screen 1136 high, so the new row appears out of
    // sight.
    mFloors[kRows - 1] = createRandomObstacles(kRows - 1, false);
}

void UpGameContainer::tick(float dt) {
    walkFrame(dt, 0);  // nothing scrolls: floors and obstacles move by their actions

    // A finger held down climbs 0.2 s after it went down, and again 0.2 s after each climb ends.
    if (mTouchDown && !mReleased && !isGameOver()) {
        mHoldTime += dt;
        if (mHoldTime > kHoldToClimb + kHoldSlack && !mClimbing) climb();
    }
}

void UpGameContainer::movePiece(GamePhysicsCCSprite* piece, float dt, float /*step*/) {
    if (piece->getTag() != kTagBall) {
        followSprite(piece);
        return;
    }
    const float x = piece->getPositionX();
    if (x <= kLeftTurn) mDirection = 0;
    if (x >= kRightTurn) mDirection = 1;
    const float dx = (mDirection == 0 ? kRunSpeed : -kRunSpeed) * dt;
    piece->setPositionX(x + dx);
    followSprite(piece);  // the body takes the spin of the ball's own action too
}

bool UpGameContainer::hasLeftField(const GamePhysicsCCSprite* piece) const {
    // The old bottom row goes as soon as it slides under the bottom edge.
    const int tag = piece->getTag();
    return tag != kTagContainerBg && tag != kTagBall && piece->getPositionY() < 0;
}
