// SPDX-License-Identifier: MIT
#pragma once
// A numbered piece of BALL VS BLOCK and SNAKE: a block (its number is the balls it costs), a divider, or
// a food ball (its number is the balls it adds). The kind is also the node's tag.
#include "engine/label.h"
#include "playfield/GamePhysicsCCSprite.h"

enum BVBKind {
    kBVBBlock = 1014,
    kBVBDivider = 1015,      // short, between two slots of a thin row
    kBVBTallDivider = 1016,  // long, between two slots of a tall row
    kBVBFood = 1017,
    kBVBSmallBlock = 1019,  // SNAKE: 3 x 3 cells
    kBVBBigBlock = 1020,    // SNAKE: 5 x 5 cells
    kBVBSnakeFood = 1021,
    kBVBEaten = 1022,
};

class LineBVBSprite : public GamePhysicsCCSprite {
  public:
    // Null for an unknown kind or a missing picture.
    static engine::Ptr<LineBVBSprite> createWithType(engine::Vec2 position, int kind, int value);

    using GamePhysicsCCSprite::initWithType;
    virtual bool initWithType(engine::Vec2 position, int kind, int value);

    void setScore(int value);
    void updateScoreLable(int value);
    void setShapeType(int kind) { mKindOf = kind; }

    // A food ball's number shown `points` high whatever the ball's scale (call again after rescaling).
    void fitLabel(float points);

    // The piece keeps the colour of its kind whatever style the playfield takes on.
    void setColor(const engine::Color3B& colour) override;

    int getKind() const { return mKindOf; }
    int getValue() const { return mValue; }
    engine::Label* getValueLabel() const { return mValueLabel; }
    static bool isBlock(int kind) {
        return kind == kBVBBlock || kind == kBVBSmallBlock || kind == kBVBBigBlock;
    }
    static bool isFood(int kind) { return kind == kBVBFood || kind == kBVBSnakeFood; }
    // A block's number: white where it reads 3:1 on the block, black on the paler blocks.
    static engine::Color3B digitColourOn(const engine::Color3B& block);

  protected:
    LineBVBSprite() = default;
    void paint(const engine::Color3B& colour);

    int mKindOf = -1;
    int mValue = 0;
    engine::Label* mValueLabel = nullptr;
    engine::Label* mShadowLabel = nullptr;
    bool mOwnColour = false;
};
