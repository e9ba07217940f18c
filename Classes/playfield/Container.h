#pragma once
// Base of every mode's playfield: one Box2D world, its contact collector, the ball and frame references
// the colouring rule needs, and the common crash effect.
#include <box2d/box2d.h>

#include <vector>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "playfield/GameContainerListener.h"

class GamePhysicsCCSprite;
class MyContactListener;

class Container : public engine::Layer {
public:
    ~Container() override;

    virtual GameContainerListener* getGameContainerListener() { return mListener; }
    virtual void setGameContainerListener(GameContainerListener* l) { mListener = l; }
    virtual void restartGame() {}
    virtual void onRestartGame() {}
    virtual void onStartGame() {}
    virtual void initGame() {}
    virtual void showGameOver(engine::Sprite* sprite);
    virtual engine::Node* createRandomLine() { return nullptr; }

    bool init() override;
    void setGameColor(const engine::Color3B& colour);

    b2World* getWorld() const { return mWorld; }

protected:
    Container() = default;

    GameContainerListener* mListener = nullptr;
    engine::Ptr<engine::Node> mBatchNode;  // a sprite batch node of "elements-dual.png" in mode 23 only
    b2World* mWorld = nullptr;
    MyContactListener* mContactListener = nullptr;
    GamePhysicsCCSprite* mBall = nullptr;
    engine::Sprite* mBallHalo = nullptr;
    GamePhysicsCCSprite* mContainerBg = nullptr;
    std::vector<engine::Ptr<engine::Node>> mLines;
    std::vector<engine::Ptr<engine::Node>> mLines2;
    GamePhysicsCCSprite* mContainerBg2 = nullptr;
    GamePhysicsCCSprite* mBall2 = nullptr;
    engine::Sprite* mBallHalo2 = nullptr;
};
