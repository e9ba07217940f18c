// SPDX-License-Identifier: MIT
#pragma once
// CLIMB, mode 8: the ball flies from side to side by itself; each tap kicks it up while gravity pulls it
// down. Bars stand out from the side walls, one at a time on alternate sides; they slide down by twice
// what the ball climbs, and the climb is the score. A bar or a fall below the bottom edge ends the run.
//
//   preview --onStartGame--> countdown (ball hangs at 300; 1.0 s steps, 0.8 s after a retry)
//      --0.2 s after "GO!"--> flying (no gravity until the first tap) --bar or fall--> over --retry-->
//      countdown
#include "playfield/Container.h"

class ClimbGameContainer : public Container {
  public:
    ClimbGameContainer();
    bool init() override;

    // The next bar, above and across from the newest one; null when it cannot be built.
    virtual GamePhysicsCCSprite* createRandomObstacles();

    bool touchBegan(engine::Touch* touch) override;

    GamePhysicsCCSprite* newestObstacle() const { return mNewest; }
    bool fliesLeft() const { return mDirection != 0; }

    static constexpr float kStartY = 300;
    static constexpr float kLeftTurn = 115;   // the ball turns right at or left of this x
    static constexpr float kRightTurn = 525;  // and left at or right of this one
    static constexpr float kFlySpeed = 360;   // points per second, sideways
    static constexpr float kKickSpeed = 3;    // metres per second, straight up, after every tap
    static constexpr float kGravity = -10;    // metres per second squared, from the first tap
    static constexpr float kFallenY = -50;

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void onPieceGone(GamePhysicsCCSprite* sprite) override;
    void refill() override;
    void onTeardown() override { mNewest = nullptr; }

    float mDirection = 0;  // 0: flying right, 1: flying left
    float mLastBallY = kStartY;
    float mShift = 0;  // this frame's climb, as a negative drop
    GamePhysicsCCSprite* mNewest = nullptr;
};
