// SPDX-License-Identifier: MIT
#include "modes/LeapGameContainer.h"

#include <vector>

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"

using engine::Vec2;

namespace {
// Scrolls a ladder of lines down past a ball that leaps from line to line. mRows is a sliding
// window: row 0 carries the ball, row 1 is the next target, and each landing shifts the window
// down and builds a new top row. While play waits, a callback on the background slides the small
// balls; once it runs, tick moves every sprite and its body by hand, steps the world, and only
// then reads contacts. mLeaping spans take-off to landing and suspends carrying, contacts and
// further taps.
constexpr float kWrapLeft = 75, kWrapRight = 565;
const char* const kWaitingSlide = "leap-waiting-slide";
}  // namespace

LeapGameContainer::LeapGameContainer() {
    // On a line, its balls and the frame are met; the line itself is stood on.
    onMeeting(kTagBall, kAnyTag, [this](engine::Node* a, engine::Node* b) { return meetOnLine(a, b); });
    ignoreMeeting(kTagBall, LineLeap::kTagLine);
}

bool LeapGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

void LeapGameContainer::layOut() {
    mLeaps = 0;
    mLeaping = false;
    mNextDirection = 1;
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall(rowPosition(0), "ball_arcade", 30)) {
        ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 110);
        mBallHalo->setScale(0.75f);
    }
    for (int row = 0; row < kRows; ++row) mRows[row] = createRandomObstacles(row, row == 0);
    if (mBall) mBall->setVisible(false);
}

void LeapGameContainer::onGameColor(const engine::Color3B& colour) {
    // The lines are stood on, not met: they keep the style colour the base gave only the killers.
    eachPiece([&colour](GamePhysicsCCSprite* piece) {
        if (piece->getTag() == LineLeap::kTagLine) piece->setColor(colour);
    });
}

void LeapGameContainer::onTeardown() {
    for (auto& row : mRows) row = nullptr;
}

void LeapGameContainer::onShown() {
    Container::onShown();
    // The playfield waits paused for the first tap, but the balls on the lines already slide: the frame,
    // which is not paused, drives them until play begins.
    if (!mContainerBg) return;
    mContainerBg->schedule(kWaitingSlide, [this](float dt) {
        if (isPlaying() || isGameOver() || !mWorld) return;
        eachPiece([dt](GamePhysicsCCSprite* piece) {
            const int tag = piece->getTag();
            if (tag != kTagBall && tag != kTagContainerBg && tag != LineLeap::kTagLine) slide(piece, dt, 0);
        });
    });
}

LineLeap* LeapGameContainer::createRandomObstacles(int row, bool empty) {
    if (row < 0 || row >= kRows) return nullptr;
    Vec2 at = rowPosition(row);
    // The field has scrolled since layout, so the fixed rowPosition(14) of 2315 no longer fits;
    // with row 13 now at 2100 the new line goes to 2250.
    if (row == kRows - 1 && mRows[row - 1]) at.y = mRows[row - 1]->getPosition().y + kRowGap;
    // Flipped before use: after layOut sets 1, row 0 gets -1, row 1 gets 1 and row 14 gets -1, so
    // the first line added by a leap gets 1 and the alternation holds.
    mNextDirection = -mNextDirection;
    mRows[row] = LineLeap::createLine(this, mWorld, at, mNextDirection, empty);
    return mRows[row].get();
}

bool LeapGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden()) return false;
    return leap();
}

bool LeapGameContainer::leap() {
    if (isGameOver() || mLeaping || !mBall || !mRows[1]) return false;
    // Quick taps would outclimb the scroll and leave the screen through the ceiling: the next line must
    // have come down into view first.
    if (mRows[1]->getPosition().y > kHighestLanding) return false;
    beginPlay();
    reportTip(false, "");
    AudioManager::playEffect("sound/swap.mp3");
    mLeaping = true;
    const Vec2 onto(mBall->getPositionX(), mRows[1]->getPosition().y);
    mBall->runAction(engine::Sequence::create(engine::MoveTo::create(0.1f, onto),
                                              engine::CallFunc::create([this] { moveTileCallBack(); })));
    jumpSprites();
    return true;
}

void LeapGameContainer::jumpSprites() {
    reportScore(32);
    // Counted at take-off, so the scroll is already faster while the ball is in the air.
    mLeaps += 1;
}

// Runs when the leap's move ends. The shift has to come before the new row is made, since that row
// is placed above the row now at index 13.
void LeapGameContainer::moveTileCallBack() {
    // The line left behind keeps its sprites on the playfield; they scroll away.
    for (int row = 0; row + 1 < kRows; ++row)
        if (mRows[row + 1]) mRows[row] = mRows[row + 1];
    createRandomObstacles(kRows - 1, false);
    mLeaping = false;
}

void LeapGameContainer::slide(GamePhysicsCCSprite* ball, float dt, float step) {
    // Speeds are in points per sixtieth of a second: speed 2 over a dt of 1/60 moves 2 points,
    // whatever the frame rate.
    Vec2 p = ball->getPosition() + Vec2(ball->mDirection * ball->mSpeed * 60 * dt, -step);
    if (ball->mDirection < 0 && p.x < kWrapLeft)
        p.x = kWrapRight;
    else if (ball->mDirection >= 0 && p.x > kWrapRight)
        p.x = kWrapLeft;
    ball->setPositionAndRotationFromSprite(p, ball->getRotation());
}

void LeapGameContainer::tick(float dt) {
    const float step = kSpeed.at(mLeaps) * dt;
    mSunk = false;
    for (auto& row : mRows)
        if (row) row->moveDown(step);
    walkFrame(dt, step);
}

void LeapGameContainer::movePiece(GamePhysicsCCSprite* piece, float dt, float step) {
    switch (piece->getTag()) {
        case kTagContainerBg:
            followSprite(piece);
            return;
        case kTagBall: {
            // Carried by the line it stands on, not while in the air.
            const LineLeap* under = mRows[0].get();
            const float dx = mLeaping || !under ? 0 : under->getDirection() * under->getSpeed() * 60 * dt;
            piece->setPositionAndRotationFromSprite(piece->getPosition() + Vec2(dx, -step),
                                                    piece->getRotation());
            // Everything else still moves down in this frame; the run ends after the step.
            if (piece->getPositionY() < kSunkY) mSunk = true;
            return;
        }
        case LineLeap::kTagLine:
            scrollDown(piece, step);
            return;
        default:
            slide(piece, dt, step);
    }
}

bool LeapGameContainer::hasLeftField(const GamePhysicsCCSprite* piece) const {
    return piece->getTag() != kTagBall && piece->getTag() != kTagContainerBg &&
           piece->getPositionY() < kSunkY;
}

Container::Meet LeapGameContainer::meetOnLine(engine::Node* ball, engine::Node* other) {
    // In the air nothing is met; a sunk ball has ended the run already.
    if (mSunk || mLeaping) return Meet::Stop;
    return endGame(ball, other);
}

void LeapGameContainer::afterContacts(float) {
    if (mSunk) showGameOver(mBall);
}
