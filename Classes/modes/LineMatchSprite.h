// SPDX-License-Identifier: MIT
#pragma once
// A piece of the shape-matching modes: a tile of the bottom row (style-coloured plate carrying its
// symbol) or a falling shape (the bare symbol, in a colour of its own). Both carry the symbol's type.
#include "engine/types.h"
#include "playfield/GamePhysicsCCSprite.h"

enum MatchTag {
    kTagMatchShape = 1004,
    kTagMatchTile = 1005,
};

class LineMatchSprite : public GamePhysicsCCSprite {
  public:
    static constexpr int kTypeCount = 4;  // square, circle, triangle, hexagon

    // Null when `type` is out of range or a picture is missing.
    static engine::Ptr<LineMatchSprite> createWithType(engine::Vec2 position, int type, bool tile);

    using GamePhysicsCCSprite::initWithType;
    virtual bool initWithType(engine::Vec2 position, int type, bool tile);

    // A falling shape keeps the colour it was made with when the playfield takes on a style colour.
    void setColor(const engine::Color3B& colour) override;

    int getType() const { return mType; }
    bool isTile() const { return mTile; }
    static engine::Color3B symbolColour(int type);

    int mType = -1;

  protected:
    LineMatchSprite() = default;
    bool mTile = false;
    bool mOwnColour = false;
};
