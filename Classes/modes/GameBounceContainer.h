// SPDX-License-Identifier: MIT
#pragma once
// BOUNCE, mode 42: the ball flies from side to side between two walls of pads that slide up and down
// without end; tap to fly up, gravity pulls it down. Each side reached through a wall's opening scores a
// point and turns the ball back; after the first point one obstacle ball stands in the middle for good.
// Touching a pad or the obstacle, or leaving the screen, ends the game.
//
//   preview --onStartGame--> waiting (walls slide, ball still) --first tap--> flying right
//      flying --contact / off screen--> over --retry--> waiting
#include "modes/FlightContainer.h"
#include "modes/LineFlappy.h"

class GameBounceContainer : public FlightContainer {
  public:
    // A pad or the obstacle ends the game in the step the ball first touches it.
    GameBounceContainer() { mMeetsOnlyNew = true; }

    static constexpr int kTagObstacle = 1008;
    static constexpr float kBallY = 700;
    static constexpr float kWallX = 30;         // the walls' centres, this far in from each edge
    static constexpr float kSideX = 25;         // the ball reaches a side this far in from the edge
    static constexpr float kFlightSpeed = 240;  // points per second sideways

    void onStartGame() override;
    void onRestartGame() override;
    void update(float dt) override;
    // The obstacle ball in the middle, once per game; returns null as every playfield's piece maker may.
    engine::Ref* createRandomLine() override;

    bool isFlyingLeft() const { return mFlyingLeft; }
    int getScore() const { return mScore; }
    GamePhysicsCCSprite* getObstacle() const { return mObstacle; }
    LineFlappy* getWall(int side) const;  // 0 left, 1 right

  protected:
    void layOut() override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;

    int mScore = 0;
    bool mFlyingLeft = false;
    bool mSideReached = false;  // this frame
    int mObstacleCount = 0;
    GamePhysicsCCSprite* mObstacle = nullptr;
};
