// SPDX-License-Identifier: MIT
#pragma once
// TUNNEL, mode 30: a tunnel 200 points high runs across the middle of the screen. The ball sits on its
// floor; while a finger is held it sits against the ceiling instead. Obstacles standing on the floor
// or hanging from the ceiling scroll in from the right, ever faster; touching one ends the game. The
// score is the distance scrolled.
//
//   preview --onStartGame--> countdown (prompt, "2", "1", "GO!") --0.2 s--> running
//      running --an obstacle touched--> over --retry--> countdown (faster steps)
#include "engine/layer.h"
#include "playfield/Container.h"
#include "playfield/SpeedCurve.h"

class TunnelGameContainer : public Container {
  public:
    TunnelGameContainer() = default;
    bool init() override;

    // 600 points per second at the start, 900 from a distance of 25000 on.
    static constexpr SpeedCurve kSpeed{10, 0.0002f, 15, 900};
    static constexpr float kFloorY = 540;    // the ball resting on the floor ...
    static constexpr float kCeilingY = 660;  // ... and against the ceiling
    static constexpr float kBuildAheadX = 1280;

    // Adds the next obstacle to the right of the newest one and returns it (null when it failed).
    virtual GamePhysicsCCSprite* createRandomObstacles();

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    bool isHolding() const { return mHolding; }
    float getDistance() const { return mDistance; }
    void setDistance(float d) { mDistance = d; }
    // The rightmost obstacle: the next one is placed after it.
    GamePhysicsCCSprite* newestObstacle() const;
    engine::LayerColor* getFloor() const { return mFloor.get(); }
    engine::LayerColor* getCeiling() const { return mCeiling.get(); }

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void refill() override;
    void onTeardown() override;
    void moveBallTo(float y);

    float mDistance = 0;
    bool mHolding = false;
    engine::Ptr<engine::LayerColor> mBackground, mFloor, mCeiling;
};
