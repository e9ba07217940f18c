// SPDX-License-Identifier: MIT
#pragma once
// The flight FLAPPY and BOUNCE share: a ball that hangs still until the first tap, then falls under
// gravity; every tap sets (never adds) the same upward speed. Leaving the screen at the top or the
// bottom ends the game. The field is the whole visible area on a white background.
#include "engine/layer.h"
#include "playfield/Container.h"

class FlightContainer : public Container {
  public:
    static constexpr float kGravity = -15;    // metres per second squared, from the first tap
    static constexpr float kFlapSpeed = 6;    // metres per second upward after every tap
    static constexpr float kLowestY = -25;    // the ball is lost below this ...
    static constexpr float kHighestY = 1170;  // ... or above this

    bool init() override;
    // A tap anywhere: the first one starts the flight, every one flaps.
    bool touchBegan(engine::Touch* touch) override;

    static bool isOffScreen(float y) { return y < kLowestY || y > kHighestY; }

  protected:
    FlightContainer() = default;

    // Gravity off, the white background; the mode then adds its ball with addFlyingBall().
    void layOut() override;
    void onPlay() override;
    void onTeardown() override;
    // The ball of skin getBallName(), 50 points high, shape "ball_normal", turning; its body dynamic.
    GamePhysicsCCSprite* addFlyingBall(engine::Vec2 at, int z);
    void flap();
    float fieldWidth() const { return getContentSize().width; }

    engine::Ptr<engine::LayerColor> mBackground;
};
