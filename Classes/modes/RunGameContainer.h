// SPDX-License-Identifier: MIT
#pragma once
// RUN, mode 22: a spinning block runs left and right along the ground, turning by itself at the ends;
// a tap reverses it. Drops fall onto the ground at six places, each at a speed of its own: a drop that
// lands scores a point and is followed by a new one at once, a drop on the block ends the run. Every 2 s
// one more drop joins while fewer than six fall.
//
//   initGame --onStartGame--> prompt, countdown (1.0 s steps, 0.5 s on a retry) --0.2 s after "GO!"-->
//   playing
//      --a drop meets the block--> over --retry--> countdown
#include <vector>

#include "modes/RunPositionX.h"
#include "playfield/Container.h"

class RunGameContainer : public Container {
  public:
    RunGameContainer();
    bool init() override;

    static constexpr float kPlaces[] = {132.5f, 207.5f, 282.5f, 357.5f, 432.5f, 507.5f};
    static constexpr int kPlaceCount = 6;
    static constexpr float kBlockSpeed = 360;  // points per second
    static constexpr float kLeftEnd = 115, kRightEnd = 525;

    // A tap reverses the block.
    bool touchBegan(engine::Touch* touch) override;

    // A new drop at a free place, falling from the top; null when every place is taken.
    virtual GamePhysicsCCSprite* createRandomObstacles();

    bool isRunningLeft() const { return mToTheLeft; }
    engine::Sprite* getGround() const { return mGround.get(); }
    size_t freePlaceCount() const { return mFreePlaces.size(); }
    std::vector<GamePhysicsCCSprite*> drops() const;

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    void afterContacts(float step) override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;
    void land(GamePhysicsCCSprite* drop);

    std::vector<engine::Ptr<RunPositionX>> mFreePlaces;
    engine::Ptr<engine::Sprite> mGround;
    float mSpawnTimer = 0;
    bool mToTheLeft = false;
};
