// SPDX-License-Identifier: MIT
#pragma once
// The field the shape-matching modes share: the frame, a row of tiles standing on the slots at y 250 and
// shapes falling onto them. Each frame the tiles' bodies follow their sprites, the shapes fall, and the
// first shape that touches a tile either scores (same symbol) or ends the run (another symbol). A mode
// says how its tiles are arranged and moved, how its shapes are made and how fast they fall.
#include "modes/LineMatchSprite.h"
#include "playfield/Container.h"

class MatchFieldContainer : public Container {
  public:
    static constexpr float kRowY = 250;
    static constexpr float kSlotSpacing = 115;
    static constexpr engine::Vec2 slotPosition(int slot) { return {147.5f + kSlotSpacing * slot, kRowY}; }

    // Makes the next shape (MATCH) or row of shapes (TWIST); returns the last one made.
    virtual LineMatchSprite* createRandomObstacles() = 0;
    // Points per second the shapes fall after `scoreDistance` (32 a match).
    virtual float fallSpeed(float scoreDistance) const = 0;

    float getScoreDistance() const { return mScoreDistance; }
    void setScoreDistance(float d) { mScoreDistance = d; }
    LineMatchSprite* newestShape() const { return newestLine<LineMatchSprite>(); }

    bool init() override;

  protected:
    MatchFieldContainer();
    // Frame, counters; the mode then adds its tiles and calls fillAhead().
    void layOut() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;
    void afterContacts(float step) override;
    void refill() override;
    Meet landing(LineMatchSprite* shape, LineMatchSprite* tile);
    // After a shape has fallen this frame, before the world steps (TWIST: an open lane).
    virtual void afterFall(LineMatchSprite* /*shape*/) {}
    // From afterFall: the run ends once every shape has fallen this frame, with no landing judged.
    void endAfterTheFall();

    // A tile in tile form at `slot`'s position, dynamic so the world reports it touching a shape, z 99.
    LineMatchSprite* addTile(engine::Vec2 position, int type);
    // A falling shape with a static body, z 101.
    LineMatchSprite* addShape(engine::Vec2 position, int type);
    // Shapes until the newest stands at twice the screen height.
    void fillAhead();

    float mScoreDistance = 0;
    bool mEnding = false;
};
