// SPDX-License-Identifier: MIT
#pragma once
// One line of LEAP with the three to five balls that slide along it, all at the line's speed, in its
// direction, wrapping from one side to the other. The playfield moves the sprites; the line remembers
// them and where it stands.
#include <box2d/box2d.h>

#include <array>

#include "engine/node.h"
#include "engine/ref.h"
#include "playfield/GamePhysicsCCSprite.h"

class LineLeap : public engine::Ref {
  public:
    static constexpr int kSlots = 9;
    static constexpr int kTagLine = 1022;
    static constexpr float slotX(int slot) { return 120 + 50.0f * slot; }

    // A line at `position` (no balls when `empty`); null when there is no world or it cannot be built.
    static engine::Ptr<LineLeap> createLine(engine::Node* parent, b2World* world, engine::Vec2 position,
                                            int direction, bool empty);
    virtual bool initLine(engine::Node* parent, b2World* world, engine::Vec2 position, int direction,
                          bool empty);
    // A ball at `position` carrying the line's speed and direction.
    engine::Ptr<GamePhysicsCCSprite> createBall(engine::Vec2 position);

    GamePhysicsCCSprite* getLine() const { return mLine.get(); }
    GamePhysicsCCSprite* ballAt(int slot) const { return mBalls[slot].get(); }
    int ballCount() const;
    engine::Vec2 getPosition() const { return mPosition; }
    void moveDown(float step) { mPosition.y -= step; }
    float getSpeed() const { return mSpeed; }
    int getDirection() const { return mDirection; }

  private:
    engine::Ptr<GamePhysicsCCSprite> mLine;
    std::array<engine::Ptr<GamePhysicsCCSprite>, kSlots> mBalls;
    engine::Vec2 mPosition;
    float mSpeed = 0;
    int mDirection = 1;
    b2World* mWorld = nullptr;
    engine::Node* mParent = nullptr;
};
