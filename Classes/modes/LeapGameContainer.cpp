// SPDX-License-Identifier: MIT
#include "modes/LeapGameContainer.h"

#include <vector>

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "host/AppUtilsNS.h"
#include "modes/BallContacts.h"
#include "playfield/GamePhysicsCCSprite.h"

using engine::Vec2;

namespace {
constexpr float kWrapLeft = 75, kWrapRight = 565;
const char* const kWaitingSlide = "leap-waiting-slide";
}  // namespace

LeapGameContainer::LeapGameContainer() {
    mStart = PlayStart::onInput();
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
    AppUtilsNS::hideBannerAd();
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall(rowPosition(0), "ball_arcade", 30)) {
        ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 110);
        mBallHalo->setScale(0.75f);
    }
    for (int row = 0; row < kRows; ++row) mRows[row] = createRandomObstacles(row, row == 0);
    if (mBall) mBall->setVisible(false);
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
        for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
            auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
            if (sprite && sprite->getTag() != kTagBall && sprite->getTag() != kTagContainerBg &&
                sprite->getTag() != LineLeap::kTagLine)
                slide(sprite, dt, 0);
        }
    });
}

LineLeap* LeapGameContainer::createRandomObstacles(int row, bool empty) {
    if (row < 0 || row >= kRows) return nullptr;
    Vec2 at = rowPosition(row);
    if (row == kRows - 1 && mRows[row - 1]) at.y = mRows[row - 1]->getPosition().y + kRowGap;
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
    mLeaps += 1;
}

void LeapGameContainer::moveTileCallBack() {
    // The line left behind keeps its sprites on the playfield; they scroll away.
    for (int row = 0; row + 1 < kRows; ++row)
        if (mRows[row + 1]) mRows[row] = mRows[row + 1];
    createRandomObstacles(kRows - 1, false);
    mLeaping = false;
}

void LeapGameContainer::slide(GamePhysicsCCSprite* ball, float dt, float step) {
    Vec2 p = ball->getPosition() + Vec2(ball->mDirection * ball->mSpeed * 60 * dt, -step);
    if (ball->mDirection < 0 && p.x < kWrapLeft)
        p.x = kWrapRight;
    else if (ball->mDirection >= 0 && p.x > kWrapRight)
        p.x = kWrapLeft;
    ball->setPositionAndRotationFromSprite(p, ball->getRotation());
}

void LeapGameContainer::tick(float dt) {
    const float step = kSpeed.at(mLeaps) * dt;
    std::vector<GamePhysicsCCSprite*> gone;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
        if (!sprite) continue;
        switch (sprite->getTag()) {
            case kTagContainerBg:
                sprite->setPositionAndRotationFromSprite(sprite->getPosition(), sprite->getRotation());
                continue;
            case kTagBall: {
                // Carried by the line it stands on, not while in the air.
                const LineLeap* under = mRows[0].get();
                const float dx = mLeaping || !under ? 0 : under->getDirection() * under->getSpeed() * 60 * dt;
                sprite->setPositionAndRotationFromSprite(sprite->getPosition() + Vec2(dx, -step),
                                                         sprite->getRotation());
                if (sprite->getPositionY() < kSunkY) showGameOver(sprite);
                continue;
            }
            case LineLeap::kTagLine:
                sprite->setPositionAndRotationFromSprite(sprite->getPosition() - Vec2(0, step),
                                                         sprite->getRotation());
                break;
            default:
                slide(sprite, dt, step);
        }
        if (sprite->getPositionY() < kSunkY) gone.push_back(sprite);
    }
    for (auto& row : mRows)
        if (row) row->moveDown(step);

    mWorld->Step(dt, 8, 8);

    // In the air nothing is met; on a line, its balls and the frame are.
    if (!isGameOver() && !mLeaping) {
        const auto fatal = [](engine::Node* other) { return other->getTag() != LineLeap::kTagLine; };
        if (GamePhysicsCCSprite* ball = firstBallContact(mContactListener, fatal)) showGameOver(ball);
    }

    for (GamePhysicsCCSprite* sprite : gone) sprite->destroyBrick();
}
