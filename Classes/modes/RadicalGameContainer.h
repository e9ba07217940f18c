// SPDX-License-Identifier: MIT
#pragma once
// RADICAL, mode 18: a spinning ball low on the screen; bars with one opening come down ever faster.
// Holding a finger on the left half drives the ball left, on the right half right; a ball leaving one
// side comes back in on the other. Touching a bar ends the game; the score is the distance covered.
//
//   countdown ("2", "1", "GO!"; 1.0 s apart, 0.5 s on a retry) --0.2 s--> falling
//      falling --the ball meets a bar--> over --retry--> countdown
#include "modes/ObstacleStreamContainer.h"

class RadicalGameContainer : public ObstacleStreamContainer {
  public:
    RadicalGameContainer();
    bool init() override;

    // 240 points per second at the start, 900 after 36667 points.
    static constexpr SpeedCurve kSpeed{4, 0.0003f, 15, 900};
    static constexpr engine::Vec2 kBallAt{320, 300};
    static constexpr float kWrapLeft = 75, kWrapRight = 565;
    static constexpr float kBarSpacing = 300;
    static constexpr int kLanes = 5;

    // Sideways speed of a held ball after `distance` points: 360 points per second at the start.
    static float driveSpeed(float distance) { return (distance * 0.00005f + 6) * 60; }

    GamePhysicsCCSprite* createRandomSprite() override;
    // The bar with its opening in `lane` (0 to 4) at height `y`; it becomes the newest.
    GamePhysicsCCSprite* addBar(int lane, float y);
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    bool isHolding() const { return mHeldFinger >= 0; }
    bool isDrivingLeft() const { return mToTheLeft; }

  protected:
    void layOut() override;
    void moveBalls(float dt) override;

    int mHeldFinger = -1;  // the finger that drives, by id; -1 when none is held
    bool mToTheLeft = false;
};
