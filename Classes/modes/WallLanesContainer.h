// SPDX-License-Identifier: MIT
#pragma once
// Base of the modes with a wall up the middle and blocks coming down beside it (JUMP, 2BLOCKS): the ball
// or balls run next to the wall and leap away from it on taps, by actions; the blocks scroll down ever
// faster and the first touch of a ball on a block ends the run. The distance scrolled is the score.
// A mode adds its balls and its blocks, how taps move them, and where new blocks stand.
//
//   preview --onStartGame--> countdown (the prompt for two 0.8 s steps, then "2", "1", "GO!")
//      --0.5 s--> running --a ball meets a block--> over --retry--> countdown
#include "engine/actions.h"
#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/SpeedCurve.h"

class WallLanesContainer : public Container {
  public:
    float getDistance() const { return mDistance; }
    void setDistance(float distance) { mDistance = distance; }  // lets a benchmark start at top speed
    float currentSpeed() const { return mSpeed.at(mDistance); }
    GamePhysicsCCSprite* getWall() const { return mWall.get(); }

    static constexpr float kWallWidth = 22;
    static constexpr float kBuildAheadY = 2272;   // blocks are built this far up at the start
    static constexpr float kRefillBelowY = 1136;  // and a new one once a side's newest is below this

  protected:
    explicit WallLanesContainer(SpeedCurve speed);

    // The frame and the wall; a mode lays out its balls and blocks after calling it.
    void layOut() override;
    void onTeardown() override { removeWall(); }
    // The blocks move down by this frame's step, the balls keep their bodies on their sprites, the
    // world steps, a ball on a block ends the run, the step is scored, passed blocks go.
    void tick(float dt) override;
    void afterContacts(float step) override;
    void refill() override { fillAhead(); }
    // A side's newest block has come down: the mode builds what follows.
    virtual void fillAhead() = 0;

    // A ball that runs beside the wall: 50 points high, shape `shape`, a dynamic body the sprite
    // carries, no spin of its own (its leaps turn it), hidden until the playfield is shown.
    GamePhysicsCCSprite* addRunner(engine::Vec2 at, const char* shape);
    // A block of the picture and shape `name` centred at x with its lower edge at y: static body, z 101,
    // the killer colour of the style.
    engine::Ptr<GamePhysicsCCSprite> addBlock(const std::string& name, float x, float lowerEdgeY);
    // Out by `reach` points in `out` seconds and back in `back`, turning `turn` degrees in `spin`
    // seconds meanwhile; `done` runs once both are over.
    static engine::Ptr<engine::Action> leap(float reach, float out, float back, float turn, float spin,
                                            std::function<void()> done);

    SpeedCurve mSpeed;
    float mDistance = 0;

  private:
    void removeWall();
    // A plain white picture stretched up the middle, without a body; it joins the frames, which a style
    // change recolours.
    engine::Ptr<GamePhysicsCCSprite> mWall;
};
