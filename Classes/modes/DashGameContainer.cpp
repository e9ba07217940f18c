// SPDX-License-Identifier: MIT
#include "modes/DashGameContainer.h"

#include <algorithm>
#include <iterator>

#include "base/AudioManager.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {
// Every kind has moving parts; the pair of turning gears comes four times in nine.
const ElementsType kKinds[] = {99, 100, 101, 96, 98, 97, 100, 100, 100};
// Once playing, the next segment comes when the newest is below the screen's top.
constexpr TrackSpec kTrack{800, kKinds, static_cast<int>(std::size(kKinds)), 200, 150, 320, 1136};
constexpr TrackBall kBall{{320, 300}, "ball_dash", 50, true};
}  // namespace

DashGameContainer::DashGameContainer() : TrackContainer(kTrack, kSpeed, kBall) {}

bool DashGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void DashGameContainer::layOut() {
    mPressing = false;  // a finger that outlived a retry no longer lifts the ball
    mBoost = 0;
    TrackContainer::layOut();
}

bool DashGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    mPressing = true;
    AudioManager::playEffect("sound/jump.mp3");
    return true;
}

void DashGameContainer::touchEnded(engine::Touch*) {
    mPressing = false;
    mBoost = 0;
}

void DashGameContainer::tick(float dt) {
    const float speed = currentSpeed();
    if (mBall) {
        const float step = speed * dt;
        if (mPressing) mBoost += kBoostPerFrame;
        const float rise = 2 * std::max(step, kMinRiseStep) + mBoost;
        const float y = mBall->getPositionY();
        const bool rising = mPressing && y <= kCeilingY;
        mBall->setPositionY(rising ? y + rise : y - step);  // the scroll sets the body from it
        if (mBall->getPositionY() < kSunkY) {
            showGameOver(mBall);
            return;
        }
    }
    scrollTrack(dt, speed);
}
