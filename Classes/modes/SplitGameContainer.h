// SPDX-License-Identifier: MIT
#pragma once
// SPLIT, mode 9: two balls side by side in the middle; while a finger is down they fly apart to the sides,
// when it is lifted they come back together. Obstacles of nine shapes come down the middle, fast from the
// start: split around the ones in the middle, join to pass between the ones at the sides. A ball's first
// touch of an obstacle ends the game; the balls touching each other or the frame never do.
//
//   countdown ("2", "1", "GO!"; 0.8 s apart) --0.1 s--> waiting ("GO!" stays) --first touch--> scrolling
//      scrolling --a ball meets an obstacle--> over --retry--> countdown
#include "modes/ObstacleStreamContainer.h"

class SplitGameContainer : public ObstacleStreamContainer {
  public:
    SplitGameContainer();
    bool init() override;

    // 600 points per second at the start, 1500 once 50000 points have gone by.
    static constexpr SpeedCurve kSpeed{10, 0.0003f, 25, 1500};
    static constexpr engine::Vec2 kLeftJoined{295, 350}, kRightJoined{345, 350};
    static constexpr engine::Vec2 kLeftApart{115, 350}, kRightApart{525, 350};
    static constexpr float kMoveTime = 0.15f;
    static constexpr int kPictures = 9;

    GamePhysicsCCSprite* createRandomSprite() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    bool isStarted() const { return mStarted; }
    GamePhysicsCCSprite* getRightBall() const { return mRightBall; }
    // The obstacle picture a counter value stands for.
    static const char* pictureFor(int counter);

  protected:
    void layOut() override;
    void onPlay() override;
    void tick(float dt) override;
    void moveBallsTo(engine::Vec2 left, engine::Vec2 right);

    GamePhysicsCCSprite* mRightBall = nullptr;
    bool mStarted = false;  // the first touch after the countdown came; the track moves
    int mPicture = 0;
};
