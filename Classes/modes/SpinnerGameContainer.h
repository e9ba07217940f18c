// SPDX-License-Identifier: MIT
#pragma once
// SPINNER, mode 36: a fidget spinner in the middle of the screen. Horizontal swipes spin it and it slows
// down by itself; every full turn scores a point. From the first touch a 20 s clock runs down; once the
// time is up the fingers are refused, and the game ends when the spinner has come to rest.
//
//   initGame --onStartGame--> waiting (paused, prompt) --first touch--> spinning, the clock runs
//      --time up--> running out (fingers refused) --spin at rest--> over --retry--> waiting
#include "playfield/Container.h"

class SpinnerGameContainer : public Container {
  public:
    SpinnerGameContainer() = default;
    bool init() override;

    static constexpr float kClock = 20;        // seconds from the first touch
    static constexpr float kFriction = 0.15f;  // degrees per frame, taken off every frame
    static constexpr float kSwipeToSpin = 0.25f;
    static constexpr float kMostTurnsPerSecond = 24;

    // A touch starts the clock (the first) and is where a swipe is measured from; refused once time is up.
    bool touchBegan(engine::Touch* touch) override;
    // A swipe can only speed the spinner up in its own direction, or reverse it.
    void touchMoved(engine::Touch* touch) override;

    float getSpin() const { return mSpin; }  // degrees a frame, positive anticlockwise
    void setSpin(float spin) { mSpin = spin; }
    float getTimeLeft() const { return mTimeLeft; }
    void setTimeLeft(float seconds) { mTimeLeft = seconds; }
    float getTurnTotal() const { return mTurnTotal; }

  protected:
    void layOut() override;
    void onShown() override;
    void tick(float dt) override;
    void showTimeLeft();

    float mSpin = 0;
    float mTurnTotal = 0;
    float mTimeLeft = kClock;
    engine::Vec2 mLastTouch;
};
