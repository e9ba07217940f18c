// SPDX-License-Identifier: MIT
#pragma once
// DASH, mode 7: the ball sits on the centre line and sinks with a track of moving segments that scrolls
// down ever faster; while a finger is down it rises instead, faster the longer the finger stays down.
// The game ends when the ball touches a segment or the frame, or sinks out of the bottom of the screen.
//
//   preview --onStartGame--> countdown (prompt, "2", "1", "GO!", 1.0 s apart) --0.8 s--> running
//      running --contact, or sunk below the screen--> over --retry--> countdown (0.8 s apart) --> running
#include "lines/TrackContainer.h"

class DashGameContainer : public TrackContainer {
  public:
    DashGameContainer();
    bool init() override;

    // Track speed after `distance` points: 240 points per second at the start, 600 at most.
    static constexpr SpeedCurve kSpeed{4, 0.00012f, 10, 600};
    static constexpr float kBoostPerFrame = 0.1f;  // what a held finger adds to the rise, every frame
    static constexpr float kMinRiseStep = 5;       // the rise is twice the step, and at least twice this
    static constexpr float kSunkY = -50;           // below this the ball is lost
    static constexpr float kCeilingY = 1136;       // above this the ball sinks whatever the finger does

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    bool isPressing() const { return mPressing; }
    float getBoost() const { return mBoost; }

  protected:
    void layOut() override;
    void tick(float dt) override;

    bool mPressing = false;
    float mBoost = 0;  // points a frame
};
