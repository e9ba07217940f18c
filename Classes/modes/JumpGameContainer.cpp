// SPDX-License-Identifier: MIT
#include "modes/JumpGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
constexpr float kFirstY = 800;

// The blocks of a pattern: the main block, and a second one beside it or none.
struct Pattern {
    const char* main;
    float x;
    // Null when the pattern has a single block; x2 is then not used.
    const char* second;
    float x2;
};

// Patterns 0 and 4 draw a side at random each time; 1 to 3 are fixed pairs at one height.
Pattern patternFor(int pattern) {
    switch (pattern) {
        case 0:
            return {"jump_1", getRandomCount(2) == 1 ? 295.0f : 345.0f, nullptr, 0};
        case 1:
            return {"jump_1", 345, "jump_2", 235};
        case 2:
            return {"jump_2", 405, "jump_1", 295};
        case 3:
            return {"jump_1", 345, "jump_1", 295};  // both lanes by the wall: only a leap passes
        default:
            return {"jump_2", getRandomCount(2) == 1 ? 235.0f : 405.0f, nullptr, 0};
    }
}
}  // namespace

JumpGameContainer::JumpGameContainer() : WallLanesContainer(kSpeed) {}

bool JumpGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void JumpGameContainer::layOut() {
    WallLanesContainer::layOut();
    // Has to agree with the runner, which starts in the right lane.
    mOnLeft = false;
    mMoves = 0;
    // Only a starting point and not a pattern itself: createRandomSprite() steps on from it and
    // reduces it to 0 to 4, so 8 becomes 4 or 0.
    mPattern = getRandomCount(9);
    mNewest = nullptr;
    addRunner({kRightLane, 300}, "ball_normal");
    while (GamePhysicsCCSprite* block = createRandomSprite())
        if (block->getPositionY() >= kBuildAheadY) break;
}

void JumpGameContainer::onTeardown() {
    WallLanesContainer::onTeardown();
    mNewest = nullptr;
}

// Places one pattern above the newest block and returns its main block, or null if that can't be
// made, which also ends the loop in layOut().
GamePhysicsCCSprite* JumpGameContainer::createRandomSprite() {
    float y = kFirstY;
    // Counts from the top edge of the newest block. At 800 with a height of 100 and a draw of 60,
    // the next one comes at 50 + 800 + 250 + 60 = 1160.
    if (mNewest)
        y = mNewest->getContentSize().height / 2 + mNewest->getPositionY() + 250 + getRandomCount(150);
    mPattern = (mPattern + getRandomCount(2) + 1) % 5;  // never the same pattern twice running
    const Pattern p = patternFor(mPattern);
    auto main = addBlock(p.main, p.x, y);
    if (!main) return nullptr;
    main->setColor(getCurrentKillerColor());  // a block stands out from the white field on every style
    if (p.second) {
        if (auto second = addBlock(p.second, p.x2, y)) {
            // Lines the second block up with where the main block really stands.
            second->setPositionFromSprite({p.x2, main->getPositionY()});
            second->setColor(getCurrentKillerColor());
        }
    }
    // Only the main block is remembered; the spacing and the refill both go by it.
    mNewest = main;
    return mNewest.get();
}

void JumpGameContainer::fillAhead() {
    if (!mNewest || mNewest->getPositionY() < kRefillBelowY) createRandomSprite();
}

bool JumpGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || !mBall) return false;
    // The first touch raises the count to 1 and goes ahead. Later ones are refused until the
    // running move ends and its callback sets the count back to 0.
    if (++mMoves > 1) return false;  // a move is under way
    mBall->stopAllActions();
    const bool leftHalf = convertToNodeSpace(touch->getLocation()).x < 320;
    auto moved = [this] { mMoves = 0; };
    // A tap on the runner's own side makes it leap away from the wall and back; a tap on the other
    // side changes lanes.
    if (leftHalf == mOnLeft) {
        const float out = mOnLeft ? -kLeapReach : kLeapReach;
        mBall->runAction(leap(out, 0.15f, 0.2f, mOnLeft ? 360.0f : -360.0f, 0.3f, moved));
    } else {
        // The side changes at once, before the slide of 0.08 seconds is over.
        mOnLeft = leftHalf;
        const Vec2 to(mOnLeft ? kLeftLane : kRightLane, mBall->getPositionY());
        mBall->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.08f, to), engine::CallFunc::create(moved)));
    }
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}
