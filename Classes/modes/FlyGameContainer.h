// SPDX-License-Identifier: MIT
#pragma once
// FLY, mode 33: the ball circles around a circle. A tap launches it along the way it is moving; if it
// meets another circle it catches on it and the field scrolls until the ball is back at height 250, the
// height gained being the score. Leaving the screen at the top or the bottom, or meeting the frame, ends
// the game. The circling speeds up with the height climbed.
//
//   layout --onStartGame--> countdown (a quiet step, "2", "1", "GO!"; 0.8 s a step, 0.5 s on a retry;
//      "GO!" stays until the first launch)
//      --0.2 s--> circling --tap--> flying --another circle--> catch (0.5 s scroll) --> circling
//      flying --off the screen or into the frame--> over
#include "playfield/Container.h"

class GamePhysicsCCSprite;

class FlyGameContainer : public Container {
  public:
    FlyGameContainer();
    bool init() override;

    static constexpr int kTagCircle = 1002;
    static constexpr float kBallY = 250;      // where a catch brings the ball back to
    static constexpr float kLaunchSpeed = 5;  // metres per second: 640 points a second
    static constexpr float kCatchScroll = 0.5f;
    // Circling speed in radians per second after `climbed` points: half a turn a second at first, one
    // turn a second from 100,000 points on.
    static float turnRateFor(float climbed);

    bool touchBegan(engine::Touch* touch) override;

    // The next circle, above the newest one (the first one low in the middle).
    virtual GamePhysicsCCSprite* createRandomObstacles();
    // Puts `ball` on the orbit of the current circle, centred at `centre`, at `angle` (clockwise from up).
    void fixBallPosionByRadians(GamePhysicsCCSprite* ball, engine::Vec2 centre, float angle);
    // Half the circle's picture plus half the ball's, both unscaled.
    float orbitRadius() const;

    GamePhysicsCCSprite* getCurrentCircle() const { return mCurrentCircle; }
    GamePhysicsCCSprite* getNewest() const;
    float getAngle() const { return mAngle; }
    int getTurn() const { return mTurn; }
    bool isFlying() const { return mFlying; }
    bool isCatching() const { return mCatching; }
    float getClimbed() const { return mClimbed; }
    void setClimbed(float climbed) { mClimbed = climbed; }  // benchmarks: the speed of a long run

  protected:
    void layOut() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;
    void onPieceGone(GamePhysicsCCSprite* piece) override;
    Meet meetCircle(engine::Node* circle);
    void onCrash(engine::Sprite* sprite) override;

    void jumpSprites();
    void moveTileCallBack();

    GamePhysicsCCSprite* mCurrentCircle = nullptr;
    float mClimbed = 0;
    float mAngle = 0;
    int mTurn = 1;  // +1: the angle decreases, the ball circles counter-clockwise
    bool mFlying = false;
    bool mCatching = false;
};
