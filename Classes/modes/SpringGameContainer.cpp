// SPDX-License-Identifier: MIT
#include "modes/SpringGameContainer.h"

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr Vec2 kBallAt{320, 210};
constexpr float kBallSize = 40;
constexpr float kHopHeight = 200;
constexpr float kHopTime = 0.5f;
// Must stay longer than kHopTime, or the slots would be reassigned while the pieces are still
// moving.
constexpr float kHopEnd = 0.55f;  // the stack has settled a moment before the slots shift
}  // namespace

SpringGameContainer::SpringGameContainer() {
    ignoreMeeting(kTagBall, kTagBase);  // the ball rests on it
}

bool SpringGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// ---- the stack ----------------------------------------------------------------------------------------

void SpringGameContainer::layOut() {
    mDrift = 0;
    // A crash in mid-hop cancels the callback that clears this flag. Without the reset here the
    // next run would refuse every touch.
    mHopping = false;
    mPieces.fill(nullptr);
    // Without gravity the dynamic ball does not fall. Its height comes from the hop action and its
    // sideways movement from the drift in tick.
    mWorld->SetGravity(b2Vec2(0, 0));
    createContainerBg();
    if (GamePhysicsCCSprite* ball = createBall(kBallAt, "spring_block", kBallSize)) {
        if (ball->getBody()) ball->getBody()->SetType(b2_dynamicBody);
        reorderChild(ball, 110);
        ball->setVisible(false);
    }
    // Slot 0 gets the base, the slots above it get bars.
    for (int slot = 0; slot < kSlots; ++slot) mPieces[slot] = createRandomObstacles(slot, slot == 0);
}

GamePhysicsCCSprite* SpringGameContainer::createRandomObstacles(int slot, bool base) {
    if (slot < 0 || slot >= kSlots) return nullptr;
    Vec2 at = slotPosition(slot);
    // The first bar of a layout stands over the ball, so a hop taken before any drift passes.
    if (!base && slot != 1) at.x = 130.0f + static_cast<float>(getRandomCount(380));
    auto piece = GamePhysicsCCSprite::createWithType(at, base ? "up_1.png" : "spring_1.png",
                                                     base ? "up_1" : "spring_1");
    if (!piece) return nullptr;
    piece->addBodyToWorld(mWorld);
    if (base) piece->setTag(kTagBase);
    piece->setColor(base ? getCurrentStyleColor() : getCurrentKillerColor());
    addChild(piece, 101);
    return piece.get();
}

void SpringGameContainer::onPlay() {
    reportTip(true, "GO!");  // up until the first hop
}

// ---- the hop ------------------------------------------------------------------------------------------

bool SpringGameContainer::touchBegan(engine::Touch*) {
    // mHopping refuses a second hop until moveTileCallBack has shifted the slots, so two shifts
    // never overlap.
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mHopping || !mBall) return false;
    mHopping = true;
    reportTip(false, "");
    // The offset is zero, so the ball rises 200 and lands where it left. The apparent climb comes
    // from jumpSprites lowering the stack.
    mBall->runAction(engine::JumpBy::create(kHopTime, Vec2(0, 0), kHopHeight, 1));
    jumpSprites();
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

// Scores the hop as it begins and lowers each piece by one step. The target height comes from the
// slot, not from the piece's present height, so errors don't add up over many hops. The x stays,
// because bars stand at random places.
void SpringGameContainer::jumpSprites() {
    reportScore(32);
    for (int slot = 0; slot < kSlots; ++slot)
        if (GamePhysicsCCSprite* piece = mPieces[slot])
            piece->runAction(
                engine::MoveTo::create(kHopTime, Vec2(piece->getPositionX(), slotPosition(slot).y - kStep)));
    // Run on the ball so that onCrash, by stopping the ball's actions, also cancels the pending
    // shift.
    mBall->runAction(engine::Sequence::create(engine::DelayTime::create(kHopEnd),
                                              engine::CallFunc::create([this] { moveTileCallBack(); })));
}

// Renumbers the stack after a hop: each piece takes the slot below, and the top slot gets a new
// bar. The old base drops out of mPieces here but stays in the world until tick finds it below the
// screen.
void SpringGameContainer::moveTileCallBack() {
    for (int slot = 0; slot + 1 < kSlots; ++slot) mPieces[slot] = mPieces[slot + 1];
    mPieces[kSlots - 1] = createRandomObstacles(kSlots - 1, false);
    // The bar just passed gives way to a new base; the old base below the screen goes with the frame step.
    if (mPieces[0]) mPieces[0]->destroyBrick();
    mPieces[0] = createRandomObstacles(0, true);
    mDrift = 0;
    if (mBall && mPieces[1]) {
        // Picks the drift towards the next bar: with the bar at 400 and the ball at 320 it goes
        // right, unless 80 is within kAligned, which leaves it at rest. tick does not stop the
        // drift over the bar, so the player has to time the hop.
        const float gap = mPieces[1]->getPositionX();
        const float x = mBall->getPositionX();
        if (x > gap + kAligned) mDrift = -kDrift;
        if (x < gap - kAligned) mDrift = kDrift;
    }
    // Cleared last, when the slots and the drift are ready for the next touch.
    mHopping = false;
}

// ---- one frame ----------------------------------------------------------------------------------------

void SpringGameContainer::tick(float dt) {
    walkFrame(dt, 0);  // the stack comes down by the hop's actions, not by the frame
}

void SpringGameContainer::movePiece(GamePhysicsCCSprite* sprite, float dt, float) {
    if (sprite->getTag() != kTagBall) {
        followSprite(sprite);
        return;
    }
    const float dx = mHopping ? 0 : mDrift * 60 * dt;
    sprite->setPositionFromSprite(sprite->getPosition() + Vec2(dx, 0));
}

bool SpringGameContainer::hasLeftField(const GamePhysicsCCSprite* sprite) const {
    // A passed piece goes as soon as its middle is below the screen.
    return sprite->getTag() != kTagContainerBg && sprite->getTag() != kTagBall && sprite->getPositionY() < 0;
}

void SpringGameContainer::onPieceGone(GamePhysicsCCSprite* sprite) {
    for (auto& piece : mPieces)
        if (piece == sprite) piece = nullptr;
}

void SpringGameContainer::onGameColor(const engine::Color3B& colour) {
    // The base carries the ball safely: only the bars and the frame take the killer colour.
    eachPiece([&](GamePhysicsCCSprite* piece) {
        if (piece->getTag() == kTagBase) piece->setColor(colour);
    });
}

void SpringGameContainer::onCrash(engine::Sprite* sprite) {
    Container::onCrash(sprite);
    // The stack and the ball stop where they are; a pending end of hop must not reshuffle them.
    for (GamePhysicsCCSprite* piece : mPieces)
        if (piece) piece->stopAllActions();
    if (mBall) mBall->stopAllActions();
}
