// SPDX-License-Identifier: MIT
#pragma once
// BEAT, mode 37: a spinning ball hangs in the air. Tap it to kick it up with a random sideways push;
// from the first kick gravity pulls it down. It bounces off the top and the sides but must not drop to
// the bottom. Each kick scores a point; taps beside the ball do nothing.
//
//   preview --onStartGame--> waiting (paused, prompt) --first kick--> falling and kicked
//      --the ball sinks below half its height--> over --retry--> waiting
#include "playfield/Container.h"

class BeatGameContainer : public Container {
  public:
    BeatGameContainer();
    bool init() override;

    static constexpr float kGravity = -15;    // metres per second squared, from the first kick
    static constexpr float kKickSpeed = 13;   // metres per second upward after every kick
    static constexpr int kSidewaysSteps = 5;  // a kick pushes 0 to 4 metres per second to one side

    bool touchBegan(engine::Touch* touch) override;
    // Coins are not part of this mode.
    virtual void createCoin() {}

    b2Body* getWalls() const { return mWalls; }

  protected:
    void layOut() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    void onTeardown() override;
    void kick();

    b2Body* mWalls = nullptr;  // the top and the two sides; no floor
};
