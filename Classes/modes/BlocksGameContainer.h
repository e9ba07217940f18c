// SPDX-License-Identifier: MIT
#pragma once
// 2BLOCKS, mode 15: two balls, one each side of a wall up the middle; blocks come down in each ball's
// lane, each side on its own. A tap on a half leaps that half's ball outward and back. The balls are
// played independently and may both be in the air; a block ends the run.
#include "modes/WallLanesContainer.h"

class BlocksGameContainer : public WallLanesContainer {
  public:
    BlocksGameContainer();
    bool init() override;

    // 300 points per second at the start, 900 from 50,000 points on.
    static constexpr SpeedCurve kSpeed{5, 0.0002f, 15, 900};

    enum Side { kLeft = 0, kRight = 1 };
    // The next block of a side, above its newest; null when it cannot be built.
    virtual GamePhysicsCCSprite* createRandomSprite(int side);

    bool touchBegan(engine::Touch* touch) override;

    GamePhysicsCCSprite* ballOf(int side) const;
    bool isJumping(int side) const { return mJumping[side]; }
    GamePhysicsCCSprite* newestBlock(int side) const { return mNewest[side].get(); }

    static constexpr float kLane[2] = {285, 355};
    static constexpr float kBlockX[2] = {295, 345};
    static constexpr float kLeapReach = 160;

  protected:
    void layOut() override;
    void onTeardown() override;
    void fillAhead() override;

    bool mJumping[2] = {false, false};
    engine::Ptr<GamePhysicsCCSprite> mNewest[2];
};
