// SPDX-License-Identifier: MIT
#pragma once
// A ball of the chain (BALL VS BLOCK) or of the snake (SNAKE): a bodied sprite that knows whether it
// leads.
#include "engine/label.h"
#include "playfield/GamePhysicsCCSprite.h"

class GameBVBCCSprite : public GamePhysicsCCSprite {
  public:
    static engine::Ptr<GameBVBCCSprite> createWithType(engine::Vec2 position, const std::string& frameName,
                                                       const std::string& shapeName);
    static engine::Ptr<GameBVBCCSprite> createWithName(engine::Vec2 position, const std::string& fileName,
                                                       const std::string& shapeName);

    // A static body holding two upright edges `width` apart, `height` long, from the sprite's position.
    void addSideWallsToWorld(b2World* world, float width, float height);

    // The number above a leading ball (tag kTagCountLabel), made on first use and `points` high whatever
    // the ball's own scale; null when no label can be made.
    engine::Label* countLabel(float points);
    static constexpr int kTagCountLabel = 99;

    bool mIsHead = false;

  protected:
    GameBVBCCSprite() = default;
};
