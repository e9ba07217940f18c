// SPDX-License-Identifier: MIT
#include "modes/HopGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// The ball is scaled to this height, so standing at kStandY its bottom is at 340 - 25 = 315, the
// value of kLavaReach. Change one and the others must follow.
constexpr float kBallSize = 50;
constexpr float kHopHeight = 100;
constexpr float kLavaWidth = 700;
constexpr int kTagLedge = 1008;
// Names the delayed game over that lose() schedules, so that onTeardown() can cancel it.
const char* const kLoseKey = "lava-lost";
}  // namespace

HopGameContainer::HopGameContainer() {
    mWantsWorld = false;
}

bool HopGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The cap joins the slope without a jump: a score of 50 gives s = 9 and 540 points per second, a
// score of 100 gives s = 15 and 900.
float HopGameContainer::lavaRateFor(float score) {
    const float s = 3.0f + 0.12f * score;
    return s > 15 ? 900.0f : 60.0f * s;
}

// ---- the ladder ---------------------------------------------------------------------------------------

void HopGameContainer::layOut() {
    onTeardown();  // a second layout replaces the ladder instead of stacking another one
    mScore = 0;
    mBusy = mLost = false;
    if (auto ball = GamePhysicsCCSprite::createWithType({320, kStandY}, getBallName(), "ball_dash")) {
        ball->setTag(kTagBall);
        // The check keeps a picture without height from causing a division by zero.
        if (ball->getContentSize().height > 0) ball->setScale(kBallSize / ball->getContentSize().height);
        ball->setVisible(false);
        addChild(ball, 110);
        mBall = ball.get();
        mBalls.push_back(mBall);
    }
    // The whole table is filled first because createRandomObstacles() reads its heights from it:
    // 300, 500, and so on up to 3100.
    for (int i = 0; i < kLedges; ++i) mLedgePoints[i] = {320, 300 + kStep * static_cast<float>(i)};
    for (int i = 0; i < kLedges; ++i) mLedges[i] = createRandomObstacles(i);
    // The ball takes the side of the lowest ledge, and 300 + 40 puts it at kStandY, the height at
    // which every hop lands.
    if (mBall && mLedges[0]) mBall->setPosition(mLedges[0]->getPositionX(), mLedges[0]->getPositionY() + 40);
    if (auto lava = engine::Sprite::createWithSpriteFrameName("hop_lava.png")) {
        // Anchored at its bottom edge, the lava grows upwards only when increasesLavaHeight()
        // stretches it.
        lava->setAnchorPoint({0.5f, 0});
        if (lava->getContentSize().width > 0) lava->setScaleX(kLavaWidth / lava->getContentSize().width);
        lava->setColor(getCurrentKillerColor());
        addChild(lava, 0);
        mLava = lava.get();
    }
    increasesLavaHeight(1);
}

void HopGameContainer::onTeardown() {
    // Without this, a loss still pending from the old game would end the new one.
    unschedule(kLoseKey);
    for (auto& ledge : mLedges) {
        if (ledge) ledge->removeFromParent(true);
        ledge = nullptr;
    }
    if (mBall) mBall->removeFromParent(true);
    if (mLava) mLava->removeFromParent(true);
    mBall = nullptr;
    mLava = nullptr;
    mBalls.clear();
}

void HopGameContainer::onGameColor(const engine::Color3B& colour) {
    // Nothing here has a body, so the base's recolouring passes the lava and the ledges by.
    const engine::Color3B killer = getKillerColor(colour);
    if (mLava) mLava->setColor(killer);
    for (auto* ledge : mLedges)
        if (ledge) ledge->setColor(killer);
}

// Returns null for an index outside the ladder or when the sprite can't be made; callers store the
// result as it is and check the slot before using it.
GamePhysicsCCSprite* HopGameContainer::createRandomObstacles(int index) {
    if (index < 0 || index >= kLedges) return nullptr;
    float y = mLedgePoints[index].y;
    // The top ledge is measured from the one below it, which keeps the spacing at one step after
    // the ladder has moved. With that ledge at 2900 the new one comes at 3100.
    if (index == kLedges - 1 && mLedges[kLedges - 2]) y = mLedges[kLedges - 2]->getPositionY() + kStep;
    const float x = getRandomCount(2) == 1 ? kLeftX : kRightX;
    auto ledge = GamePhysicsCCSprite::createWithType({x, y}, "hop_ledge.png", "hop_ledge");
    if (!ledge) return nullptr;
    ledge->setRotation(90);
    ledge->setTag(kTagLedge);
    ledge->setColor(getCurrentKillerColor());  // stands out, like the lava, on the white field
    addChild(ledge, 100);
    return ledge.get();
}

