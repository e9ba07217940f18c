// SPDX-License-Identifier: MIT
#include "lines/FingerTrackContainer.h"

#include "playfield/GamePhysicsCCSprite.h"

using engine::Vec2;

FingerTrackContainer::FingerTrackContainer(TrackSpec track, SpeedCurve speed, TrackBall ball)
    : TrackContainer(track, speed, ball) {}

bool FingerTrackContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void FingerTrackContainer::layOut() {
    // A finger that outlived a retry no longer owns the ball.
    mTouching = false;
    mTouchActive = false;
    TrackContainer::layOut();
}

bool FingerTrackContainer::isInside(Vec2 local) const {
    return engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool FingerTrackContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden()) return false;
    if (!isInside(convertToNodeSpace(touch->getLocation()))) return false;
    if (mTouchActive) return false;  // one finger owns the ball
    if (!mBall || isGameOver() || !mBall->containsPoint(touch->getLocation())) return false;

    reportTip(false, "");
    reportResumeHint(false);
    if (mBall->getBody()) mBall->getBody()->SetType(b2_dynamicBody);  // so it meets the static walls
    setHeld(mBall, true);
    mTouching = true;
    mTouchActive = true;
    beginPlay();
    return true;
}

void FingerTrackContainer::touchMoved(engine::Touch* touch) {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!isInside(local) || !mTouching || isGameOver() || !mBall) return;
    mBall->setPositionFromSprite(local);
}

void FingerTrackContainer::touchEnded(engine::Touch*) {
    // A finger that outlived a retry no longer owns the ball: lifting it must not offer "resume".
    if (!mTouchActive) return;
    mTouching = false;
    mTouchActive = false;
    setHeld(mBall, false);
    if (!isGameOver()) reportResumeHint(true);
    pauseSchedulerAndActions();
}
