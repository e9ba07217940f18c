// SPDX-License-Identifier: MIT
#pragma once
// Base of the track modes that steer the ball's body rather than its sprite (GRAVITY by tilt, PANEL by
// a finger on its panel): the ball is a dynamic body, and each frame its sprite follows the body.
#include "lines/TrackContainer.h"

class SteeredTrackContainer : public TrackContainer {
  protected:
    SteeredTrackContainer(TrackSpec track, SpeedCurve speed, TrackBall ball)
        : TrackContainer(track, speed, ball) {}
    void placeBall(GamePhysicsCCSprite* ball) override;
};
