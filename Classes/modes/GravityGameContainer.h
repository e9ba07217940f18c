// SPDX-License-Identifier: MIT
#pragma once
// GRAVITY, mode 1: tilt the device to steer the ball sideways at a fixed height while a track of still
// segments scrolls down ever faster. The first contact with a segment or the frame ends the game.
//
//   preview --onStartGame--> countdown (prompt, "2", "1", "GO!", 1.0 s apart) --0.8 s--> running
//      running --first contact--> over --retry--> countdown (0.8 s apart) --0.8 s--> running
#include "lines/SteeredTrackContainer.h"

class GravityGameContainer : public SteeredTrackContainer {
  public:
    GravityGameContainer();
    bool init() override;

    // Track speed after `distance` points: 90 points per second at the start, 600 at most.
    static constexpr SpeedCurve kSpeed{1.5f, 0.00004f, 10, 600};
    static float speedForDistance(float distance) { return kSpeed.at(distance); }

    void didAccelerate(const engine::Acceleration& a) override;
    bool touchBegan(engine::Touch*) override { return true; }  // claimed, and nothing happens

  protected:
    // The ball's sideways speed for a tilt reading of `x` g; false for a reading too small to count.
    static bool tiltSpeed(double x, float* speed);
    void steerBall(float speed);
};
