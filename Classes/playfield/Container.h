#pragma once
// Base of every mode's playfield: one Box2D world, its contact collector, the ball and frame references
// the colouring rule needs, and the common crash effect.
//
// Life cycle every mode follows (the scene drives it):
//   create()        -> init(): world, contact collector, touch or tilt input
//   initGame()      -> lay out the still playfield (the menu preview stops here)
//   onStartGame()   -> initGame(), schedule the update, report onResetGame / onVisibleTip, wait for input
//   update(dt)      -> move pieces, step the world, walk the contacts, report onUpdateHeight
//   showGameOver(s) -> crash effect here, then the mode reports onGameOver and pauses itself
//   onRestartGame() -> restartGame(): destroy every bodied sprite and lay out again
#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "playfield/GameContainerListener.h"

class GamePhysicsCCSprite;
class MyContactListener;

// Node tags the colouring rule and the contact walks understand.
enum ContainerTag {
    kTagContainerBg = 1000,  // a frame or background sprite with a body
    kTagBall = 1001,
    kTagKeepColor = 1011,  // a bodied sprite that keeps its own colour
};

class Container : public engine::Layer {
  public:
    ~Container() override;

    virtual GameContainerListener* getGameContainerListener() { return mListener; }
    virtual void setGameContainerListener(GameContainerListener* l) { mListener = l; }
    virtual void restartGame() {}
    virtual void onRestartGame() {}
    virtual void onStartGame() {}
    virtual void initGame() {}
    // Coloured explosion and crash sound at `sprite` (when given), and a 0.5 s shake of the scene layer.
    virtual void showGameOver(engine::Sprite* sprite);
    virtual engine::Ref* createRandomLine() { return nullptr; }

    bool init() override;
    void setGameColor(const engine::Color3B& colour);

    b2World* getWorld() const { return mWorld; }
    MyContactListener* getContactListener() const { return mContactListener; }
    GamePhysicsCCSprite* getBall() const { return mBall; }
    GamePhysicsCCSprite* getContainerBg() const { return mContainerBg; }
    engine::Node* getBatchNode() const { return mBatchNode.get(); }

  protected:
    Container() = default;

    // --- shared building blocks of the modes ----------------------------------------------------------
    // The spinning, haloed ball: frame getBallName(), `shapeName`, drawn `height` points high, static
    // body, tag 1001, z 101, halo hidden. Sets mBall and mBallHalo.
    GamePhysicsCCSprite* createBall(engine::Vec2 position, const std::string& shapeName, float height);
    // The frame "container_bg.png" with shape "container_bg" at (320,568), scale 2, tag 1000, z 100.
    GamePhysicsCCSprite* createContainerBg();
    // destroyBrick() on every sprite that owns a body of the world; forgets mBall and mContainerBg.
    void destroyAllBricks();
    // The contact rule: the first touching pair, in order, with a ball (tag 1001) on either side.
    // Returns that ball, or null.
    GamePhysicsCCSprite* findBallContact() const;
    // Newest entry of mLines as T (null when empty or of another type).
    template <class T>
    T* newestLine() const {
        return mLines.empty() ? nullptr : dynamic_cast<T*>(mLines.back().get());
    }
    bool isAnyAncestorHidden() const;
    // The countdown the timed modes open with: the tip shows "2", "1" and "GO!", one `interval` apart,
    // and `go` runs `goDelay` after "GO!". Starting it again (a retry) drops one still running. It is one
    // of the playfield's own callbacks, so it runs only while the playfield is not paused.
    void runCountdown(float interval, float goDelay, std::function<void()> go);
    void stopCountdown();

    GameContainerListener* mListener = nullptr;
    engine::Ptr<engine::Node> mBatchNode;  // a sprite batch node of "elements-dual.png" in mode 23 only
    b2World* mWorld = nullptr;
    MyContactListener* mContactListener = nullptr;
    GamePhysicsCCSprite* mBall = nullptr;
    engine::Sprite* mBallHalo = nullptr;
    GamePhysicsCCSprite* mContainerBg = nullptr;
    std::vector<engine::Ptr<engine::Ref>> mLines;
    std::vector<engine::Ptr<engine::Ref>> mLines2;
    GamePhysicsCCSprite* mContainerBg2 = nullptr;
    GamePhysicsCCSprite* mBall2 = nullptr;
    engine::Sprite* mBallHalo2 = nullptr;

  private:
    int mCountdownLeft = 0;
};
