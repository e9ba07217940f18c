// SPDX-License-Identifier: MIT
#include "modes/DualLineGameContainer.h"

#include <array>
#include <utility>

#include "playfield/GamePhysicsCCSprite.h"

using engine::Vec2;

namespace {
// The dual-track kinds 60 to 92, each equally likely, except that the piece swaying in from the outer
// edge takes the place of its mirror image: 68 comes twice as often on the left and never on the right,
// 69 the other way round.
constexpr int kDualKindCount = 33;
constexpr auto dualKinds(ElementsType replaced, ElementsType by) {
    std::array<ElementsType, kDualKindCount> kinds{};
    for (int i = 0; i < kDualKindCount; ++i) kinds[i] = 60 + i == replaced ? by : 60 + i;
    return kinds;
}
constexpr auto kLeftKinds = dualKinds(69, 68);
constexpr auto kRightKinds = dualKinds(68, 69);

constexpr float kFirstAnchorY = 600;
constexpr float kBallY = 300;
constexpr float kBallSize = 40;
constexpr TrackSpec kLeftTrack{
    kFirstAnchorY, kLeftKinds.data(), kDualKindCount, 180, 150, DualLineGameContainer::kLeftX};
constexpr TrackSpec kRightTrack{
    kFirstAnchorY, kRightKinds.data(), kDualKindCount, 180, 150, DualLineGameContainer::kRightX};
constexpr TrackBall kBall{{DualLineGameContainer::kLeftX, kBallY}, "ball_follow", kBallSize, false};
}  // namespace

DualLineGameContainer::DualLineGameContainer()
    : TrackContainer(kLeftTrack, kSpeed, kBall), mRightTrack(kRightTrack) {}

bool DualLineGameContainer::init() {
    if (!Container::init()) return false;
    setTouchMode(engine::TouchMode::AllAtOnce);  // both fingers reach the playfield
    setTouchEnabled(true);
    return true;
}

GamePhysicsCCSprite* DualLineGameContainer::ball(Side side) const {
    return static_cast<size_t>(side) < mBalls.size() ? mBalls[side] : nullptr;
}

LineBase* DualLineGameContainer::newestSegment(bool left) const {
    const auto& lines = left ? mLines : mLines2;
    return lines.empty() ? nullptr : dynamic_cast<LineBase*>(lines.back().get());
}

// ---- the tracks -----------------------------------------------------------------------------------------

LineBase* DualLineGameContainer::createRandomLine(bool left) {
    if (left) return TrackContainer::createRandomLine();
    // The right track is the same generator run on the right spec and the right list.
    std::swap(mTrack, mRightTrack);
    mLines.swap(mLines2);
    LineBase* line = TrackContainer::createRandomLine();
    mLines.swap(mLines2);
    std::swap(mTrack, mRightTrack);
    return line;
}

void DualLineGameContainer::buildAhead(bool left) {
    if (!createRandomLine(left)) return;
    while (newestSegment(left)->getPostionY() < kBuildAheadY)
        if (!createRandomLine(left)) break;  // missing content: stop instead of looping
}

void DualLineGameContainer::layOut() {
    mDistance = 0;
    mHeld[kLeft] = mHeld[kRight] = false;
    mFingers.clear();  // a finger that outlived a retry no longer holds a ball
    mFingersThisGame.clear();
    addFrame({kLeftX, 568}, "container_dual_bg.png", "container_dual_bg");
    addFrame({kRightX, 568}, "container_dual_bg.png", "container_dual_bg");
    for (float x : {kLeftX, kRightX}) {
        if (!createBall({x, kBallY}, kBall.shape, kBall.size)) return;  // logged by the sprite
        mBalls.back()->setVisible(false);
    }
    mLines.clear();
    mLines2.clear();
    buildAhead(true);
    buildAhead(false);
}

void DualLineGameContainer::refill() {
    TrackContainer::refill();  // the left track, then the right one
    if (LineBase* newest = newestSegment(false); newest && newest->getPostionY() < kBuildAheadY)
        createRandomLine(false);
}

// ---- the fingers ----------------------------------------------------------------------------------------

void DualLineGameContainer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (isGameOver() || isAnyAncestorHidden()) return;
    const bool wereBoth = mHeld[kLeft] && mHeld[kRight];
    for (engine::Touch* touch : touches) {
        mFingersThisGame.insert(touch->getId());
        for (Side side : {kLeft, kRight}) {
            GamePhysicsCCSprite* b = ball(side);
            // One finger a ball: a second finger on a held ball takes nothing.
            if (!b || mHeld[side] || mFingers.count(touch->getId()) ||
                !b->containsPoint(touch->getLocation()))
                continue;
            if (b->getBody()) b->getBody()->SetType(b2_dynamicBody);  // so it meets the static walls
            mFingers[touch->getId()] = side;
            mHeld[side] = true;
        }
    }
    if (!wereBoth && mHeld[kLeft] && mHeld[kRight]) {
        reportTip(false, "");
        reportResumeHint(false);
        beginPlay();
    }
}

void DualLineGameContainer::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (isGameOver() || !mHeld[kLeft] || !mHeld[kRight]) return;  // a ball moves only while both are held
    for (engine::Touch* touch : touches) {
        auto it = mFingers.find(touch->getId());
        if (it == mFingers.end()) continue;
        if (GamePhysicsCCSprite* b = ball(it->second))
            b->setPositionFromSprite(convertToNodeSpace(touch->getLocation()));
    }
}

void DualLineGameContainer::touchesEnded(const std::vector<engine::Touch*>& touches) {
    bool ofThisGame = false;
    for (engine::Touch* touch : touches) {
        ofThisGame |= mFingersThisGame.erase(touch->getId()) > 0;
        auto it = mFingers.find(touch->getId());
        if (it == mFingers.end()) continue;
        // The ball this finger held is let go, wherever the finger lifts.
        mHeld[it->second] = false;
        mFingers.erase(it);
    }
    if (mHeld[kLeft] && mHeld[kRight]) return;
    pauseSchedulerAndActions();
    // A finger that came down in an earlier game offers no resume of this one.
    if (ofThisGame && !isGameOver()) reportResumeHint(true);
}
