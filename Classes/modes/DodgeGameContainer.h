// SPDX-License-Identifier: MIT
#pragma once
// DODGE, mode 6: balls fall in eight columns 57 points apart; a barrier near the bottom blocks every
// other column, and each tap shifts it one column sideways, right then left, so it only ever stands at
// two places. A ball that gets past the barrier scores a point; a ball that touches it ends the game.
// The balls fall faster as the score grows. No countdown: play begins 0.3 s after the start, and taps
// already move the barrier in that time.
//
//   preview --onStartGame--> waiting 0.3 s (prompt; taps shift) --> running --a ball on the barrier--> over
//      over --retry--> waiting 0.3 s (barrier back in the middle)
#include "playfield/Container.h"

class DodgeGameContainer : public Container {
  public:
    DodgeGameContainer() = default;
    bool init() override;

    // Fall speed after `total` (32 a ball passed): 240 points per second at the start, 600 at most.
    static constexpr float speedForTotal(float total) {
        const float a = 4 + 0.00012f * total;
        return a > 10 ? 600 : 60 * a;
    }
    static constexpr float kShift = 57;         // one column
    static constexpr float kStartDelay = 0.3f;  // from the start to the first falling frame
    static constexpr engine::Vec2 kBarrierAt{320, 300};

    bool touchBegan(engine::Touch* touch) override;

    GamePhysicsCCSprite* getBarrier() const { return mBarrier; }
    float getTotal() const { return mTotal; }
    void setTotal(float total) { mTotal = total; }  // lets a benchmark start at top speed
    // A ball above the newest one (at the top of the screen for the first), in a random column.
    GamePhysicsCCSprite* createRandomBall();

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void refill() override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;

    GamePhysicsCCSprite* mBarrier = nullptr;
    float mTotal = 0;
    bool mShiftRight = true;  // the next tap moves the barrier right
};

// A ball that has got past the barrier: it scores no more and can no longer end the game.
enum DodgeTag { kTagPassedBall = 1003 };
