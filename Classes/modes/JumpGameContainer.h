// SPDX-License-Identifier: MIT
#pragma once
// JUMP, mode 12: one ball runs beside a wall up the middle, blocks come down on both sides. A tap on the
// ball's half leaps it outward, away from the wall, and back; a tap on the other half swaps it across.
// One move at a time; a block ends the run.
#include "modes/WallLanesContainer.h"

class JumpGameContainer : public WallLanesContainer {
  public:
    JumpGameContainer();
    bool init() override;

    // 420 points per second at the start, 900 from 40,000 points on.
    static constexpr SpeedCurve kSpeed{7, 0.0002f, 15, 900};

    // The next pattern of blocks above the newest; null when it cannot be built.
    GamePhysicsCCSprite* createRandomSprite();

    bool touchBegan(engine::Touch* touch) override;

    bool isOnLeft() const { return mOnLeft; }
    bool isMoving() const { return mMoves > 0; }
    int getPattern() const { return mPattern; }
    GamePhysicsCCSprite* newestBlock() const { return mNewest.get(); }

    static constexpr float kRightLane = 355, kLeftLane = 285;
    static constexpr float kLeapReach = 150;

  protected:
    void layOut() override;
    void onTeardown() override;
    void fillAhead() override;

    bool mOnLeft = false;
    int mMoves = 0;  // taps since the last move ended; only the first starts one
    int mPattern = 0;
    engine::Ptr<GamePhysicsCCSprite> mNewest;  // the main block of the newest pattern
};
