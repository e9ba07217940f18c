// SPDX-License-Identifier: MIT
#include "modes/MatchGameContainer.h"

#include "engine/actions.h"
#include "playfield/Helpers.h"

using engine::Vec2;

namespace {
// Arranges four visible tiles plus a hidden fifth and turns the row one slot to the left on each
// accepted touch. The hidden tile repeats the first tile's type, so the row can go round without
// end. mRotating blocks touches from the start of a move until moveTileCallBack has renumbered the
// tiles. Shapes fall in the four visible lanes.
constexpr float kFirstShapeY = 1136;
}  // namespace

void MatchGameContainer::layOut() {
    MatchFieldContainer::layOut();
    mRotating = false;
    const int types[kSlots] = {0, 1, 2, 3, 0};
    for (int slot = 0; slot < kSlots; ++slot) mTiles[slot] = addTile(slotPosition(slot), types[slot]);
    if (mTiles[kSlots - 1]) mTiles[kSlots - 1]->setVisible(false);
    fillAhead();
}

void MatchGameContainer::onTeardown() {
    mTiles.fill(nullptr);
    mRotating = false;
}

float MatchGameContainer::fallSpeed(float scoreDistance) const {
    // Starts at 360 points a second and reaches the cap of 720 at a distance of 25000. After 100
    // matches the distance is 3200, so b is 6.768 and the speed about 406.
    const float b = scoreDistance * 0.00024f + 6;
    return b > 12 ? 720.0f : 60.0f * b;
}

LineMatchSprite* MatchGameContainer::createRandomObstacles() {
    float y = kFirstShapeY;
    if (LineMatchSprite* newest = newestShape())
        y = newest->getPositionY() + newest->getContentSize().height / 2 + 350 + getRandomCount(250);
    const int lane = getRandomCount(16) % 4;
    const int type = (lane + getRandomCount(4)) % 4;
    LineMatchSprite* shape = addShape({slotPosition(lane).x, y}, type);
    if (!shape) return nullptr;
    // Just the newest shape is kept, as the next one's height is worked out from it.
    mLines.clear();
    mLines.emplace_back(shape);
    return shape;
}

bool MatchGameContainer::touchBegan(engine::Touch*) {
    if (isAnyAncestorHidden() || isGameOver() || !isPlaying() || mRotating) return false;
    mRotating = true;
    moveSprites();
    return true;
}

void MatchGameContainer::moveSprites() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (LineMatchSprite* tile = mTiles[slot])
            tile->runAction(engine::MoveTo::create(kRotateTime, slotPosition(slot) - Vec2(kSlotSpacing, 0)));
    engine::Node* timer = mContainerBg ? static_cast<engine::Node*>(mContainerBg) : this;
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(kRotateTime),
                                              engine::CallFunc::create([this] { moveTileCallBack(); })));
}

// Types 0 1 2 3 0 become 1 2 3 0 1: the first tile goes, the others move down an index, and a
// hidden copy of the new first tile fills the end. The former hidden tile now stands in the fourth
// slot and is shown.
void MatchGameContainer::moveTileCallBack() {
    if (mTiles[0]) mTiles[0]->destroyBrick();
    for (int slot = 0; slot + 1 < kSlots; ++slot) {
        mTiles[slot] = mTiles[slot + 1];
        if (mTiles[slot]) mTiles[slot]->setVisible(true);
    }
    const int type = mTiles[0] ? mTiles[0]->getType() : 0;
    mTiles[kSlots - 1] = addTile(slotPosition(kSlots - 1), type);
    if (mTiles[kSlots - 1]) mTiles[kSlots - 1]->setVisible(false);
    mRotating = false;
}
