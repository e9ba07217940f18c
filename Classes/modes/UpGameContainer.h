// SPDX-License-Identifier: MIT
#pragma once
// UP, mode 16: floors stacked 300 points apart. The ball runs to and fro along the lowest floor by itself;
// on every floor above, an obstacle ball slides to and fro. A short tap hops in place, over an obstacle;
// a hold of more than 0.2 s climbs one floor (the stack slides down a floor, a new one comes on top)
// for a point. A visible obstacle ends the run; one in ten is hidden and passes through.
//
//   preview --onStartGame--> countdown (1.0 s steps, 0.8 s after a retry) --0.2 s after "GO!"-->
//   running (waiting, holding, hopping, climbing) --an obstacle--> over --retry--> countdown
#include <array>

#include "playfield/Container.h"

class UpGameContainer : public Container {
  public:
    UpGameContainer();
    bool init() override;

    static constexpr int kRows = 5;
    static constexpr float kRowGap = 300;
    static constexpr float kHoldToClimb = 0.2f;  // seconds; a hold of exactly this long is still a tap
    static constexpr float kRunSpeed = 180;      // points per second
    static constexpr int kTagFloor = 1022;
    static constexpr int kTagObstacleCore = 1023;  // the white core that sets an obstacle apart

    // Builds row `row` at its place, with an obstacle unless `empty`; returns the floor.
    virtual GamePhysicsCCSprite* createRandomObstacles(int row, bool empty);
    // The obstacles' colour: the style table entry with red and green halved. Each obstacle also has a
    // white core, so it reads as a ring beside the player's solid ball.
    static engine::Color3B obstacleColor();
    static engine::Vec2 rowPosition(int row) { return {320, 170 + kRowGap * row}; }

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    GamePhysicsCCSprite* floorOf(int row) const { return mFloors[row].get(); }
    GamePhysicsCCSprite* obstacleOf(int row) const { return mObstacles[row].get(); }
    bool isClimbing() const { return mClimbing; }
    bool isTouchDown() const { return mTouchDown; }
    float holdTime() const { return mHoldTime; }

  protected:
    void layOut() override;
    void tick(float dt) override;
    void onTeardown() override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;

    void markAsObstacle(GamePhysicsCCSprite* obstacle);
    void climb();
    void jumpSprites();
    void moveTileCallBack();

    std::array<engine::Ptr<GamePhysicsCCSprite>, kRows> mFloors;
    std::array<engine::Ptr<GamePhysicsCCSprite>, kRows> mObstacles;  // null where a row has none
    float mDirection = 0;                                            // 0: the ball runs right, 1: left
    bool mTouchDown = false;  // a claimed finger is held, or a hop is under way
    bool mReleased = false;
    bool mClimbing = false;
    bool mOwnsFinger = false;  // the held finger began in this game (not before a retry)
    float mHoldTime = 0;
};
