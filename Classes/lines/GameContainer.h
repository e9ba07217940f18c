#pragma once
// FOLLOW, mode 0: hold the ball and steer it through a track that scrolls down ever faster. The first
// contact of the ball with a wall or with the frame ends the game; lifting the finger pauses it.
//
//   preview  --initGame-->  waiting  --touch the ball-->  playing  --lift-->  paused  --touch the ball-->
//   playing
//                              ^                             |
//                              +------- restartGame ----- over (first contact)
#include "lines/TrackContainer.h"

class GameContainer : public TrackContainer {
  public:
    static engine::Ptr<GameContainer> create();
    bool init() override;

    // --- life cycle, as the scene drives it ------------------------------------------------------------
    void initGame() override;
    void onStartGame() override;
    void onRestartGame() override;
    void restartGame() override;
    void showGameOver(engine::Sprite* sprite) override;
    LineBase* createRandomLine() override;

    // --- one frame of play -----------------------------------------------------------------------------
    void update(float dt) override { tickB2World(dt); }
    void tickB2World(float dt);
    // Track speed in points per second after `distance` points: 240 at the start, 1200 at most.
    static float speedForDistance(float distance);

    // --- the finger ------------------------------------------------------------------------------------
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    bool isTouching() const { return mTouching; }

  protected:
    GameContainer() = default;
    static const char* prompt();
    bool isInside(engine::Vec2 local) const;

    bool mTouching = false;
    bool mTouchActive = false;
};
