// SPDX-License-Identifier: MIT
#pragma once
// TWIST, mode 31: the four tiles of MATCH in a random order; shapes fall in rows of four, one of each
// symbol, one per lane. Dragging a tile onto another swaps the two. A shape landing on its own symbol
// scores; on another symbol, or through a lane left open by a dragged tile, it ends the run.
//
//   initGame (tiles shuffled, rows ahead) --onStartGame--> countdown (1.0 s; 0.5 s on a retry)
//      --0.2 s after "GO!"--> playing --a mismatch or an open lane--> over --retry--> rebuilt, countdown
#include <array>

#include "modes/MatchFieldContainer.h"

class TwistGameContainer : public MatchFieldContainer {
  public:
    static constexpr int kSlots = 4;
    static constexpr float kDragCeiling = 400;  // a held tile follows the finger only below this line
    static constexpr float kSwapTime = 0.1f;
    static constexpr float kRowSpacing = 900;

    LineMatchSprite* createRandomObstacles() override;
    // 150 points per second at the start, 300 from 977 matches on.
    float fallSpeed(float scoreDistance) const override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    LineMatchSprite* getTile(int slot) const { return (slot >= 0 && slot < kSlots) ? mTiles[slot] : nullptr; }
    int getSelected() const { return mSelected; }
    bool isDragging() const { return mDragging; }

  protected:
    void layOut() override;
    void onTeardown() override;
    // A shape that got below the row fell through an open lane: the run ends without a burst.
    void afterFall(LineMatchSprite* shape) override;
    void moveTileCallBack();

    std::array<LineMatchSprite*, kSlots> mTiles{};
    int mSelected = -1;
    bool mDragging = false;
};
