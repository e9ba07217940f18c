// SPDX-License-Identifier: MIT
#pragma once
// One row of the BALL VS BLOCK field: up to five numbered pieces on the slots x = 65 + 127.5 i, built by
// row type. The row only remembers its pieces; the playfield owns, moves and removes them.
#include <array>

#include "lines/LineBase.h"
#include "modes/LineBVBSprite.h"

enum BVBRowType : ElementsType {
    kRowFull = 102,      // a block in every slot
    kRowBlocks = 103,    // one or two blocks
    kRowDividers = 104,  // one to three short dividers
    kRowTall = 105,      // one or two long dividers
    kRowFood = 106,      // one or two food balls
};

class LineBVB : public LineBase {
  public:
    static constexpr int kSlots = 5;
    static constexpr float slotX(int i) { return 65 + 127.5f * i; }

    // Null when the world or the parent is missing.
    static engine::Ptr<LineBVB> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                           engine::Vec2 position, bool easy, int ballCount);

    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;
    float getPostionY() override;

    // A piece at `position` + (0, the row's height) with a kinematic body, on the row's parent.
    LineBVBSprite* createBlock(engine::Vec2 position, int kind, int value);
    // Each slot still empty gets, one time in four, a food ball of 1 to 5.
    void createBalls();

    LineBVBSprite* getSlot(int i) const { return (i >= 0 && i < kSlots) ? mSlots[i].get() : nullptr; }

  protected:
    LineBVB() = default;
    // A slot: `wanted` when free, otherwise one of the free ones among the first `range`.
    int pickSlot(int wanted, int range) const;
    void fillFull();

    bool mEasy = false;
    int mBallCount = 0;
    std::array<engine::Ptr<LineBVBSprite>, kSlots> mSlots;
};
