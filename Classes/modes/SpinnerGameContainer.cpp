// SPDX-License-Identifier: MIT
#include "modes/SpinnerGameContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/AudioManager.h"
#include "base/StringValue.h"
#include "playfield/GamePhysicsCCSprite.h"

using engine::Vec2;

namespace {
constexpr Vec2 kSpinnerAt{320, 568};
constexpr float kLoudSpin = 10;  // a point scored faster than this sounds
// Used as the snprintf format in showTimeLeft, so both languages must keep exactly one
// floating-point conversion.
constexpr StringValue kTimeLeft{"TIME LEFT:%2.1f'", "剩余时间:%2.1f'"};
}  // namespace

bool SpinnerGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// Puts the clock, the spin and the partial turn back to their starting values before the spinner
// is built, so a retry inherits nothing from the last run.
void SpinnerGameContainer::layOut() {
    mTurnTotal = 0;
    mSpin = 0;
    mTimeLeft = kClock;
    auto spinner = GamePhysicsCCSprite::createWithType(kSpinnerAt, "spinner.png", "spinner");
    if (!spinner) return;
    spinner->addBodyToWorld(mWorld);
    spinner->getBody()->SetType(b2_dynamicBody);
    spinner->setTag(kTagBall);
    addChild(spinner, 101);
    mBall = spinner.get();  // kept out of the ball list: the spinner wears its own colours
}

void SpinnerGameContainer::onShown() {
    if (mBall) mBall->setVisible(true);
}

// ---- the finger -----------------------------------------------------------------------------------------

bool SpinnerGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || mTimeLeft <= 0) return false;
    // Play begins with the first accepted touch. The refusals come first, so a touch on a hidden
    // or finished game cannot start the clock.
    if (!isPlaying()) beginPlay();
    AudioManager::playEffect("sound/fidget_loop_1.mp3");
    mLastTouch = convertToNodeSpace(touch->getLocation());
    return true;
}

void SpinnerGameContainer::touchMoved(engine::Touch* touch) {
    // A finger kept down past the end of the clock spins nothing: the time is up for every finger.
    if (isGameOver() || mTimeLeft <= 0 || !isPlaying()) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Measured from the previous move event, not from the start of the swipe: 40 points to the
    // right between two events give 10 degrees a frame.
    const float dx = (p.x - mLastTouch.x) * kSwipeToSpin;
    // A slower swipe in the direction of the spin is ignored: at a spin of 6, a move worth 5
    // changes nothing, while one worth -2 reverses it to -2 at once.
    if (dx > 0 && dx > mSpin) mSpin = dx;
    if (dx <= 0 && dx < mSpin) mSpin = dx;
    mLastTouch = p;
}

// ---- one frame ------------------------------------------------------------------------------------------

void SpinnerGameContainer::tick(float dt) {
    // Friction stops at zero instead of crossing it, so a spin of 0.1 becomes exactly 0. The end
    // test below compares with 0 and depends on this.
    mSpin = mSpin > 0 ? std::max(0.0f, mSpin - kFriction) : std::min(0.0f, mSpin + kFriction);
    // At 60 frames a second the limit is 144 degrees a frame, which friction alone takes about 960
    // frames, or 16 s, to wear down.
    const float most = 360 * kMostTurnsPerSecond * dt;
    mSpin = std::clamp(mSpin, -most, most);

    // The absolute value makes both directions count, so reversing the spinner does not undo a
    // partly finished turn.
    mTurnTotal += std::fabs(mSpin);
    if (mTurnTotal >= 360) {
        mTurnTotal = 0;  // the overshoot is not carried into the next turn
        reportScore(32);
        if (std::fabs(mSpin) > kLoudSpin) AudioManager::playEffect("sound/fidget_loop_1.mp3");
    }
    if (mBall) mBall->setRotation(mBall->getRotation() - mSpin);

    mTimeLeft = std::max(0.0f, mTimeLeft - dt);
    showTimeLeft();
    // With the clock at zero no touch can add spin, so friction is sure to bring the spinner to
    // rest and end the run.
    if (mTimeLeft <= 0 && mSpin == 0) showGameOver(nullptr);
}

void SpinnerGameContainer::showTimeLeft() {
    char text[64];
    std::snprintf(text, sizeof text, kTimeLeft.str(), mTimeLeft);
    reportTip(true, text);
}
