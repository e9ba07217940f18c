// SPDX-License-Identifier: MIT
#include "modes/TwistGameContainer.h"

#include <vector>

#include "base/AudioManager.h"
#include "engine/actions.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Keeps four tiles in slots and lets a finger drag one onto another to swap them, while rows of
// shapes fall towards them. layOut shuffles the tiles before it fills the rows ahead. touchBegan
// records the held slot in mSelected, touchMoved moves that tile, and touchEnded either swaps it
// or puts it back. mDragging stays set until moveTileCallBack ends the swap, so no new drag can
// start while tiles are moving.
constexpr float kFirstRowY = 1136;
constexpr int kHeldZ = 1000;
constexpr int kRestZ = 101;

// One of `left` (in their order) picked with getRandomCount, and taken out of the list.
int takeOne(std::vector<int>& left) {
    // The list must not be empty, as the count drawn is used as an index into it.
    const int i = getRandomCount(static_cast<int>(left.size()));
    const int picked = left[i];
    left.erase(left.begin() + i);
    return picked;
}
}  // namespace

void TwistGameContainer::layOut() {
    MatchFieldContainer::layOut();
    mSelected = -1;
    mDragging = false;
    std::vector<int> types = {0, 1, 2, 3};
    for (int slot = 0; slot < kSlots; ++slot) mTiles[slot] = addTile(slotPosition(slot), takeOne(types));
    fillAhead();
}

void TwistGameContainer::onTeardown() {
    mTiles.fill(nullptr);
    mSelected = -1;
    mDragging = false;
}

float TwistGameContainer::fallSpeed(float scoreDistance) const {
    // A distance of 10000 gives s = 3.3, or 198 points per second; beyond 31250 the speed stays at
    // 300.
    const float s = 2.5f + 0.00008f * scoreDistance;
    return s > 5 ? 300.0f : 60.0f * s;
}

LineMatchSprite* TwistGameContainer::createRandomObstacles() {
    float base = kFirstRowY;
    // If the last shape is centred at 1140 and 100 high, the base is 1140 + 50 + 900 = 2090, and
    // jitter puts the new shapes between 2071 and 2109.
    if (LineMatchSprite* last = newestShape())
        base = last->getPositionY() + last->getContentSize().height / 2 + kRowSpacing;
    std::vector<int> lanes = {0, 1, 2, 3};
    LineMatchSprite* shape = nullptr;
    for (int type = 0; type < LineMatchSprite::kTypeCount; ++type) {
        const int lane = takeOne(lanes);
        const int sign = getRandomSign();
        const float jitter = static_cast<float>(sign * getRandomCount(20));
        if (LineMatchSprite* made = addShape({slotPosition(lane).x, base + jitter}, type)) shape = made;
    }
    if (!shape) return nullptr;
    mLines.clear();
    mLines.emplace_back(shape);
    return shape;
}

void TwistGameContainer::afterFall(LineMatchSprite* shape) {
    if (shape->getPositionY() < kRowY) endAfterTheFall();
}

// ---- the finger -----------------------------------------------------------------------------------------

bool TwistGameContainer::touchBegan(engine::Touch* touch) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mDragging) return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        LineMatchSprite* tile = mTiles[slot];
        if (!tile || !tile->containsPoint(touch->getLocation())) continue;
        mSelected = slot;
        tile->setZOrder(kHeldZ);
        mDragging = true;
        break;
    }
    return true;  // a touch beside every tile is still this playfield's
}

void TwistGameContainer::touchMoved(engine::Touch* touch) {
    if (isGameOver() || mSelected < 0 || !mTiles[mSelected]) return;  // the field is frozen behind the dialog
    // The hit tests take the touch location as it comes, but a tile's position is in this node's
    // coordinates. Above the ceiling the tile stays where it last was.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (p.y < kDragCeiling) mTiles[mSelected]->setPosition(p);
}

void TwistGameContainer::touchEnded(engine::Touch* touch) {
    if (isGameOver()) {
        mDragging = false;
        return;
    }
    const int from = mSelected;
    LineMatchSprite* held = from >= 0 ? mTiles[from] : nullptr;
    if (!held) {
        mDragging = false;
        mSelected = -1;
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        LineMatchSprite* other = mTiles[slot];
        // The held tile lies under the finger itself, so its own slot must be skipped.
        if (slot == from || !other || !other->containsPoint(touch->getLocation())) continue;
        held->runAction(engine::MoveTo::create(kSwapTime, slotPosition(slot)));
        other->runAction(engine::Sequence::create(engine::MoveTo::create(kSwapTime, slotPosition(from)),
                                                  engine::CallFunc::create([this] { moveTileCallBack(); })));
        // The slots change hands at once, before the moves end: dragging 0 onto 2 puts the held
        // tile in mTiles[2] and the other in mTiles[0].
        mTiles[slot] = held;
        mTiles[from] = other;
        other->setZOrder(kRestZ);
        return;  // still dragging until the swap is done
    }
    // No other tile was under the finger, so the held one returns to its slot without an
    // animation.
    mDragging = false;
    held->setPosition(slotPosition(from));
    held->setZOrder(kRestZ);
    mSelected = -1;
}

void TwistGameContainer::moveTileCallBack() {
    AudioManager::playEffect("sound/score.mp3");
    mSelected = -1;
    mDragging = false;
}
