// SPDX-License-Identifier: MIT
#pragma once
// One road of the 2CARS playfield: 320 x 1136 points with two lanes, its own car and its own stream of
// circles (collect) and squares (avoid), in a Box2D world of its own.
//
//   initGame(side) --onStartGame--> waiting (car shown, nothing moves) --readyGo--> scrolling
//      scrolling --square hit or circle missed--> over (listener told) ; setOver() freezes it from outside
#include "engine/layer.h"
#include "engine/touch.h"
#include "modes/RoadContainerListener.h"
#include "playfield/PhysicsField.h"
#include "playfield/SpeedCurve.h"

enum RoadTag {
    kTagCar = 10000,
    kTagSquare = 10001,  // ends the run when the car touches it
    kTagCircle = 10002,  // a point when the car touches it; ends the run when it gets past the car
};

class RoadContainer : public engine::Layer, public PhysicsField {
  public:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 1136;
    static constexpr float kCarY = 300;

    static engine::Ptr<RoadContainer> create();
    bool init() override;

    virtual void initGame(int side);
    virtual void showGameOver(GamePhysicsCCSprite* sprite);
    virtual GamePhysicsCCSprite* createRandomSprite();
    virtual RoadContainerListener* getRoadContainerListener() { return mListener; }
    virtual void setRoadContainerListener(RoadContainerListener* listener) { mListener = listener; }

    void onStartGame();
    void readyGo();
    void setOver();
    void restartGame();
    void onRestartGame() { restartGame(); }
    void checkTouch(engine::Touch* touch);

    void update(float dt) override { tickB2World(dt); }
    void tickB2World(float dt);
    // Object speed in points per second after `total` points of score on this road: 720 to 1200.
    static constexpr SpeedCurve kSpeed{12, 0.00024f, 20, 1200};
    static float speedForTotal(float total) { return kSpeed.at(total); }

    // A circle or a square at `position` in this road, made the newest object. Null when its picture
    // is missing.
    GamePhysicsCCSprite* createObject(bool circle, engine::Vec2 position);

    int getSide() const { return mSide; }
    bool isOver() const { return mOver; }
    bool isStarted() const { return mStarted; }
    float getTotal() const { return mTotal; }
    void setTotal(float total) { mTotal = total; }  // lets a benchmark start at top speed
    GamePhysicsCCSprite* getCar() const { return mCar; }
    GamePhysicsCCSprite* getNewestObject() const { return mObjects.get(); }

  protected:
    RoadContainer() = default;
    // The left lane, or either lane at random.
    float laneX(bool random) const;
    void missCircle(GamePhysicsCCSprite* circle);

    int mSide = 0;
    bool mOver = false;
    bool mStarted = false;
    int mCountdown = 3;
    GamePhysicsCCSprite* mCar = nullptr;
    engine::Ptr<GamePhysicsCCSprite> mObjects;  // the newest object only
    float mTotal = 0;
    RoadContainerListener* mListener = nullptr;
};
