// SPDX-License-Identifier: MIT
#pragma once
// PLANES, mode 24: hold the red plane and steer it through a scrolling track while blue planes come down
// faster still. The plane fires upwards every 0.15 s; a bullet that hits a blue plane takes it out. The
// plane meeting anything but its own bullets ends the game. Everything moves only while the finger holds
// the plane.
//
//   preview --onStartGame--> waiting (paused) --touch the plane--> playing (firing)
//      playing --lift--> paused (resume hint) --touch the plane--> playing
//      playing --first contact--> over (bullets stopped) --retry--> waiting
#include "engine/touch.h"
#include "lines/TrackContainer.h"

enum PlaneTag {
    kTagBluePlane = 1006,
    kTagBullet = 1007,
};

class PlaneGameContainer : public TrackContainer {
  public:
    PlaneGameContainer();
    bool init() override;

    // The track moves at 210 points per second at the start, 600 at most; blue planes 1.2 times that.
    static constexpr SpeedCurve kSpeed{3.5f, 0.0001f, 10, 600};
    static constexpr float kBluePlaneFactor = 1.2f;
    static constexpr float kFireInterval = 0.15f;
    static constexpr float kBulletTop = 1080;     // where a bullet's flight ends
    static constexpr float kBulletFlight = 0.5f;  // seconds from the gun to kBulletTop
    static constexpr float kBulletAhead = 50;     // the gun, above the plane's centre

    // The next blue plane above the newest one; null when its picture is missing.
    virtual GamePhysicsCCSprite* createRandomPlanes();
    // The next wall segment, in the killer colour.
    // A bullet from the plane's gun.
    GamePhysicsCCSprite* createBullet();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }
    bool resumesByItsOwnTouch() const override { return true; }  // a touch on the plane

    GamePhysicsCCSprite* getNewestPlane() const { return mEnemyPlanes.get(); }
    bool isFiring() const { return mFiring; }
    bool isDragging() const { return mDragging; }

  protected:
    void layOut() override;
    void onShown() override;
    void onPlay() override;
    void tick(float dt) override;
    void movePiece(GamePhysicsCCSprite* piece, float dt, float step) override;
    void afterContacts(float step) override;
    void refill() override;
    Meet hit(engine::Node* bullet, engine::Node* plane);
    void onCrash(engine::Sprite* sprite) override;
    void onTeardown() override;
    void onGameColor(const engine::Color3B& colour) override;
    bool isInside(engine::Vec2 local) const;

    engine::Ptr<GamePhysicsCCSprite> mEnemyPlanes;  // the newest blue plane only
    bool mDragging = false;
    bool mTouching = false;
    bool mFiring = false;
};
