// SPDX-License-Identifier: MIT
#include "modes/WheelGameContainer.h"

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
constexpr Vec2 kCentre{320, 568};
constexpr int kQuarterCount = 4;
const engine::Color3B kQuarterColours[kQuarterCount] = {
    {255, 0, 0}, {0, 0, 255}, {22, 160, 133}, {241, 220, 15}};
const char* const kBusyKey = "busy";

// Brings the negative angles of a backward turn into the range getWheelIndex knows: -30 becomes
// 330. One turn is added, so the input must not be below -360.
int normalised(int angle) {
    return angle < 0 ? angle + 360 : angle;
}
}  // namespace

WheelGameContainer::WheelGameContainer() {
    mWantsWorld = false;  // nothing here collides: the angle decides
}

bool WheelGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// Quarters are centred on 0, 90, 180 and 270 degrees, so quarter 0 takes both ends of the range:
// 350 and 10 both give 0.
int WheelGameContainer::getWheelIndex(int a) {
    if ((a >= 0 && a <= 44) || (a >= 315 && a <= 360)) return 0;
    if (a >= 45 && a <= 134) return 1;
    if (a >= 135 && a <= 224) return 2;
    if (a >= 225 && a <= 314) return 3;
    return -1;
}

float WheelGameContainer::speedForScore(float score) {
    const float c = score * 0.004f + 2;
    return c > 10 ? 600 : 60 * c;
}

int WheelGameContainer::getTarget() const {
    return mBall ? mBall->getTag() : -1;
}

// ---- layout -------------------------------------------------------------------------------------------

void WheelGameContainer::layOut() {
    mScoreDistance = 0;
    mReady = mTurningBack = mBusy = mTurning = false;
    mNotYetInTarget = -1;
    mQuarters.clear();
    createContainerBg();
    for (int k = 0; k < kQuarterCount; ++k) {
        auto quarter = GamePhysicsCCSprite::createWithType(kCentre, "wheel_1.png", "");
        if (!quarter) continue;  // logged by the sprite
        quarter->setAnchorPoint({0.5f, 0});
        quarter->setRotation(90.0f * k);
        quarter->setTag(k);
        quarter->setColor(kQuarterColours[k]);
        addChild(quarter, 101);
        mQuarters.push_back(quarter.get());
    }
    if (auto arrow = GamePhysicsCCSprite::createWithType(kCentre, "wheel_dial.png", "")) {
        arrow->setAnchorPoint({0.5f, 0.1f});
        addChild(arrow, 0);
        // The arrow goes into mBall but not into mBalls, so setGameColor does not paint it black
        // and it keeps its target's colour.
        mBall = arrow.get();
        setTarget(getRandomCount(3) + 1);  // never quarter 0, where it points at first
    }
}

void WheelGameContainer::onShown() {
    // Taps wait a moment, so the one that started the mode is not taken for the first.
    if (mContainerBg)
        mContainerBg->runAction(engine::Sequence::create(
            engine::DelayTime::create(kReadyDelay), engine::CallFunc::create([this] { mReady = true; })));
}

void WheelGameContainer::onTeardown() {
    // Without a world destroyAllBricks returns at once, so the children and the bare pointers to
    // them are cleared here. The pending callback goes too, or it could end the busy time of the
    // next run early.
    unschedule(kBusyKey);
    removeAllChildren(true);
    mBall = nullptr;
    mContainerBg = nullptr;
    mFrames.clear();
    mQuarters.clear();
}

void WheelGameContainer::setTarget(int quarter) {
    if (!mBall || quarter < 0 || quarter >= kQuarterCount) return;
    mBall->setTag(quarter);
    mBall->setColor(kQuarterColours[quarter]);
}

void WheelGameContainer::setArrowAngle(int angle) {
    if (mBall) mBall->setRotation(static_cast<float>(angle));
}

// ---- the tap ------------------------------------------------------------------------------------------

bool WheelGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !mReady || mBusy || !mBall) return false;
    reportTip(false, "");
    mNotYetInTarget = -1;
    // Turned round on the first tap as well, so the arrow sets off backwards.
    mTurningBack = !mTurningBack;
    mBusy = true;
    AudioManager::playEffect("sound/swap.mp3");
    if (mTurning) {
        const int i = getWheelIndex(normalised(static_cast<int>(mBall->getRotation())));
        if (i != getTarget()) {
            showGameOver(nullptr);
            return false;
        }
        reportScore(32);
        mScoreDistance += 32;
        // Adds 1 to 3 to the quarter just hit, so the target always changes: from 2 it goes to 3,
        // 0 or 1.
        setTarget((i + getRandomCount(3) + 1) % kQuarterCount);
    }
    mTurning = true;
    beginPlay();  // the first tap sets the arrow turning
    scheduleOnce(
        kBusyKey, [this](float) { mBusy = false; }, kBusyTime);
    return true;
}

// ---- the turn -----------------------------------------------------------------------------------------

void WheelGameContainer::tick(float dt) {
    if (!mReady || !mTurning || mBusy || !mBall) return;
    float step = speedForScore(mScoreDistance) * dt;
    if (mTurningBack) step = -step;
    // The angle is kept in whole degrees with the sign of the turn: 359 plus 2 becomes 1, and -359
    // minus 2 becomes -1.
    setArrowAngle(static_cast<int>(mBall->getRotation() + step) % 360);
    handleRotation();
}

void WheelGameContainer::handleRotation() {
    const int a = normalised(static_cast<int>(mBall->getRotation()));
    const int t = getTarget();
    if (mNotYetInTarget == -1) {
        // The arrow has to enter the target before leaving it can count. Target 0 lies across the
        // wrap, so its test depends on the side the arrow comes from: backwards it enters below
        // 45, forwards above 315.
        const bool entered =
            t == 0 ? (mTurningBack ? a < 45 : a > 315) : (a > 90 * t - 45 && a < 90 * t + 45);
        if (entered) mNotYetInTarget = 0;
        return;
    }
    // Past the far edge in the direction of the turn: for target 2 that is above 225 forwards and
    // below 135 backwards.
    const bool swept = t == 0 ? (a > 45 && a < 315) : (mTurningBack ? a < 90 * t - 45 : a > 90 * t + 45);
    if (swept) showGameOver(nullptr);
}
