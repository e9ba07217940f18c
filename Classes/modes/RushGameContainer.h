// SPDX-License-Identifier: MIT
#pragma once
// RUSH, mode 13: the ball stands in the middle of three places near the bottom while blocks rush down.
// Holding a finger on the left half takes it to the left place, on the right half to the right place;
// when every finger is up it goes back to the middle. Touching a block ends the game.
//
//   prompt (one quiet step), "2", "1", "GO!" (1.2 s apart, 0.8 s on a retry) --0.5 s--> running
//      running --the ball meets a block--> over --retry--> countdown
#include <set>

#include "modes/ObstacleStreamContainer.h"

class RushGameContainer : public ObstacleStreamContainer {
  public:
    RushGameContainer();
    bool init() override;

    // 600 points per second at the start, 1200 after 33334 points.
    static constexpr SpeedCurve kSpeed{10, 0.0003f, 20, 1200};
    static constexpr engine::Vec2 kLeft{165, 300}, kMiddle{320, 300}, kRight{475, 300};
    static constexpr float kMoveTime = 0.1f;
    static constexpr int kPatterns = 6;
    static constexpr int kMostFingersThatSteer = 2;

    GamePhysicsCCSprite* createRandomSprite() override;
    // The block of `pattern` with its lower edge at `bottom`; it becomes the newest.
    GamePhysicsCCSprite* addBlock(int pattern, float bottom);
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    int heldFingers() const { return static_cast<int>(mHeld.size()); }
    int getPattern() const { return mPattern; }

  protected:
    void layOut() override;
    void moveBallTo(engine::Vec2 to);

    // The fingers this run claimed, by id: one held through a retry is not counted in the new run.
    std::set<int> mHeld;
    int mPattern = 0;
};
