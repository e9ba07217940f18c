// SPDX-License-Identifier: MIT
#pragma once
// ZAGA, mode 28: two balls near the bottom slide sideways in mirror image about the centre line, always
// towards or away from each other; a tap reverses both. Pieces of fifteen shapes, centred on the centre
// line, come down ever faster. A ball touching a piece or the frame ends the game; the balls pass through
// each other.
//
//   countdown ("2", "1", "GO!"; 1.0 s apart, 0.8 s on a retry) --0.8 s--> sliding
//      sliding --a ball meets a piece or the frame--> over --retry--> countdown
#include "modes/ObstacleStreamContainer.h"

class ZagaGameContainer : public ObstacleStreamContainer {
  public:
    ZagaGameContainer();
    bool init() override;

    // 210 points per second at the start, 480 once 187500 points have gone by.
    static constexpr SpeedCurve kSpeed{3.5f, 0.000024f, 8, 480};
    static constexpr engine::Vec2 kFirstAt{205, 300}, kSecondAt{435, 300};
    static constexpr float kSlideSpeed = 240;  // points per second, each ball
    static constexpr int kPieces = 15;
    static constexpr int kBigPiece = 13;  // "zaga_14" is drawn four times its picture

    GamePhysicsCCSprite* createRandomSprite() override;
    bool touchBegan(engine::Touch* touch) override;

    GamePhysicsCCSprite* getSecondBall() const { return mSecondBall; }
    bool isMovingApart() const;  // mBall moves right and the second ball left, or the other way round
    int getDirection() const { return mDirection; }
    // A piece of number k + 1 at the bottom edge `bottom`; it becomes the newest.
    GamePhysicsCCSprite* addPiece(int k, float bottom);

  protected:
    void layOut() override;
    void moveBalls(float dt) override;

    GamePhysicsCCSprite* mSecondBall = nullptr;
    int mDirection = 0;  // 0: mBall moves right and the second ball left; 1: the reverse
};
