// SPDX-License-Identifier: MIT
#pragma once
// Base of the modes where single still obstacles, one above the other, come down the screen past balls
// the player moves (SPLIT, ZAGA, RUSH, RADICAL). A mode says which obstacle comes next and how its balls
// move; the base scrolls, culls, judges the balls' contacts and reports the distance as score.
#include "playfield/Container.h"
#include "playfield/SpeedCurve.h"

class ObstacleStreamContainer : public Container {
  public:
    // Obstacles are made while the newest one stands below twice the screen height, then one at a time
    // once it has come below the top of the screen.
    static constexpr float kBuildAheadY = 2272;
    static constexpr float kSpawnBelowY = 1136;

    float getDistance() const { return mDistance; }
    void setDistance(float distance) { mDistance = distance; }  // lets a benchmark start at top speed
    float currentSpeed() const { return mSpeed.at(mDistance); }
    GamePhysicsCCSprite* newestObstacle() const;

    // The mode's next obstacle, placed above the newest one; null when it cannot be made.
    virtual GamePhysicsCCSprite* createRandomSprite() = 0;

  protected:
    // `frameEndsRun`: a ball touching the frame ends the game too (it only walls the field otherwise).
    ObstacleStreamContainer(SpeedCurve speed, bool frameEndsRun);

    // A style-coloured obstacle of the picture `name`.png and the shape `name` at `position`, with its
    // static body, drawn at `scale`; it becomes the newest. Null when the picture is missing.
    GamePhysicsCCSprite* addObstacle(const std::string& name, engine::Vec2 position, float scale, int z);
    // Obstacles until the stream reaches kBuildAheadY; stops early when one cannot be made.
    void buildAhead();
    // The newest obstacle's top edge (its drawn box), or `none` when there is none yet.
    float newestTop(float none) const;

    // The two balls turn forever in opposite directions, one way or the other at random.
    static void spinApart(GamePhysicsCCSprite* first, GamePhysicsCCSprite* second);
    // Moves the balls by hand for this frame; by default their actions move them.
    virtual void moveBalls(float /*dt*/) {}
    void tick(float dt) override { scroll(dt); }
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void refill() override;
    // One frame: the balls move, every obstacle comes down by the step, the world steps, the first
    // fatal contact ends the game, the step is scored, passed obstacles go and one comes in at the top.
    float scroll(float dt);

    SpeedCurve mSpeed;
    bool mFrameEndsRun;
    float mDistance = 0;
};
