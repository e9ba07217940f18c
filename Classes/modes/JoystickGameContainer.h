#pragma once
// JOYSTICK, mode 3: steer the ball with an on-screen stick through a track of still segments that
// scrolls down ever faster. The run starts at the first touch on the stick; the first contact of the
// ball with a segment or the frame ends it. The frame is open at the bottom, where the ball is held
// just below the edge.
//
//   preview --onStartGame--> waiting (paused, stick shown) --touch on the stick--> running
//      running --first contact--> over (stick hidden, paused) --retry--> waiting
#include "engine/joystick.h"
#include "lines/TrackContainer.h"

class JoystickGameContainer : public TrackContainer {
  public:
    static engine::Ptr<JoystickGameContainer> create();
    bool init() override;

    // --- life cycle, as the scene drives it ------------------------------------------------------------
    void initGame() override;
    void onStartGame() override;
    void onRestartGame() override;
    void restartGame() override;
    void showGameOver(engine::Sprite* sprite) override;
    LineBase* createRandomLine() override;

    // --- one frame of play -----------------------------------------------------------------------------
    void update(float dt) override;
    void tickB2World(float dt);
    void placeBall(GamePhysicsCCSprite* ball) override;
    void joystickMove();
    // Track speed in points per second after `distance` points: 90 at the start, 600 at most.
    static float speedForDistance(float distance);

    // --- the finger: never claimed, so the stick gets it ------------------------------------------------
    bool touchBegan(engine::Touch* touch) override;

    engine::Joystick* getJoystick() const { return mJoystick.get(); }
    engine::JoystickSkinnedBase* getJoystickBase() const { return mJoystickBase.get(); }

    static constexpr float kBallFloorY = -25;  // the lowest the ball may go, just below the open edge

  protected:
    JoystickGameContainer() = default;
    void buildJoystick();
    void removeJoystick();

    engine::Ptr<engine::Joystick> mJoystick;
    engine::Ptr<engine::JoystickSkinnedBase> mJoystickBase;
};
