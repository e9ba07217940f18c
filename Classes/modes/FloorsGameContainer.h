// SPDX-License-Identifier: MIT
#pragma once
// FLOORS, mode 27: a building of stacked floors. The ball rolls along the current floor towards the one
// obstacle in its middle; a tap hops over it, and a finger held past 0.2 s turns the hop into a higher,
// longer jump. Rolling off a side of the screen lands the ball on another floor at random, at the same
// side, rolling back the other way: a point, and a little more speed. An obstacle ends the game.
//
//   layout (ball at the left edge of floor 3) --onStartGame--> countdown (1.0 s, 0.8 s on a retry)
//      --0.2 s--> rolling --tap--> hop (0.5 s) --held past 0.2 s--> long jump (0.6 s) --> rolling
//      rolling --off a side--> another floor --an obstacle--> over
#include <array>

#include "engine/layer.h"
#include "playfield/Container.h"

class GamePhysicsCCSprite;

class FloorsGameContainer : public Container {
  public:
    FloorsGameContainer() = default;
    bool init() override;

    static constexpr int kFloors = 5;  // floor 4, at the top, is never played
    static constexpr int kPlayedFloors = 4;
    static constexpr float kHoldForLongJump = 0.2f;
    static float floorY(int floor) { return 169.0f + 230.0f * static_cast<float>(floor); }
    // Rolling speed in points per second after `score` floor changes: 300 at first, 420 at most.
    static float speedFor(float score);

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    // One of the five obstacles, standing in the middle of `floor`.
    virtual GamePhysicsCCSprite* createRandomObstacles(int floor, bool flag);

    int getCurrentFloor() const { return mCurrentFloor; }
    GamePhysicsCCSprite* getObstacle() const { return mObstacle; }
    engine::LayerColor* getBand(int floor) const {
        return floor >= 0 && floor < kFloors ? mBands[floor] : nullptr;
    }
    bool isRollingLeft() const { return mRollingLeft; }
    bool isJumping() const { return mJumping; }
    bool isLongJump() const { return mLongJump; }
    float getScore() const { return mScore; }
    void setScore(float score) { mScore = score; }  // benchmarks: the speed of a long run

  protected:
    void layOut() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    void onTeardown() override;

    engine::LayerColor* addLayer(const engine::Color4B& colour, float height, engine::Vec2 anchor,
                                 engine::Vec2 position, int z);
    void startRolling();
    void moveFloors();
    void moveFloorsCallBack();
    void touchEndCallback();
    void jumpCallback();
    bool timersInterval() const;
    float rollingLevel() const { return floorY(mCurrentFloor) + 20; }
    float sign() const { return mRollingLeft ? -1.0f : 1.0f; }

    std::array<engine::LayerColor*, kFloors> mFloorLines{};
    std::array<engine::LayerColor*, kFloors> mBands{};
    engine::LayerColor* mGround = nullptr;
    GamePhysicsCCSprite* mObstacle = nullptr;
    int mCurrentFloor = 3;
    float mScore = 0;
    float mHoldTime = 0;
    bool mMoving = false;
    bool mRollingLeft = false;
    bool mJumping = false;
    bool mReleased = false;
    bool mLongJump = false;
};
