// SPDX-License-Identifier: MIT
#include "lines/TrackContainer.h"

#include "base/StyleColors.h"
#include "lines/LineFactroy.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

// The steered modes draw an index below kStillKindCount, so the count must match this list:
// unfilled entries would become kind 0 and be drawn more often.
const ElementsType TrackContainer::kStillKinds[kStillKindCount] = {0,  3,  5,  7,  9,  57, 58, 13, 20, 28, 29,
                                                                   30, 31, 32, 33, 36, 37, 39, 41, 42, 43, 44,
                                                                   45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

float TrackContainer::extraRoomFor(ElementsType kind) {
    return kind == 4 ? 100.0f : 0.0f;
}

void TrackContainer::layOut() {
    mDistance = 0;
    createContainerBg();
    if (createBall(mBallSpec.at, mBallSpec.shape, mBallSpec.size) && mBallSpec.steered && mBall->getBody())
        mBall->getBody()->SetType(b2_dynamicBody);
    if (mBallHalo) mBallHalo->setVisible(false);
    // Must come before building: with an old segment still listed, a retry would stack its first
    // segment on that one instead of at startY.
    mLines.clear();
    buildTrackAhead();
    if (mBall) mBall->setVisible(false);
}

LineBase* TrackContainer::createRandomLine() {
    const int count = mTrack.kindCount;
    if (count < 1) return nullptr;
    const ElementsType kind = mTrack.kinds ? mTrack.kinds[getRandomCount(count)] : getRandomCount(count);
    float y = mTrack.startY;
    // With the newest at 468, a height of 40 and the default gaps, the next anchor falls at
    // 688..837; kind 4 adds 100.
    if (LineBase* newest = newestLine<LineBase>())
        y = newest->getPostionY() + newest->getContentHeight() + mTrack.gap +
            getRandomCount(mTrack.gapRandom);
    y += extraRoomFor(kind);
    Ptr<LineBase> segment = LineFactroy::createLines(this, kind, mWorld, {mTrack.x, y});
    if (!segment) return nullptr;
    segment->setColor(getCurrentKillerColor());  // every segment ends the game
    // Only the newest segment is kept, as the stacking reference; the sprites of older ones stay
    // in the playfield.
    mLines.clear();
    mLines.emplace_back(segment.get());
    return segment;
}

void TrackContainer::buildTrackAhead() {
    // Once this succeeds a newest segment exists, so the loop can read its height.
    if (!createRandomLine()) return;
    while (newestLine<LineBase>()->getPostionY() < kBuildAheadY)
        if (!createRandomLine()) break;
}

float TrackContainer::scrollTrack(float dt, float speed) {
    if (!mWorld) return 0;
    const float step = speed * dt;
    walkFrame(dt, step);
    return step;
}

void TrackContainer::afterContacts(float step) {
    // The score gets whole points, while the distance keeps the fraction: a step of 4.8 reports 4
    // and adds 4.8.
    reportScore(static_cast<int>(step));
    mDistance += step;
}

void TrackContainer::refill() {
    LineBase* newest = newestLine<LineBase>();
    if (newest && newest->getPostionY() < mTrack.refillY) createRandomLine();
}
