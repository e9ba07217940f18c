// SPDX-License-Identifier: MIT
#pragma once
// A sprite that carries a Box2D body. The sprite is the truth: modes move the sprite and copy its
// transform into the body, 128 design points to the metre.
#include <box2d/box2d.h>

#include <string>

#include "engine/sprite.h"

constexpr float PTM_RATIO = 128.0f;

// Box2D 2.4 keeps user data as an integer; these give back the plain-pointer view the game is written in.
inline void* GetBodyUserData(const b2Body* body) {
    return body ? reinterpret_cast<void*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}
inline void SetBodyUserData(b2Body* body, void* data) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(data);
}
// The node behind a body or fixture (every body the game makes carries its sprite as engine::Node*).
inline engine::Node* nodeForBody(const b2Body* body) {
    return static_cast<engine::Node*>(GetBodyUserData(body));
}
inline engine::Node* nodeForFixture(const b2Fixture* fixture) {
    return fixture ? nodeForBody(fixture->GetBody()) : nullptr;
}

class GamePhysicsCCSprite : public engine::Sprite {
  public:
    // From a sprite frame / an image file; no body yet. Null when the picture does not exist.
    static engine::Ptr<GamePhysicsCCSprite> createWithType(engine::Vec2 position,
                                                           const std::string& frameName,
                                                           const std::string& shapeName);
    static engine::Ptr<GamePhysicsCCSprite> createWithName(engine::Vec2 position, const std::string& fileName,
                                                           const std::string& shapeName);

    virtual bool initWithType(engine::Vec2 position, const std::string& frameName,
                              const std::string& shapeName);
    virtual bool initWithName(engine::Vec2 position, const std::string& fileName,
                              const std::string& shapeName);
    virtual engine::Vec2 getPositionFromPhysics();
    virtual void setPositionFromSprite(engine::Vec2 position);
    virtual float getRotationFromPhysics();
    virtual void setPositionAndRotationFromSprite(engine::Vec2 position, float rotation);
    virtual void setRotationFromSprite(float rotation);
    // A static body with the fixtures of the shape cache; the sprite takes the shape's anchor point.
    virtual void addBodyToWorld(b2World* world);
    // A static body with one box the size of the bounding box, category 2, mask 1.
    virtual void addBodyBoxToWorld(b2World* world);

    void updatePosFromPhysics();
    engine::Rect getRect() const;
    // `point` in world (touch) coordinates; honours the transforms of the sprite and its parents.
    bool containsPoint(engine::Vec2 point) const;
    // Destroys the body, then removes the sprite from its parent (which may free it: do not use it after).
    void destroyBrick();

    b2Body* getBody() const { return mBody; }
    const std::string& getShapeName() const { return mShapeName; }
    const std::string& getFrameName() const { return mFrameName; }

    // Never touches the body: the world may already be gone when the playfield's children are freed.
    ~GamePhysicsCCSprite() override = default;

    b2Body* mBody = nullptr;
    b2World* mWorldRef = nullptr;
    int mKind = -1;
    std::string mShapeName;
    std::string mFrameName;
    float mSpeed = 0;
    int mDirection = 0;
    int mColumn = 0;
    int mRow = 0;

  protected:
    GamePhysicsCCSprite() = default;
    b2Body* createStaticBody(b2World* world);
};
