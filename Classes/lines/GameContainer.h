// SPDX-License-Identifier: MIT
#pragma once
// FOLLOW, mode 0: hold the ball and steer it through a track that scrolls down ever faster. The first
// contact of the ball with a wall or with the frame ends the game; lifting the finger pauses it.
//
//   preview  --initGame-->  waiting  --touch the ball-->  playing  --lift-->  paused  --touch the ball-->
//   playing
//                              ^                             |
//                              +------- restartGame ----- over (first contact)
#include "lines/FingerTrackContainer.h"

class GameContainer : public FingerTrackContainer {
  public:
    GameContainer();

    // Track speed after `distance` points: 240 points per second at the start, 1200 at most.
    static constexpr SpeedCurve kSpeed{4, 0.00015f, 20, 1200};
    static float speedForDistance(float distance) { return kSpeed.at(distance); }
};
