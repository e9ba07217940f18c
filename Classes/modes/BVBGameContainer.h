// SPDX-License-Identifier: MIT
#pragma once
// BALL VS BLOCK, mode 38: a chain of balls climbs a field of numbered blocks, dividers and numbered food;
// the view climbs with it and the finger steers the head sideways. Food adds its number of balls. A
// block met from below stops the climb and costs one ball per frame, each ball a point, lowering the
// block's number; at 0 the block goes and the climb resumes. The last ball lost ends the run.
//
//   initGame (5 balls, food rows, an easy full row) --first touch--> climbing
//      climbing --head under a block--> held (a ball a frame) --block gone or head clear--> climbing
//      any --last ball lost--> over --retry--> rebuilt, waiting for a touch
#include <vector>

#include "modes/GameBVBCCSprite.h"
#include "modes/LineBVB.h"
#include "playfield/Container.h"

class BVBGameContainer : public Container {
  public:
    static constexpr float kHeadRise = 450;  // the head's height above the bottom of the view
    static constexpr float kBallHeight = 40;
    static constexpr float kLink = 40;  // distance between neighbouring balls of the chain

    BVBGameContainer();
    bool init() override;

    engine::Ref* createRandomLine() override;
    void addBallT2Last(int count);
    void updateBallCount(int count);

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    GameBVBCCSprite* getHead() const { return mHead; }
    const std::vector<engine::Ptr<GameBVBCCSprite>>& getChain() const { return mChain; }
    int getBallCount() const { return mBallCount; }
    float getScroll() const { return mScroll; }
    float getSpeedFactor() const { return mSpeedFactor; }
    float getNormalSpeedFactor() const { return mNormalSpeedFactor; }
    // The climb's pace grows with the points won: 5.5, then 6.0 from 300, 6.5 from 500, 7.0 from 1000.
    void setProgress(float points) { mProgress = points; }
    // Everything that climbs: rows, chain, walls. The view follows by moving it down.
    engine::Node* getStage() const { return mStage.get(); }

  protected:
    void layOut() override;
    void onTeardown() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void refill() override;
    Meet headMeetsBlock(engine::Node* head, engine::Node* other);
    void onCrash(engine::Sprite* sprite) override;
    void contactEffect();
    GameBVBCCSprite* makeBall(engine::Vec2 position);
    void setCollides(GameBVBCCSprite* ball, bool collides);
    void updateNormalSpeed();

    engine::Ptr<engine::Node> mStage;
    GameBVBCCSprite* mHead = nullptr;
    std::vector<engine::Ptr<GameBVBCCSprite>> mChain;  // head first
    float mScroll = 0;
    bool mTouching = false;
    engine::Vec2 mLastTouch;
    int mBallCount = 4;
    float mSpeedFactor = 5.5f;
    float mNormalSpeedFactor = 5.5f;
    engine::Vec2 mLastHit;
    float mProgress = 0;
    int mContinuousCount = 0;
    std::vector<engine::Ptr<LineBVBSprite>> mHits;  // blocks met from below this frame
};
