// SPDX-License-Identifier: MIT
#include "playfield/GamePhysicsCCSprite.h"

#include <numbers>

#include "engine/shape_cache.h"

using engine::Ptr;
using engine::Vec2;

namespace {
// Pairs a picture with at most one static Box2D body and converts between their units: points to
// metres, and degrees to radians with the sign flipped. Creation only loads the picture and stores
// the shape name; a body comes later, from one of the two add calls. After that the FromSprite
// setters write one transform to both body and node, while the FromPhysics calls read the body
// back. destroyBrick() ends the pairing and has to run while the world still exists.
constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180.0f;
b2Vec2 toMetres(Vec2 p) {
    return {p.x / PTM_RATIO, p.y / PTM_RATIO};
}
}  // namespace

Ptr<GamePhysicsCCSprite> GamePhysicsCCSprite::createWithType(Vec2 position, const std::string& frameName,
                                                             const std::string& shapeName) {
    Ptr<GamePhysicsCCSprite> sprite(new GamePhysicsCCSprite());
    if (!sprite->initWithType(position, frameName, shapeName)) return nullptr;
    return sprite;
}

Ptr<GamePhysicsCCSprite> GamePhysicsCCSprite::createWithName(Vec2 position, const std::string& fileName,
                                                             const std::string& shapeName) {
    Ptr<GamePhysicsCCSprite> sprite(new GamePhysicsCCSprite());
    if (!sprite->initWithName(position, fileName, shapeName)) return nullptr;
    return sprite;
}

bool GamePhysicsCCSprite::initWithType(Vec2 position, const std::string& frameName,
                                       const std::string& shapeName) {
    if (!initWithSpriteFrameName(frameName)) return false;
    mFrameName = frameName;
    mShapeName = shapeName;
    setPosition(position);
    return true;
}

bool GamePhysicsCCSprite::initWithName(Vec2 position, const std::string& fileName,
                                       const std::string& shapeName) {
    if (!initWithFile(fileName)) return false;
    mFrameName = fileName;
    mShapeName = shapeName;
    setPosition(position);
    return true;
}

b2Body* GamePhysicsCCSprite::createStaticBody(b2World* world) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(getPosition());
    // The two sides turn in opposite directions: a sprite rotation of 90 becomes an angle of about
    // -1.571.
    def.angle = -getRotation() * kRadPerDeg;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 1;
    // The cast to Node* comes first because nodeForBody() turns the integer back into exactly that
    // type; storing another pointer type could yield a wrong address.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<engine::Node*>(this));
    mWorldRef = world;
    mBody = world->CreateBody(&def);
    setUserData(mBody);
    return mBody;
}

void GamePhysicsCCSprite::addBodyToWorld(b2World* world) {
    // A sprite tracks a single body, so a second call does nothing; another body would leave the
    // first one unreachable from here.
    if (!world || mBody) return;
    createStaticBody(world);
    auto& shapes = engine::ShapeCache::getInstance();
    shapes.addFixturesToBody(mBody, mShapeName);
    setAnchorPoint(shapes.anchorPointForShape(mShapeName));
}

void GamePhysicsCCSprite::addBodyBoxToWorld(b2World* world) {
    if (!world || mBody) return;
    createStaticBody(world);
    const engine::Rect box = getBoundingBox();
    b2PolygonShape shape;
    // SetAsBox() takes half extents: a box 256 points wide gives 256 / 128 / 2 = 1, a body 2
    // metres wide.
    shape.SetAsBox(box.size.width / PTM_RATIO / 2, box.size.height / PTM_RATIO / 2);
    shape.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    mBody->CreateFixture(&fixture);
    for (b2Fixture* f = mBody->GetFixtureList(); f; f = f->GetNext()) {
        // Box2D needs both masks to agree, so these boxes meet only fixtures of category 1 whose
        // own mask accepts 2, and never each other.
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = 0x0002;
        filter.maskBits = 0x0001;
        f->SetFilterData(filter);
    }
}

void GamePhysicsCCSprite::setPositionFromSprite(Vec2 position) {
    // SetTransform() replaces position and angle together, so the current angle is passed back in
    // to keep it.
    if (mBody) mBody->SetTransform(toMetres(position), mBody->GetAngle());
    setPosition(position);
}

void GamePhysicsCCSprite::setRotationFromSprite(float rotation) {
    if (mBody) mBody->SetTransform(mBody->GetPosition(), -rotation * kRadPerDeg);
    setRotation(rotation);
}

void GamePhysicsCCSprite::setPositionAndRotationFromSprite(Vec2 position, float rotation) {
    if (mBody) mBody->SetTransform(toMetres(position), -rotation * kRadPerDeg);
    setPosition(position);
    setRotation(rotation);
}

void GamePhysicsCCSprite::updatePosFromPhysics() {
    if (!mBody) return;
    const b2Vec2 p = mBody->GetPosition();
    setPosition({p.x * PTM_RATIO, p.y * PTM_RATIO});
}

Vec2 GamePhysicsCCSprite::getPositionFromPhysics() {
    // Reading the position also moves the sprite onto its body; the rotation getter below leaves
    // the sprite as it is.
    updatePosFromPhysics();
    return getPosition();
}

float GamePhysicsCCSprite::getRotationFromPhysics() {
    if (!mBody) return getRotation();
    return -mBody->GetAngle() * 57.29578f;
}

engine::Rect GamePhysicsCCSprite::getRect() const {
    return {0, 0, getContentSize().width, getContentSize().height};
}

bool GamePhysicsCCSprite::containsPoint(Vec2 point) const {
    return getRect().containsPoint(convertToNodeSpace(point));
}

void GamePhysicsCCSprite::destroyBrick() {
    // Must not run inside a world step, when Box2D is locked. Destroying the body also ends its
    // contacts, which reaches the world's contact listener.
    if (mBody && mWorldRef) mWorldRef->DestroyBody(mBody);
    mBody = nullptr;
    setUserData(nullptr);
    Ptr<GamePhysicsCCSprite> keep(this);  // removal may drop the last reference
    removeFromParent(true);
}
