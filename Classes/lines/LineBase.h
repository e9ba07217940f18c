// SPDX-License-Identifier: MIT
#pragma once
// One track segment: one to four bodied sprites built by kind at an anchor point P. The segment only
// remembers its sprites; the playfield owns, scrolls and removes them.
#include <box2d/box2d.h>

#include <string>

#include "engine/node.h"
#include "lines/ElementsType.h"
#include "playfield/GamePhysicsCCSprite.h"

class LineBase : public engine::Ref {
  public:
    virtual bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) = 0;
    // Extent above the position, in points: the next segment is stacked from position + extent.
    virtual float getContentHeight();
    virtual float getPostionY();
    virtual float getPositionX();
    void setColor(const engine::Color3B& colour);

    ElementsType getType() const { return mType; }
    engine::Vec2 getAnchor() const { return mPoint; }  // the point the segment was built at
    GamePhysicsCCSprite* getMain() const { return mMain.get(); }
    GamePhysicsCCSprite* getSecond() const { return mSecond.get(); }
    GamePhysicsCCSprite* getThird() const { return mThird.get(); }
    GamePhysicsCCSprite* getFourth() const { return mFourth.get(); }

    // Movements every segment uses; all repeat forever.
    static void sway(engine::Node* node, float distance, float seconds);
    static void spin(engine::Node* node, float seconds, int direction);  // direction +1 clockwise, -1 counter
    static void spinRandom(engine::Node* node, float seconds);
    static void rock(engine::Node* node);

  protected:
    LineBase() = default;

    // The bodied sprite named N: frame "N.png", shape "N". Null when the frame is missing.
    static engine::Ptr<GamePhysicsCCSprite> makePiece(const std::string& name);
    // Puts `piece` at P + offset, turns it (when `rotation` is not 0), gives it its body and adds it to the
    // playfield at z 0.
    void attach(GamePhysicsCCSprite* piece, engine::Vec2 offset, float rotation = 0);
    // Undoes a partial build.
    void destroyPieces();

    template <class T>
    static engine::Ptr<T> build(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
        if (!world || !parent) return nullptr;
        engine::Ptr<T> line(new T());
        if (!line->initLine(parent, type, world, point)) {
            line->destroyPieces();
            return nullptr;
        }
        return line;
    }

    // Common start of every initLine.
    void begin(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point);

    ElementsType mType = -1;
    engine::Node* mParent = nullptr;
    b2World* mWorld = nullptr;
    engine::Vec2 mPoint;
    // Held, so a segment whose sprites were already removed still answers safely.
    engine::Ptr<GamePhysicsCCSprite> mMain, mSecond, mThird, mFourth;
};
