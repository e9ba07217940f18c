// SPDX-License-Identifier: MIT
#pragma once
// A ball of DISCOLOR: the player's chosen skin in one of three colours, its shape type. The player's is
// 80 points high, a falling one 50. It wears its type's colour whatever the skin and whatever the style:
// the colour is the rule of the game.
#include "engine/types.h"
#include "playfield/GamePhysicsCCSprite.h"

class LineDiscolorSprite : public GamePhysicsCCSprite {
  public:
    static constexpr int kTypeCount = 3;
    static engine::Color3B colourOf(int shapeType);

    // Null when the ball skin or the outline cannot be made.
    static engine::Ptr<LineDiscolorSprite> createWithType(engine::Vec2 point, int shapeType, bool isPlayer);
    using GamePhysicsCCSprite::initWithType;
    virtual bool initWithType(engine::Vec2 point, int shapeType, bool isPlayer);

    void setShapeType(int shapeType);
    int getShapeType() const { return mShapeType; }
    // Tints from outside (the style) are ignored: only the shape type colours the ball.
    void setColor(const engine::Color3B& colour) override;

  protected:
    LineDiscolorSprite() = default;
    int mShapeType = -1;
};
