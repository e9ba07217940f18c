// SPDX-License-Identifier: MIT
#pragma once
// Base of the track modes whose ball the finger drags (FOLLOW, AVOID): play waits for a touch on the
// ball, the ball follows the finger, and lifting it pauses until the ball is taken again.
#include "lines/TrackContainer.h"

class FingerTrackContainer : public TrackContainer {
  public:
    bool init() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }
    bool resumesByItsOwnTouch() const override { return true; }  // a touch on the ball

    bool isTouching() const { return mTouching; }

  protected:
    FingerTrackContainer(TrackSpec track, SpeedCurve speed, TrackBall ball);
    void layOut() override;
    bool isInside(engine::Vec2 local) const;

    bool mTouching = false;
    bool mTouchActive = false;
};
