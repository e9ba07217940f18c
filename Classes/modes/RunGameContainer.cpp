// SPDX-License-Identifier: MIT
#include "modes/RunGameContainer.h"

#include <algorithm>

#include "base/AudioManager.h"
#include "base/StyleColors.h"
#include "engine/actions.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
constexpr Vec2 kBlockStart{320, 320};
constexpr float kBlockHeight = 40;
constexpr Vec2 kGroundAt{320, 150};
constexpr float kGroundHeight = 300;
// The fall ends 10 points below kLanded because landing is tested with a strict "less than"; a
// drop stopping at 320 would never land.
constexpr float kDropFrom = 1080, kDropTo = 310;
constexpr float kLanded = 320;  // a drop below this has reached the ground
constexpr float kSpawnEvery = 2;
constexpr size_t kMostDrops = 6;
}  // namespace

RunGameContainer::RunGameContainer() {
    ignoreMeeting(kTagBall, kTagContainerBg);  // only the frame may touch the block harmlessly
}

bool RunGameContainer::init() {
    if (!Container::init()) return false;
    enableTargetedTouches(getTouchPriority());
    return true;
}

// The result is a separate list, so a caller may change mLines while going through it. The
// pointers own nothing.
std::vector<GamePhysicsCCSprite*> RunGameContainer::drops() const {
    std::vector<GamePhysicsCCSprite*> out;
    for (const auto& line : mLines)
        if (auto* drop = dynamic_cast<GamePhysicsCCSprite*>(line.get())) out.push_back(drop);
    return out;
}

// ---- layout ---------------------------------------------------------------------------------------------

void RunGameContainer::layOut() {
    mSpawnTimer = 0;
    mToTheLeft = false;
    createContainerBg();
    if (GamePhysicsCCSprite* block = createBall(kBlockStart, "spring_block", kBlockHeight))
        block->getBody()->SetType(b2_dynamicBody);  // a static drop meets only a moving body
    mLines.clear();
    // A new run starts with all six places free and no drop; the spawn timer brings the first one.
    mFreePlaces.clear();
    for (float x : kPlaces) mFreePlaces.push_back(RunPositionX::create(x));

    // Takes away the ground of an earlier layout so that two are never stacked.
    if (mGround) mGround->removeFromParent(true);
    mGround = engine::Sprite::createWithSpriteFrameName("up_1.png");
    if (mGround) {
        const engine::Size size = mGround->getContentSize();
        // Guards the divisions below against an empty picture. The ground is stretched to 640 x
        // 300.
        if (size.width > 0 && size.height > 0) {
            mGround->setScaleX(640 / size.width);
            mGround->setScaleY(kGroundHeight / size.height);
        }
        mGround->setPosition(kGroundAt);
        mGround->setColor(getCurrentStyleColor());
        addChild(mGround, 0);
    }
}

void RunGameContainer::onGameColor(const engine::Color3B& colour) {
    if (mGround) mGround->setColor(colour);
}

void RunGameContainer::onTeardown() {
    if (mGround) mGround->removeFromParent(true);
    mGround = nullptr;
}

GamePhysicsCCSprite* RunGameContainer::createRandomObstacles() {
    if (mFreePlaces.empty() || !mWorld) return nullptr;
    Ptr<GamePhysicsCCSprite> drop =
        GamePhysicsCCSprite::createWithType({0, kDropFrom}, "run_drop.png", "run_drop");
    // Checked before a place is taken, so a missing picture does not use one up.
    if (!drop) return nullptr;
    const int pick = getRandomCount(static_cast<int>(mFreePlaces.size()));
    const float x = mFreePlaces[pick]->getX();
    // A taken place leaves the list until land returns it, so two drops never share a column.
    mFreePlaces.erase(mFreePlaces.begin() + pick);
    drop->setPosition(x, kDropFrom);
    drop->addBodyToWorld(mWorld);
    addChild(drop, 0);
    mLines.emplace_back(drop.get());
    // 2.000 to 4.999 s for a fall of 770 points, which is about 385 down to 154 points per second.
    const float seconds = (2000 + getRandomCount(3000)) / 1000.0f;
    drop->runAction(engine::MoveTo::create(seconds, {x, kDropTo}));
    drop->setColor(getCurrentKillerColor());
    return drop.get();
}

// ---- the finger -----------------------------------------------------------------------------------------

bool RunGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying()) return false;
    // Where the tap falls does not matter; each accepted one flips the direction.
    mToTheLeft = !mToTheLeft;
    AudioManager::playEffect("sound/swap.mp3");
    return true;
}

// ---- one frame ------------------------------------------------------------------------------------------

void RunGameContainer::tick(float dt) {
    walkFrame(dt, 0);
    // The frame just walked may have ended the run, and then no further drop may join.
    if (isGameOver()) return;
    mSpawnTimer += dt;
    if (mSpawnTimer >= kSpawnEvery) {
        mSpawnTimer = 0;
        // A landed drop is replaced in land, so this timer alone raises the number in the air: one
        // drop at about 2 s, two at 4 s, six at 12 s.
        if (mLines.size() < kMostDrops) createRandomObstacles();
    }
}

void RunGameContainer::movePiece(GamePhysicsCCSprite* piece, float dt, float) {
    if (piece->getTag() != kTagBall) {
        followSprite(piece);  // the drops fall by their own actions
        return;
    }
    // The ends turn the block whatever the last tap said.
    if (piece->getPositionX() <= kLeftEnd) mToTheLeft = false;
    // Both ends are tested before the move, so the block can overshoot by one step at most. At
    // 1/60 s a step is 6 points: from 120 going left it reaches 114, and the next frame turns it
    // and brings it back to 120.
    if (piece->getPositionX() >= kRightEnd) mToTheLeft = true;
    const float dx = (mToTheLeft ? -kBlockSpeed : kBlockSpeed) * dt;
    piece->setPositionFromSprite(piece->getPosition() + Vec2(dx, 0));
}

void RunGameContainer::afterContacts(float) {
    // A drop that reaches the ground in the frame that ends the run scores nothing.
    if (isGameOver()) return;
    // land changes mLines, which is why the loop runs over the list returned by drops().
    for (GamePhysicsCCSprite* drop : drops())
        if (drop->getPositionY() < kLanded) land(drop);
}

void RunGameContainer::land(GamePhysicsCCSprite* drop) {
    // Keeps the drop alive to the end of this method; erasing it from mLines and removing the
    // piece could otherwise release it while it is still in use.
    Ptr<GamePhysicsCCSprite> keep(drop);
    // Given back before the replacement is made, so a place is free even when six drops were
    // falling. The new drop may get the same one.
    mFreePlaces.push_back(RunPositionX::create(drop->getPositionX()));
    mLines.erase(
        std::remove_if(mLines.begin(), mLines.end(), [drop](const auto& l) { return l.get() == drop; }),
        mLines.end());
    removePiece(drop);
    createRandomObstacles();
    reportScore(32);
    AudioManager::playEffect("sound/score.mp3");
}
