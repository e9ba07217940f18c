// SPDX-License-Identifier: MIT
#pragma once
// FALL, mode 35: bars with openings rise from below; the ball falls under strong gravity, lands on them
// and is carried up. Tilting steers it sideways so it drops through the openings. Carried off the top,
// it is lost. The score grows with the time survived. Touches do nothing.
//
//   preview --onStartGame--> countdown (prompt, "2", "1", "GO!") --0.2 s--> falling and steered
//      --carried above the top, or fallen below every bar--> over --retry--> countdown (faster steps)
#include "playfield/Container.h"
#include "playfield/SpeedCurve.h"

class FallGameContainer : public Container {
  public:
    FallGameContainer();
    bool init() override;

    static constexpr float kGravity = -100;  // metres per second squared, all the time
    static constexpr float kSteer = 16;      // metres per second sideways per g of tilt
    static constexpr float kFallSpeed = 6;   // every reading sets the fall to this, metres per second
    static constexpr float kLeftmost = 110, kRightmost = 530;  // the ball's centre stays in between
    // Score points per second: 150 at the start, 900 once the factor passes 15.
    static constexpr SpeedCurve kScoreRate{2.5f, 0.0001f, 15, 900};

    // Rising speed in metres per second for an obstacle made after `total` score points: 2.5 to 4.5.
    static float riseSpeed(float total);
    // The tilt that steers, as read; a reading that is not a number steers nothing.
    static bool steerTilt(double x, float* tilt);
    // True once the ball is below the lowest bar and below where the next one would stand: nothing
    // can carry it back up any more.
    bool isBallLost() const;

    // Adds the next obstacle below the newest one and returns it (null when it failed).
    virtual GamePhysicsCCSprite* createRandomObstacles();

    bool touchBegan(engine::Touch*) override { return false; }
    void didAccelerate(const engine::Acceleration& a) override;

    float getTotal() const { return mTotal; }
    void setTotal(float total) { mTotal = total; }
    GamePhysicsCCSprite* newestObstacle() const;

    void restartGame() override;

  protected:
    void layOut() override;
    void onShown() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void refill() override;
    void onCrash(engine::Sprite* sprite) override;

    float mTotal = 0;
};
