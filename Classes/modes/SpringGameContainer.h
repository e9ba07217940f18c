// SPDX-License-Identifier: MIT
#pragma once
// SPRING, mode 20: the ball rests on a base under a stack of bars, each with a gap somewhere. A tap
// hops the ball in place while the whole stack drops one step, so the next bar passes the ball: the
// ball must stand under its gap. Between hops the ball drifts towards the next gap, so the tap is a
// matter of timing. A hop scores; a bar or the frame ends the game.
//
//   layout --onStartGame--> countdown (1.0 s, 0.5 s on a retry; "GO!" stays until the first hop)
//      --0.2 s--> resting --tap--> hopping (0.55 s) --> resting, drifting to the next gap
//      --a bar or the frame touched--> over
#include <array>

#include "playfield/Container.h"

class GamePhysicsCCSprite;

class SpringGameContainer : public Container {
  public:
    SpringGameContainer();
    bool init() override;

    static constexpr int kSlots = 6;  // slot 0 holds the base under the ball, 1..5 the bars above
    static constexpr int kTagBase = 1022;
    static constexpr float kStep = 250;   // between slots, and the drop of one hop
    static constexpr float kDrift = 2;    // sideways speed factor between hops (x 60 points a second)
    static constexpr float kAligned = 5;  // within this of the next gap the ball stays put
    static engine::Vec2 slotPosition(int slot) { return {320, 170 + kStep * slot}; }
    // Where the prompt stands clear of the resting ball and of the first bar's gap above it.
    static constexpr float kPromptY = 320;

    bool touchBegan(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    // A base (slot 0) or a bar with its gap at a random x (320 for the first bar of a layout).
    virtual GamePhysicsCCSprite* createRandomObstacles(int slot, bool base);

    GamePhysicsCCSprite* getPiece(int slot) const {
        return slot >= 0 && slot < kSlots ? mPieces[slot] : nullptr;
    }
    float getDrift() const { return mDrift; }
    bool isHopping() const { return mHopping; }

  protected:
    void layOut() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void onPieceGone(GamePhysicsCCSprite* sprite) override;
    void onGameColor(const engine::Color3B& colour) override;
    void onCrash(engine::Sprite* sprite) override;

    void jumpSprites();
    void moveTileCallBack();

    std::array<GamePhysicsCCSprite*, kSlots> mPieces{};
    float mDrift = 0;
    bool mHopping = false;
};
