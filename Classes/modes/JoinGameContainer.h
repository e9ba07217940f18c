// SPDX-License-Identifier: MIT
#pragma once
// JOIN, mode 39: spinning dots and diamond squares come down four lanes. Touching or dragging over dots
// joins each new dot to the last one with a bar, a point a bar. A dot reaching the bottom unjoined, a
// touch on a square, or a bar that would cross a square ends the run. The fall speeds up with distance.
//
//   initGame (obstacles ahead) --first touch--> falling --dot lost, square touched or crossed--> over
//      --retry--> rebuilt, waiting for a touch
#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"

enum JoinTag {
    kTagJoinDot = kTagBall,  // a dot not joined yet
    kTagJoined = 1003,
    kTagJoinSquare = 1008,
};

class JoinGameContainer : public Container {
  public:
    static constexpr float kDotHeight = 65;
    static constexpr float kSquareHeight = 50;
    static constexpr float laneX(int lane) { return 80 + 160.0f * lane; }

    JoinGameContainer();
    bool init() override;

    // Makes the next obstacle above the newest; returns it.
    virtual GamePhysicsCCSprite* createRandomObstacles();
    // Points per second after `distance`: 240 at the start, 480 from 50000 points on.
    static float fallSpeed(float distance);

    void handleJoin(engine::Vec2 point);
    void addJoinLine(engine::Vec2 from, engine::Vec2 to);
    // The first square on the straight line between two points of the world (body positions), or null.
    GamePhysicsCCSprite* checkLineContactSquare(b2Vec2 from, b2Vec2 to) const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;

    // A dot or square at a point of the playfield (null for none); for tests, pieces made by hand.
    GamePhysicsCCSprite* makeDot(engine::Vec2 position);
    GamePhysicsCCSprite* makeSquare(engine::Vec2 position);
    GamePhysicsCCSprite* getLastDot() const { return mLastDot; }
    float getDistance() const { return mDistance; }
    void setDistance(float d) { mDistance = d; }
    int getSquaresInARow() const { return mSquaresInARow; }

  protected:
    void layOut() override;
    void onShown() override;
    void onTeardown() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    void afterContacts(float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* piece) const override;
    void onPieceGone(GamePhysicsCCSprite* piece) override;
    void refill() override;
    GamePhysicsCCSprite* pieceAt(engine::Vec2 point) const;
    void ring(GamePhysicsCCSprite* dot);

    GamePhysicsCCSprite* mLastDot = nullptr;
    GamePhysicsCCSprite* mLost = nullptr;  // the first unjoined dot to get away in this frame
    float mDistance = 0;
    bool mRetried = false;
    // How the lanes and kinds have run so far: a lane at most twice running, a dot after three squares.
    int mLastLane = 0;
    int mLaneRepeats = 0;
    int mSquaresInARow = 0;
};
