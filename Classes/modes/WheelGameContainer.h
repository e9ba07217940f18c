// SPDX-License-Identifier: MIT
#pragma once
// WHEEL, mode 21: an arrow turns inside a wheel of four coloured quarters, painted in the colour of one
// of them, its target. Tap while it points into the target: it turns back, faster, with a new target.
// A tap anywhere else, or letting the arrow sweep through the whole target, ends the game.
//
//   preview --onStartGame--> waiting (prompt; taps refused for 0.3 s) --first tap--> turning
//      turning --wrong tap or a sweep through the target--> over --retry--> waiting
#include <vector>

#include "engine/touch.h"
#include "playfield/Container.h"

class WheelGameContainer : public Container {
  public:
    WheelGameContainer();
    bool init() override;

    // The quarter an angle in whole degrees (0 to 360, clockwise from up) points into, or -1.
    static int getWheelIndex(int angle);
    // Degrees per second after `score` (32 a correct tap): 120 at the start, 600 from the 63rd point.
    static float speedForScore(float score);
    static constexpr float kReadyDelay = 0.3f;
    static constexpr float kBusyTime = 0.05f;

    bool touchBegan(engine::Touch* touch) override;
    void touchCancelled(engine::Touch*) override {}

    GamePhysicsCCSprite* getArrow() const { return mBall; }
    int getTarget() const;
    bool isReady() const { return mReady; }
    bool isTurningBack() const { return mTurningBack; }
    float getScoreDistance() const { return mScoreDistance; }
    void setScoreDistance(float d) { mScoreDistance = d; }  // lets a benchmark start at top speed
    // The arrow counts as not yet in its target again (a benchmark keeps it turning for ever).
    void forgetTargetEntered() { mNotYetInTarget = -1; }
    // Points the arrow at `angle` degrees / paints it for `quarter`.
    void setArrowAngle(int angle);
    void setTarget(int quarter);

  protected:
    void layOut() override;
    void onShown() override;
    void tick(float dt) override;
    void onTeardown() override;
    void handleRotation();

    bool mReady = false;
    bool mTurningBack = false;
    bool mBusy = false;
    bool mTurning = false;
    float mScoreDistance = 0;
    int mNotYetInTarget = -1;
    std::vector<GamePhysicsCCSprite*> mQuarters;
};
