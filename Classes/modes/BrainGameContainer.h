// SPDX-License-Identifier: MIT
#pragma once
// BRAIN, mode 25: a token circles a ring, a square while no finger is down, a circle while one is held.
// Squares and circles appear on the ring ahead of it; meeting one in the same form scores a point and
// puts the next one further on, meeting one in the other form ends the game.
//
//   preview --onStartGame--> waiting (prompt, 1 s; 0.3 s after a retry) --> playing (the token turns)
//      playing --a mismatch--> over --retry--> waiting
#include <vector>

#include "engine/touch.h"
#include "playfield/Container.h"

enum BrainTag {
    kTagTokenCircle = 1002,
    kTagMatched = 1003,
    kTagTokenSquare = 1008,
    kTagSquareShape = 1009,
    kTagCircleShape = 1010,
};

class BrainGameContainer : public Container {
  public:
    BrainGameContainer();
    bool init() override;

    static constexpr float kFirstDelay = 1.0f;
    static constexpr float kRetryDelay = 0.3f;
    // Degrees per second after `score` (32 a match): 120 at the start, 600 from the 167th match.
    static float speedForScore(float score);

    // A square or a circle (at random) on the ring at `angle` degrees, clockwise from the top.
    GamePhysicsCCSprite* createShape(float angle);
    GamePhysicsCCSprite* createShape(float angle, bool square);

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    GamePhysicsCCSprite* getToken() const { return mBall; }
    bool isBackwards() const { return mBackwards; }
    bool isHolding() const { return mHolding; }
    float getScoreDistance() const { return mScoreDistance; }
    void setScoreDistance(float d) { mScoreDistance = d; }  // lets a benchmark start at top speed
    // Puts a piece on the ring at `angle`, turned with it.
    static void placeOnRing(GamePhysicsCCSprite* piece, float angle);

  protected:
    void layOut() override;
    void onShown() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    void afterContacts(float step) override;
    Meet meetShape(engine::Node* token, engine::Node* shape);
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;
    void setTokenForm(bool circle);

    float mScoreDistance = 0;
    bool mBackwards = false;
    bool mHolding = false;
    engine::Sprite* mRing = nullptr;
    std::vector<engine::Ptr<GamePhysicsCCSprite>> mMatched;  // this frame's matches
};
