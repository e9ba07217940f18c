// SPDX-License-Identifier: MIT
#pragma once
// WALL, mode 32: the ball clings to the left or the right wall near the bottom while spikes and gaps
// slide down both walls ever faster. A tap jumps it across to the other wall. A spike or a gap on the
// ball's side ends the game; the score is the distance scrolled.
//
//   layout (ball on a random side) --onStartGame--> countdown (a quiet step, then "2", "1", "GO!";
//      1.0 s a step, 0.8 s on a retry)
//      --0.5 s--> scrolling --tap--> across in 0.05 s --a spike or a gap met--> over
#include "playfield/Container.h"

class GamePhysicsCCSprite;

class WallGameContainer : public Container {
  public:
    WallGameContainer() = default;
    bool init() override;

    static constexpr float kLeftX = 130, kRightX = 510, kBallY = 300;
    static constexpr float kLeftSpikeX = 109, kRightSpikeX = 531;
    static constexpr float kLeftGapX = 45, kRightGapX = 595;
    // Scroll speed in points per second after `distance` points: 900 at first, 1500 at most.
    static float speedFor(float distance);

    bool touchBegan(engine::Touch* touch) override;

    // The next spike or gap, above the newest one.
    virtual GamePhysicsCCSprite* createRandomSprite();

    bool isBallOnLeft() const { return mBallOnLeft; }
    bool isJumping() const { return mJumping; }
    float getDistance() const { return mDistance; }
    void setDistance(float distance) { mDistance = distance; }  // benchmarks: the speed of a long run
    GamePhysicsCCSprite* getNewest() const;

  protected:
    void layOut() override;
    void tick(float dt) override;
    void afterContacts(float step) override;
    void refill() override;
    void onTeardown() override;
    void moveTileCallBack() { mJumping = false; }

    float mDistance = 0;
    bool mJumping = false;
    bool mBallOnLeft = true;
    bool mGapSide = false;  // true: the last gap was on the left
    int mGapRepeat = 0;
};
