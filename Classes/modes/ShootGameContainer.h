// SPDX-License-Identifier: MIT
#pragma once
// SHOOT, mode 34: a column of red and black planes slides down the middle toward a platform. A touch that
// ends on the left half fires a red bullet up the column, on the right half a black one. A bullet of the
// plane's colour destroys it for a point; the other colour, or a plane down at the platform, ends the run.
// The column comes faster as the score grows.
//
//   initGame (guns hidden) --onStartGame--> countdown (a quiet step, "2", "1", "GO!", 0.8 s apart)
//      --0.5 s after "GO!"--> playing
//      --wrong colour or a plane at the platform--> over --retry--> countdown
#include <vector>

#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"

class ShootGameContainer : public Container {
  public:
    ShootGameContainer();
    bool init() override;

    static constexpr int kRed = 1012, kBlack = 1013;  // colour codes of planes and bullets (mKind)
    static constexpr float kPlatformEdge = 300;       // a plane whose bottom goes below it has landed
    // Column speed after `total` (32 a hit): 150 points per second at the start, 900 at most.
    static float speedForScore(float total);

    // A touch charges the gun of its half; the bullet's colour is chosen where the touch ends.
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    // The next plane, on top of the column; null on bad content.
    virtual GamePhysicsCCSprite* createRandomSprite();
    // Fires a bullet of `kind` up the column from the guns' height.
    GamePhysicsCCSprite* fire(int kind);
    // A burst of the sprite's colour where it stands.
    void handleExplode(GamePhysicsCCSprite* sprite);

    GamePhysicsCCSprite* lowestPlane() const;
    int bulletsInFlight() const;
    engine::Sprite* getRedGun() const { return mRedGun.get(); }
    engine::Sprite* getPlatform() const { return mPlatform.get(); }
    engine::Sprite* getRedHalo() const { return mRedHalo.get(); }
    engine::Sprite* getBlackHalo() const { return mBallHalo; }
    float getScoreTotal() const { return mScoreTotal; }
    void setScoreTotal(float total) { mScoreTotal = total; }

  protected:
    void layOut() override;
    void onShown() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* sprite, float dt, float step) override;
    bool hasLeftField(const GamePhysicsCCSprite* sprite) const override;
    void afterContacts(float step) override;
    void refill() override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;
    engine::Ptr<GamePhysicsCCSprite> makeGun(engine::Vec2 at, const char* frame,
                                             engine::Ptr<engine::Sprite>* halo);
    void resetHalos();
    void moveBullet(GamePhysicsCCSprite* bullet);
    bool wasHit(const GamePhysicsCCSprite* sprite) const;

    engine::Ptr<GamePhysicsCCSprite> mBlackGun, mRedGun;
    engine::Ptr<engine::Sprite> mBlackHalo, mRedHalo, mPlatform;
    float mScoreTotal = 0;
    int mTouchCount = 0;
    std::vector<GamePhysicsCCSprite*> mHitThisFrame;  // bullets and planes that met, going at the frame's end
    bool mOverThisFrame = false;                      // a plane landed or a bullet met the other colour
};
