// SPDX-License-Identifier: MIT
#pragma once
// LEAP, mode 17: lines 150 points apart, small balls sliding along each, the direction alternating line
// by line. The ball stands on the lowest line and is carried with it; each tap leaps it onto the next
// line for a point, and the picture scrolls down from the first tap on. Landing on a ball, being carried
// into the frame or sinking below the bottom edge ends the run.
//
//   preview --onStartGame--> waiting (prompt; the balls on the lines already slide, nothing scrolls)
//      --first tap--> running --a ball, the frame or the bottom--> over --retry--> waiting
#include <array>

#include "modes/LineLeap.h"
#include "playfield/Container.h"
#include "playfield/SpeedCurve.h"

class LeapGameContainer : public Container {
  public:
    LeapGameContainer();
    bool init() override;

    static constexpr int kRows = 15;
    static constexpr float kRowGap = 150;
    // 180 points per second at the first tap, 0.018 more for each leap.
    static constexpr SpeedCurve kSpeed{3, 0.0003f, 15, 900};
    static constexpr float kSunkY = -15;
    // The highest line a leap lands on: the whole ball stays in sight under the score band (1001 up).
    static constexpr float kHighestLanding = 986;

    static engine::Vec2 rowPosition(int row) { return {320, 215 + kRowGap * row}; }
    // Row `row` (row 14 goes 150 points above the current row 13), its direction the opposite of the
    // last one made.
    virtual LineLeap* createRandomObstacles(int row, bool empty);

    bool touchBegan(engine::Touch* touch) override;
    // The leap of a tap: onto the next line, for a point. False while a leap is under way, while the next
    // line is still above kHighestLanding, or after the end.
    bool leap();

    LineLeap* rowAt(int row) const { return mRows[row].get(); }
    bool isLeaping() const { return mLeaping; }
    float getLeaps() const { return mLeaps; }
    void setLeaps(float leaps) { mLeaps = leaps; }  // lets a benchmark start at top speed

  protected:
    void layOut() override;
    void onShown() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;
    void afterContacts(float step) override;
    Meet meetOnLine(engine::Node* ball, engine::Node* other);
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;

    void jumpSprites();
    void moveTileCallBack();
    // A ball of a line slides by its speed and wraps round at the sides; everything moves down by `step`.
    static void slide(GamePhysicsCCSprite* ball, float dt, float step);

    std::array<engine::Ptr<LineLeap>, kRows> mRows;
    int mNextDirection = 1;
    float mLeaps = 0;
    bool mLeaping = false;
    bool mSunk = false;  // the ball went below the bottom in this frame's moves
};
