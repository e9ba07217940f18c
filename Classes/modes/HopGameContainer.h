// SPDX-License-Identifier: MIT
#pragma once
// LAVA, mode 40: the ball stands on a short ledge; ledges climb the screen 200 points apart, each on
// the left or the right. A tap on the side of the next ledge hops the ball onto it while the ladder
// slides down one step; a tap on the other side hops into empty space. Lava rises from the bottom, faster
// as the score grows, and falls back to nothing after every good hop; reaching the ball ends the game.
// Nothing here collides: the rules are all positions.
//
//   layout --onStartGame--> waiting (paused) --first tap, itself a hop--> hopping (0.15 s, lava still)
//      --> rising lava --tap--> hopping ... --wrong side, or the lava at the ball--> lost --0.2 s--> over
#include <array>

#include "playfield/Container.h"

class GamePhysicsCCSprite;

class HopGameContainer : public Container {
  public:
    HopGameContainer();
    bool init() override;

    static constexpr int kLedges = 15;
    static constexpr float kLeftX = 100, kRightX = 540;
    static constexpr float kStep = 200;       // between ledges, and the slide of one hop
    static constexpr float kStandY = 340;     // the ball's centre on a ledge
    static constexpr float kLavaReach = 315;  // the lava meets the bottom of the ball
    static constexpr float kHopTime = 0.15f;
    static constexpr float kLoseDelay = 0.2f;
    // Lava rise in points per second after `score` hops: 180 at first, 900 from the 101st point on.
    static float lavaRateFor(float score);

    bool touchBegan(engine::Touch* touch) override;

    // Ledge `index` on a random side, at its place in the ladder.
    virtual GamePhysicsCCSprite* createRandomObstacles(int index);
    // The lava's top at `height` points above the bottom of the screen.
    void increasesLavaHeight(float height);

    GamePhysicsCCSprite* getLedge(int index) const {
        return index >= 0 && index < kLedges ? mLedges[index] : nullptr;
    }
    engine::Sprite* getLava() const { return mLava; }
    float getLavaHeight() const;
    float getScore() const { return mScore; }
    void setScore(float score) { mScore = score; }  // benchmarks: the lava of a long run
    bool isBusy() const { return mBusy; }
    bool isLost() const { return mLost; }

  protected:
    void layOut() override;
    void onPlay() override;
    void tick(float dt) override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;

    void jumpSucceed(GamePhysicsCCSprite* ledge);
    void jumpFailed(GamePhysicsCCSprite* ledge);
    void hopTo(float x);
    void jumpSprites();
    void moveTileCallBack();
    void lose();

    std::array<engine::Vec2, kLedges> mLedgePoints{};
    std::array<GamePhysicsCCSprite*, kLedges> mLedges{};
    engine::Sprite* mLava = nullptr;
    float mScore = 0;
    bool mBusy = false;
    bool mLost = false;  // the game is lost; the game over follows a moment later
};
