// SPDX-License-Identifier: MIT
#pragma once
// MATCH, mode 19: four tiles (square, circle, triangle, hexagon) stand under four lanes. Shapes fall one
// at a time; a tap turns the row one place to the left, cyclically. A shape landing on its own symbol
// scores, on any other ends the run. The fall speeds up with the score.
//
//   initGame (row 0 1 2 3, shapes ahead) --onStartGame--> countdown (1.0 s; 0.5 s on a retry)
//      --0.2 s after "GO!"--> playing --a mismatch--> over --retry--> rebuilt, countdown
#include <array>

#include "modes/MatchFieldContainer.h"

class MatchGameContainer : public MatchFieldContainer {
  public:
    static constexpr int kSlots = 5;  // four shown, slot 4 a hidden spare that enters at the right
    static constexpr float kRotateTime = 0.05f;

    LineMatchSprite* createRandomObstacles() override;
    // 360 points per second at the start, 720 from 782 matches on.
    float fallSpeed(float scoreDistance) const override;

    bool touchBegan(engine::Touch* touch) override;
    void touchCancelled(engine::Touch*) override {}

    LineMatchSprite* getTile(int slot) const { return (slot >= 0 && slot < kSlots) ? mTiles[slot] : nullptr; }
    bool isRotating() const { return mRotating; }

  protected:
    void layOut() override;
    void onTeardown() override;
    void moveSprites();
    void moveTileCallBack();

    std::array<LineMatchSprite*, kSlots> mTiles{};
    bool mRotating = false;
};
