// SPDX-License-Identifier: MIT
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
    JoystickGameContainer();
    bool init() override;

    // Track speed after `distance` points: 90 points per second at the start, 600 at most.
    static constexpr SpeedCurve kSpeed{1.5f, 0.00004f, 10, 600};
    static float speedForDistance(float distance) { return kSpeed.at(distance); }

    // The finger is never claimed, so the stick gets it; a touch on the stick starts or resumes play.
    bool touchBegan(engine::Touch* touch) override;
    void joystickMove();

    engine::Joystick* getJoystick() const { return mJoystick.get(); }
    engine::JoystickSkinnedBase* getJoystickBase() const { return mJoystickBase.get(); }

    static constexpr float kBallFloorY = -25;  // the lowest the ball may go, just below the open edge

  protected:
    void layOut() override;
    void onShown() override;
    void tick(float dt) override;
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override { removeJoystick(); }
    void placeBall(GamePhysicsCCSprite* ball) override;
    void buildJoystick();
    void removeJoystick();

    engine::Ptr<engine::Joystick> mJoystick;
    engine::Ptr<engine::JoystickSkinnedBase> mJoystickBase;
};
