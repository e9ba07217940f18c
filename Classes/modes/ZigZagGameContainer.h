// SPDX-License-Identifier: MIT
#pragma once
// ZIGZAG, mode 5: the ball runs sideways by itself at a fixed height, turning back at two limits, and
// every tap reverses it; a track of bars with gaps scrolls down ever faster. The first contact of the
// ball with a bar ends the game. The track starts with the easy bars and widens its choice as the
// distance grows.
//
//   preview --onStartGame--> countdown (prompt, "2", "1", "GO!", 1.0 s apart) --0.8 s--> running
//      running --first contact--> over --retry--> countdown (0.8 s apart) --0.8 s--> running
#include "lines/TrackContainer.h"

class ZigZagGameContainer : public TrackContainer {
  public:
    ZigZagGameContainer();
    bool init() override;

    // Track speed after `distance` points: 270 points per second at the start, 600 at most.
    static constexpr SpeedCurve kSpeed{4.5f, 0.00012f, 10, 600};
    static constexpr float kRunSpeed = 360;  // the ball's own sideways speed, points per second
    static constexpr float kLeftLimit = 115;
    static constexpr float kRightLimit = 525;
    // How many kinds of the track's list are drawn from after `distance` points (2, 3 or all 6).
    static int kindCountFor(float distance);

    bool touchBegan(engine::Touch* touch) override;
    bool isRunningLeft() const { return mRunningLeft; }

    // The next bar, chosen from the kinds the distance so far allows.
    LineBase* createRandomLine() override;

  protected:
    void layOut() override;
    void tick(float dt) override;

    bool mRunningLeft = false;
};
