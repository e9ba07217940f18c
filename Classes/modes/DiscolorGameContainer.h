// SPDX-License-Identifier: MIT
#pragma once
// DISCOLOR, mode 29: the player's ball runs in one of three lanes and wears one of three colours. Balls of
// the same colours roll down the lanes; a swipe moves the player one lane. Running into a ball of another
// colour scores, removes it and gives the player its colour; a ball of the player's own colour ends the
// run. The balls come faster as the score grows.
//
//   initGame (player hidden) --onStartGame--> countdown (1.2 s steps, 0.8 s on a retry)
//      --0.5 s after "GO!"--> playing --a ball of the player's colour--> over --retry--> countdown
#include <array>

#include "engine/layer.h"
#include "modes/LineDiscolorSprite.h"
#include "playfield/Container.h"

class DiscolorGameContainer : public Container {
  public:
    DiscolorGameContainer();
    bool init() override;

    static constexpr int kTagFalling = 1004;
    static constexpr std::array<engine::Vec2, 3> kLanePoints{{{167, 300}, {320, 300}, {473, 300}}};
    static constexpr float kSwipe = 40;  // more than this sideways in one touch changes the lane
    static constexpr float kLaneChangeTime = 0.1f;
    // Fall speed after `height` (32 a point): 480 points per second at the start, 720 at most.
    static float speedForHeight(float height);

    // One lane change per touch, at most; none while a change is under way.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    // The next falling ball, above the newest one; null on bad content.
    virtual LineDiscolorSprite* createRandomSprite();

    LineDiscolorSprite* getPlayer() const { return mPlayer.get(); }
    int getLane() const { return mLane; }
    bool isMoving() const { return mMoving; }
    float getHeight() const { return mHeight; }
    void setHeight(float height) { mHeight = height; }

  protected:
    void layOut() override;
    void onShown() override;
    void tick(float dt) override;
    void refill() override;
    Meet playerMeets(engine::Node* player, engine::Node* ball);
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;
    void moveToLane(int lane);

    engine::Ptr<LineDiscolorSprite> mPlayer;
    std::array<engine::Ptr<engine::LayerColor>, 2> mDividers;
    engine::Vec2 mLastTouch;
    float mHeight = 0;
    int mLane = 1;
    bool mSwiped = false;
    bool mMoving = false;
};