// The height is absolute, not an amount to add; tick() adds the present height itself. Setting the
// position as well undoes the slide that jumpSprites() gives the lava.
void HopGameContainer::increasesLavaHeight(float height) {
    if (!mLava || mLava->getContentSize().height <= 0) return;
    mLava->setPosition(320, 0);
    mLava->setScaleY(height / mLava->getContentSize().height);
}

// Measured after scaling, so it gives back the height last set and tick() can build on it.
float HopGameContainer::getLavaHeight() const {
    return mLava ? mLava->getBoundingBox().size.height : 0;
}

void HopGameContainer::onPlay() {
    reportTip(false, "");
}

// ---- the hop ------------------------------------------------------------------------------------------

bool HopGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || mLost || mBusy || !mBall || !mLedges[1]) return false;
    if (!isPlaying() && !beginPlay()) return false;  // the first tap starts the game and is a hop
    // Refuses further taps and holds the lava still in tick() until moveTileCallBack() clears it.
    mBusy = true;
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    // Ledge 0 is the one under the ball, so ledge 1 is the target.
    GamePhysicsCCSprite* next = mLedges[1];
    // The middle line belongs to the left half.
    if ((at.x <= 320) == (next->getPositionX() <= 320)) {
        jumpSucceed(next);
    } else {
        jumpFailed(next);
        // Marks the loss before the ladder moves, so that moveTileCallBack() gives no point for
        // this hop.
        lose();
    }
    jumpSprites();
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

// The ball comes down at the height it left. The ladder does the climbing: the target ledge slides
// from 500 to 300 in the same time and ends 40 below the ball.
void HopGameContainer::hopTo(float x) {
    mBall->stopAllActions();
    mBall->setRotation(0);
    mBall->runAction(engine::Spawn::create(engine::JumpTo::create(kHopTime, Vec2(x, kStandY), kHopHeight, 1),
                                           engine::RotateBy::create(kHopTime, 360)));
}

void HopGameContainer::jumpSucceed(GamePhysicsCCSprite* ledge) {
    hopTo(ledge->getPositionX());
}

void HopGameContainer::jumpFailed(GamePhysicsCCSprite* ledge) {
    hopTo(ledge->getPositionX() < 320 ? kRightX : kLeftX);  // the side without the ledge
}

void HopGameContainer::jumpSprites() {
    for (int i = 0; i < kLedges; ++i) {
        GamePhysicsCCSprite* ledge = mLedges[i];
        if (!ledge) continue;
        auto move = engine::MoveTo::create(kHopTime, ledge->getPosition() + Vec2(0, -kStep));
        // Only the last ledge carries the callback, so the ladder is renumbered once a hop and not
        // once a ledge.
        if (i == kLedges - 1) {
            ledge->runAction(
                engine::Sequence::create(move, engine::CallFunc::create([this] { moveTileCallBack(); })));
        } else {
            ledge->runAction(move);
        }
    }
    if (mLava) mLava->runAction(engine::MoveBy::create(kHopTime, Vec2(0, -kStep)));
}

void HopGameContainer::moveTileCallBack() {
    // The lowest ledge must go before the shift, which overwrites the only pointer to it here.
    if (mLedges[0]) mLedges[0]->removeFromParent(true);
    for (int i = 0; i + 1 < kLedges; ++i) mLedges[i] = mLedges[i + 1];
    // After the shift the last two slots name the same ledge; the top one is emptied and then
    // filled anew.
    mLedges[kLedges - 1] = nullptr;
    mLedges[kLedges - 1] = createRandomObstacles(kLedges - 1);
    if (!mLost) {
        reportScore(32);
        mScore += 1;
        increasesLavaHeight(1);
    }
    mBusy = false;
}

void HopGameContainer::lose() {
    // A second call must not schedule a second game over.
    if (mLost) return;
    mLost = true;
    // The losing hop plays out before the ball bursts.
    scheduleOnce(
        kLoseKey, [this](float) { showGameOver(mBall); }, kLoseDelay);
}

// ---- the lava -----------------------------------------------------------------------------------------

void HopGameContainer::tick(float dt) {
    if (mBusy || mLost || !mLava) return;
    // At a score of 0 the lava gains 180 points a second, so it needs about 1.7 seconds from 1 to
    // kLavaReach.
    increasesLavaHeight(lavaRateFor(mScore) * dt + getLavaHeight());
    if (getLavaHeight() > kLavaReach) lose();
}
