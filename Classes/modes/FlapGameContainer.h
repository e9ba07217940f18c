// SPDX-License-Identifier: MIT
#pragma once
// FLAPPY, mode 41: the ball hangs at x 200 while obstacles scroll in from the right, ever faster. Tap to
// fly up; gravity pulls it down. It must pass the openings of pipes, sliding long pipes, three blocks
// and a turning wheel between two walls. Touching anything, or leaving the screen, ends the game; the
// score is the distance scrolled.
//
//   preview --onStartGame--> waiting (paused, prompt) --first tap--> flying --contact / off screen--> over
//      over --retry--> waiting
#include "modes/FlightContainer.h"
#include "modes/LineFlappy.h"
#include "playfield/SpeedCurve.h"

class FlapGameContainer : public FlightContainer {
  public:
    FlapGameContainer() = default;

    // 180 points per second at the start, 240 from a distance of 10000 on.
    static constexpr SpeedCurve kSpeed{3, 0.0001f, 4, 240};
    static constexpr float kBallX = 200;
    static constexpr float kFirstGap = 50;      // the first obstacle stands this far in from the right edge
    static constexpr float kObstacleGap = 450;  // between one obstacle and the next

    // Adds the next obstacle to the right of the newest one and returns it (null when it failed).
    LineFlappy* createRandomObstacles();

    float getDistance() const { return mDistance; }
    void setDistance(float d) { mDistance = d; }

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void refill() override;

    float mDistance = 0;
};
