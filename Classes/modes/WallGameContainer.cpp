// SPDX-License-Identifier: MIT
#include "modes/WallGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr float kBallSize = 80;
constexpr float kJumpTime = 0.05f;
constexpr float kFirstObstacleY = 800;
constexpr float kBuildAhead = 2272;  // twice the screen height
}  // namespace

bool WallGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The speed grows in a straight line and is capped where s reaches 25, after about 41,667 points,
// so it meets the 1500 limit without a jump. At 10,000 points s is 17.4, which gives 1044 points
// per second.
float WallGameContainer::speedFor(float distance) {
    const float s = 15.0f + 0.00024f * distance;
    return s > 25 ? 1500.0f : 60.0f * s;
}

GamePhysicsCCSprite* WallGameContainer::getNewest() const {
    return newestLine<GamePhysicsCCSprite>();
}

// ---- the walls ----------------------------------------------------------------------------------------

void WallGameContainer::layOut() {
    // Takes away the frame of an earlier layout before another is added. On a retry restartGame
    // has already done so, and mContainerBg is then null.
    onTeardown();
    mDistance = 0;
    mJumping = false;
    mBallOnLeft = getRandomCount(2) != 0;
    // Starting on false means the right side counts as already used: a first gap on the right is a
    // repeat, and a second straight after it is turned to the left.
    mGapSide = false;
    mGapRepeat = 0;
    // The frame is only drawn: the walls the ball can meet are the spikes and the gaps.
    if (auto frame = GamePhysicsCCSprite::createWithType({320, 568}, "container_bg.png", "container_bg")) {
        frame->setTag(kTagContainerBg);
        frame->setScale(2);
        addChild(frame, 100);
        mContainerBg = frame.get();
        mFrames.push_back(frame.get());
    }
    if (GamePhysicsCCSprite* ball =
            createBall({mBallOnLeft ? kLeftX : kRightX, kBallY}, "tunnel_box", kBallSize)) {
        ball->stopAllActions();  // it clings, it does not spin
        if (ball->getBody()) ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 105);
        ball->setVisible(false);
    }
    createRandomSprite();
    while (getNewest() && getNewest()->getPositionY() < kBuildAhead) createRandomSprite();
}

void WallGameContainer::onTeardown() {
    // The frame has no body, so the retry's sweep of the world leaves it behind.
    if (mContainerBg) mContainerBg->removeFromParent(true);
    mContainerBg = nullptr;
    mFrames.clear();
}

GamePhysicsCCSprite* WallGameContainer::createRandomSprite() {
    GamePhysicsCCSprite* newest = getNewest();
    // a is the height of the new piece's lower edge: the newest piece's top plus 200 and a random
    // extra. With the newest centred at 1000 and 100 high, that is 1250 plus the extra.
    const float a = newest ? newest->getPositionY() + newest->getContentSize().height / 2 + 200 +
                                 static_cast<float>(getRandomCount(100))
                           : kFirstObstacleY;
    const int k = getRandomCount(6);
    Ptr<GamePhysicsCCSprite> sprite;
    bool gap = false;
    if (k == 1) {
        sprite = GamePhysicsCCSprite::createWithType({kLeftSpikeX, a}, "wall_spike_l.png", "wall_spike_l");
    } else if (k == 3) {
        sprite = GamePhysicsCCSprite::createWithType({kRightSpikeX, a}, "wall_spike_r.png", "wall_spike_r");
    } else {
        gap = true;
        // Never three gaps in a row on one side.
        bool left = getRandomCount(2) != 0;
        // mGapRepeat counts repeats since the last forced swap, and a change of side leaves it as
        // it is. Left, left, left after a fresh layout: the second raises it to 1, the third to 2,
        // so the third goes right and the count restarts.
        if (left == mGapSide) {
            if (++mGapRepeat > 1) {
                left = !left;
                mGapSide = left;
                mGapRepeat = 0;
            }
        } else {
            mGapSide = left;
        }
        sprite = GamePhysicsCCSprite::createWithType({left ? kLeftGapX : kRightGapX, a}, "wall_blank.png",
                                                     "wall_blank");
    }
    if (!sprite) return nullptr;
    // createWithType put the centre at a, so half the height is added to bring the lower edge
    // there.
    sprite->setPosition(sprite->getPosition() + Vec2(0, sprite->getContentSize().height / 2));
    sprite->addBodyToWorld(mWorld);
    addChild(sprite, 1010);
    if (gap) {
        sprite->setTag(kTagKeepColor);  // a hole in the wall stays the colour of the field
        sprite->setColor({255, 255, 255});
    } else {
        sprite->setColor(getCurrentKillerColor());
    }
    // Just the newest piece is kept for getNewest; walkFrame finds the older ones through their
    // bodies.
    mLines.clear();
    mLines.emplace_back(sprite.get());
    return sprite.get();
}

// ---- the jump -----------------------------------------------------------------------------------------

bool WallGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mJumping || !mBall) return false;
    mJumping = true;
    // The target is worked out from mBallOnLeft before it is flipped below; flipping first would
    // send the ball to the wall it is on. moveTileCallBack lets taps in again once the move is
    // over.
    mBall->runAction(engine::Sequence::create(
        engine::MoveTo::create(kJumpTime, Vec2(mBallOnLeft ? kRightX : kLeftX, kBallY)),
        engine::CallFunc::create([this] { moveTileCallBack(); })));
    mBallOnLeft = !mBallOnLeft;
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

// ---- one frame ----------------------------------------------------------------------------------------

void WallGameContainer::tick(float dt) {
    walkFrame(dt, speedFor(mDistance) * dt);
}

void WallGameContainer::afterContacts(float step) {
    if (isGameOver()) return;  // the crash frame scrolls no distance
    reportScore(static_cast<int>(step));
    mDistance += step;
}

void WallGameContainer::refill() {
    if (isGameOver()) return;  // nothing new comes in behind the crash
    // One piece at most is added per frame, once the newest one's centre is below the screen's top
    // at 1136.
    if (GamePhysicsCCSprite* newest = getNewest(); newest && newest->getPositionY() < 1136)
        createRandomSprite();
}
