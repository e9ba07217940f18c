// SPDX-License-Identifier: MIT
#pragma once
// SMASH, mode 14: three balls side by side near the bottom, each in a lane of its own between two bars.
// Bricks come down every lane on their own; a tap on a brick smashes it, a brick that reaches a ball ends
// the run. The distance scrolled scores; smashing scores nothing by itself.
//
//   initGame (lanes filled) --onStartGame--> prompt for two 0.8 s steps, "2", "1", "GO!" (taps refused)
//      --0.5 s after "GO!"--> playing --a brick meets a ball--> over --retry--> new bricks, countdown
#include <array>

#include "engine/layer.h"
#include "playfield/Container.h"

class SmashGameContainer : public Container {
  public:
    SmashGameContainer();
    bool init() override;

    static constexpr int kLanes = 3;
    static constexpr std::array<float, kLanes> kLaneX{140, 320, 500};
    static constexpr float kBallY = 300;
    // Brick speed after `distance` points: 300 points per second at the start, 900 from 50,000 points on.
    static float speedForDistance(float distance);

    // A tap on a brick smashes it; every tap during play is claimed, hit or not.
    bool touchBegan(engine::Touch* touch) override;

    // The next brick of `lane` (0 left, 1 middle, 2 right), above the lane's newest one; null on bad content.
    GamePhysicsCCSprite* createRandomSprite(int lane);
    GamePhysicsCCSprite* newestBrick(int lane) const;
    float getDistance() const { return mDistance; }
    void setDistance(float distance) { mDistance = distance; }

  protected:
    void layOut() override;
    void tick(float dt) override;
    void afterContacts(float step) override;
    void refill() override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;
    void smash(GamePhysicsCCSprite* brick);

    float mDistance = 0;
    std::array<engine::Ptr<GamePhysicsCCSprite>, kLanes> mNewest;
    std::array<engine::Ptr<engine::LayerColor>, 2> mBars;
};
