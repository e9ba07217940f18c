// SPDX-License-Identifier: MIT
#include "modes/LineBVB.h"

#include <vector>

#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Builds one row of numbered blocks, dividers or food and remembers each piece by slot. createLine
// stores the difficulty and ball count, then initLine picks slots by row type and createBlock
// makes each piece, gives it a body and hands it to the parent. A filled slot is taken for the
// rest of the build, which keeps pieces apart and tells createBalls where food may still go.
constexpr float kDividerOffset = 57.5f;  // a divider stands between its slot and the next
}

Ptr<LineBVB> LineBVB::createLine(engine::Node* parent, ElementsType type, b2World* world, Vec2 position,
                                 bool easy, int ballCount) {
    if (!world || !parent) return nullptr;
    Ptr<LineBVB> line(new LineBVB());
    // Both values must be set before initLine, because fillFull reads them while building.
    line->mEasy = easy;
    line->mBallCount = ballCount;
    if (!line->initLine(parent, type, world, position)) return nullptr;
    return line;
}

float LineBVB::getContentHeight() {
    return mType == kRowTall ? 125.0f : 62.5f;
}

float LineBVB::getPostionY() {
    // The pieces of a row share one height, so the first one found speaks for all; a row without
    // pieces answers 0.
    for (const auto& piece : mSlots)
        if (piece) return piece->getPositionY();
    return 0;
}

// Drawing again from the free slots means a clash never costs the row a piece. The result is -1
// when the whole range is taken, and callers must then skip the piece.
int LineBVB::pickSlot(int wanted, int range) const {
    if (!mSlots[wanted]) return wanted;
    std::vector<int> free;
    for (int i = 0; i < range; ++i)
        if (!mSlots[i]) free.push_back(i);
    if (free.empty()) return -1;
    return free[getRandomCount(static_cast<int>(free.size()))];
}

LineBVBSprite* LineBVB::createBlock(Vec2 position, int kind, int value) {
    Ptr<LineBVBSprite> piece =
        LineBVBSprite::createWithType(position + Vec2(0, getContentHeight()), kind, value);
    if (!piece) return nullptr;
    piece->addBodyToWorld(mWorld);
    if (b2Body* body = piece->getBody()) {
        body->SetType(b2_kinematicBody);
        if (kind == kBVBFood) {
            // Food is eaten by distance and never pushes the chain.
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                // Changing a copy keeps the fixture's group index. With both masks at zero,
                // Box2D's category test fails against every other fixture.
                b2Filter filter = f->GetFilterData();
                filter.categoryBits = 0;
                filter.maskBits = 0;
                f->SetFilterData(filter);
            }
        }
    }
    mParent->addChild(piece);
    return piece.get();
}

void LineBVB::fillFull() {
    const int weak = getRandomCount(kSlots);
    const int b = mBallCount;
    for (int i = 0; i < kSlots; ++i) {
        int value;
        if (mEasy) {
            value = getRandomCount(2) + 1;
        } else if (i != weak) {
            const int most = b <= 50 ? 50 : 80;
            // With 50 balls or fewer this gives 10 to 49, above that 10 to 79.
            value = 10 + getRandomCount(most - 10);
        } else {
            // The weak block leaves the chain at least one ball to break through with.
            const int c = b > 10 ? 10 : b + 1;
            const int n = b - getRandomCount(c) - 1;
            // With 30 balls, n falls between 20 and 29, so the second draw applies and the weak
            // block gets 1 to 9, below each of its neighbours.
            value = (n >= 1 && n <= 9) ? getRandomCount(n) + 1 : getRandomCount(9) + 1;
        }
        mSlots[i] = createBlock({slotX(i), mPoint.y}, kBVBBlock, value);
    }
}

bool LineBVB::initLine(engine::Node* parent, ElementsType type, b2World* world, Vec2 point) {
    begin(parent, type, world, point);
    switch (type) {
        case kRowFull:
            fillFull();
            break;
        case kRowBlocks:
            // Counting down to 0 inclusive makes one piece more than the number drawn, so the row
            // has at least one.
            for (int k = getRandomCount(2); k >= 0; --k) {
                const int s = pickSlot(getRandomCount(kSlots), kSlots);
                if (s >= 0) mSlots[s] = createBlock({slotX(s), point.y}, kBVBBlock, getRandomCount(50) + 1);
            }
            break;
        case kRowDividers:
        case kRowTall: {
            const int kind = type == kRowDividers ? kBVBDivider : kBVBTallDivider;
            for (int k = getRandomCount(type == kRowDividers ? 3 : 2); k >= 0; --k) {
                // Only the first four slots have a neighbour to the right. Slot 3 puts its divider
                // at 447.5 + 57.5 = 505, short of slot 4 at 575.
                const int s = pickSlot(getRandomCount(4), 4);
                if (s >= 0) mSlots[s] = createBlock({slotX(s) + kDividerOffset, point.y}, kind, 0);
            }
            break;
        }
        case kRowFood:
            for (int k = getRandomCount(2); k >= 0; --k) {
                const int s = pickSlot(getRandomCount(kSlots), kSlots);
                if (s >= 0) mSlots[s] = createBlock({slotX(s), point.y}, kBVBFood, getRandomCount(5) + 1);
            }
            break;
        default:
            return false;
    }
    // Comes last so that food only fills what the main pieces left. Full rows have no room, and
    // food rows keep their one or two balls.
    if (type == kRowBlocks || type == kRowDividers || type == kRowTall) createBalls();
    return true;
}

void LineBVB::createBalls() {
    for (int i = 0; i < kSlots; ++i) {
        if (mSlots[i] || getRandomCount(4) != 2) continue;
        mSlots[i] = createBlock({slotX(i), mPoint.y}, kBVBFood, getRandomCount(5) + 1);
    }
}
