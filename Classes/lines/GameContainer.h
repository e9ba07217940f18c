// SPDX-License-Identifier: MIT
#pragma once
// FOLLOW, mode 0: hold the ball and steer it through a track that scrolls down ever faster. The first
// contact of the ball with a wall or with the frame ends the game; lifting the finger pauses it.
//
//   preview  --initGame-->  waiting  --touch the ball-->  playing  --lift-->  paused  --touch the ball-->
//   playing
//                              ^                             |
//                              +------- restartGame ----- over (first contact)
#include "lines/TrackContainer.h"

class GameContainer : public TrackContainer {
  public:
    GameContainer();
    bool init() override;

    // Track speed after `distance` points: 240 points per second at the start, 1200 at most.
    static constexpr SpeedCurve kSpeed{4, 0.00015f, 20, 1200};
    static float speedForDistance(float distance) { return kSpeed.at(distance); }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }
    bool resumesByItsOwnTouch() const override { return true; }  // a touch on the ball

    bool isTouching() const { return mTouching; }

  protected:
    GameContainer(TrackSpec track, SpeedCurve speed, TrackBall ball);
    void layOut() override;
    bool isInside(engine::Vec2 local) const;

    bool mTouching = false;
    bool mTouchActive = false;
};
