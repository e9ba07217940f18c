// SPDX-License-Identifier: MIT
#include "modes/ZigZagGameContainer.h"

#include <iterator>

#include "base/AudioManager.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {
// Bars with one gap first (still, then swaying), then the wider-gapped ones, then blocks.
const ElementsType kKinds[] = {93, 94, 95, 5, 9, 7};
// 300 points between bars; once playing, the next bar comes when the newest is below the screen's top.
constexpr TrackSpec kTrack{800, kKinds, 2, 300, 1, 320, 1136};
constexpr TrackBall kBall{{320, 300}, "ball_dash", 50, true};
}  // namespace

ZigZagGameContainer::ZigZagGameContainer() : TrackContainer(kTrack, kSpeed, kBall) {
    // The ball grazing the frame is no crash; it ends the contact walk for this frame all the same.
    onMeeting(kTagBall, kTagContainerBg, [](engine::Node*, engine::Node*) { return Meet::Stop; });
}

bool ZigZagGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

int ZigZagGameContainer::kindCountFor(float distance) {
    if (distance <= 1000) return 2;
    if (distance <= 6000) return 3;
    return static_cast<int>(std::size(kKinds));
}

LineBase* ZigZagGameContainer::createRandomLine() {
    mTrack.kindCount = kindCountFor(mDistance);
    return TrackContainer::createRandomLine();
}

void ZigZagGameContainer::layOut() {
    mRunningLeft = false;
    TrackContainer::layOut();
}

bool ZigZagGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    mRunningLeft = !mRunningLeft;
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

void ZigZagGameContainer::tick(float dt) {
    if (mBall) {
        // At a limit the ball turns back whatever the last tap said.
        if (mBall->getPositionX() <= kLeftLimit) mRunningLeft = false;
        if (mBall->getPositionX() >= kRightLimit) mRunningLeft = true;
        const float dx = (mRunningLeft ? -kRunSpeed : kRunSpeed) * dt;
        mBall->setPositionX(mBall->getPositionX() + dx);  // the scroll sets the body from it
    }
    TrackContainer::tick(dt);
}
