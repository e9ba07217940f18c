// SPDX-License-Identifier: MIT
#pragma once
// CATCH, mode 11: a cross of four coloured arms (red, blue, yellow, orange) near the bottom; balls of those
// colours fall one after another down the centre line. A tap turns the cross a quarter turn clockwise. A
// ball landing on the upward arm of its own colour is caught for a point; on any other arm it ends the
// game. The fall speeds up with the score.
//
//   waiting (prompt up; taps already turn the cross) --0.3 s--> falling
//      falling --a ball meets an arm of another colour--> over --retry--> waiting
#include <array>

#include "playfield/Container.h"
#include "playfield/SpeedCurve.h"

class CatchGameContainer : public Container {
  public:
    CatchGameContainer();
    bool init() override;

    // 360 points per second at the start, 720 after 782 caught balls.
    static constexpr SpeedCurve kSpeed{6, 0.00024f, 12, 720};
    static constexpr engine::Vec2 kPivot{320, 320};
    static constexpr float kTurnTime = 0.1f;
    static constexpr float kReadyTime = 0.3f;  // from the start or a retry to the first falling frame
    static constexpr float kCaughtGoneBelowY = 460;
    static constexpr int kCaught = 1003;  // tag of a caught ball: it meets nothing any more
    static constexpr int kColours = 4;
    // Red, yellow, blue, orange: the ball colour index order.
    static const engine::Color3B kColour[kColours];

    bool touchBegan(engine::Touch* touch) override;

    // The next ball, above the newest one; null when it cannot be made.
    GamePhysicsCCSprite* createRandomBall();
    // A ball of colour `index` at height `y`; it becomes the newest.
    GamePhysicsCCSprite* addBall(int index, float y);

    bool isTurning() const { return mTurning; }
    float getTotal() const { return mTotal; }
    void setTotal(float total) { mTotal = total; }  // lets a benchmark start at top speed
    const std::array<GamePhysicsCCSprite*, kColours>& getArms() const { return mArms; }
    // The arm pointing up now (its rotation a whole number of turns), or null mid-turn.
    GamePhysicsCCSprite* upwardArm() const;

  protected:
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;
    void refill() override;
    Meet ballOnArm(engine::Node* ball, engine::Node* arm);
    void onTeardown() override { mArms = {}; }

    std::array<GamePhysicsCCSprite*, kColours> mArms{};
    float mTotal = 0;
    bool mTurning = false;
};
