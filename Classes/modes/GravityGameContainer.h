#pragma once
// GRAVITY, mode 1: tilt the device to steer the ball sideways at a fixed height while a track of still
// segments scrolls down ever faster. The first contact with a segment or the frame ends the game.
//
//   preview --onStartGame--> countdown (prompt, "2", "1", "GO!", 1.0 s apart) --0.8 s--> running
//      running --first contact--> over --retry--> countdown (0.8 s apart) --0.8 s--> running
#include "lines/TrackContainer.h"

class GravityGameContainer : public TrackContainer {
  public:
    static engine::Ptr<GravityGameContainer> create();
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
    void placeBall(GamePhysicsCCSprite* ball) override;
    // Track speed in points per second after `distance` points: 90 at the start, 600 at most.
    static float speedForDistance(float distance);

    // --- input -----------------------------------------------------------------------------------------
    void didAccelerate(const engine::Acceleration& a) override;
    bool touchBegan(engine::Touch*) override { return true; }  // claimed, and nothing happens

    bool isPlaying() const { return mRunning; }  // the countdown is over

  protected:
    GravityGameContainer() = default;
    static const char* prompt();
    void startCountdown(float interval);

    bool mRunning = false;
};
