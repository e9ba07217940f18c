// SPDX-License-Identifier: MIT
#include "lines/LineBase.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "playfield/Helpers.h"

using engine::Ptr;
using engine::Vec2;

// Holds what the segment kinds share: up to four pieces, the placing data and the repeating
// motions. A subclass calls begin first, then makePiece, then attach, which uses the stored point,
// world and parent. The height and position getters read mMain and give 0 while it is null.
float LineBase::getContentHeight() {
    return mMain ? mMain->getContentSize().height / 2 : 0;
}
float LineBase::getPostionY() {
    return mMain ? mMain->getPositionY() : 0;
}
float LineBase::getPositionX() {
    return mMain ? mMain->getPositionX() : 0;
}

void LineBase::setColor(const engine::Color3B& colour) {
    for (GamePhysicsCCSprite* s : {mMain.get(), mSecond.get(), mThird.get(), mFourth.get()})
        if (s) s->setColor(colour);
}

// The time is for one way, so a full cycle takes twice as long. The two moves cancel out and bring
// the node back to its start; a negative distance goes left first.
void LineBase::sway(engine::Node* node, float distance, float seconds) {
    auto there = engine::MoveBy::create(seconds, Vec2(distance, 0));
    auto back = engine::MoveBy::create(seconds, Vec2(-distance, 0));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(there, back)));
}

void LineBase::spin(engine::Node* node, float seconds, int direction) {
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, 360.0f * direction)));
}

void LineBase::spinRandom(engine::Node* node, float seconds) {
    spin(node, seconds, getRandomSign());
}

// A piece set to 45 degrees swings to -45 and back in 1.6 seconds.
void LineBase::rock(engine::Node* node) {
    auto down = engine::RotateBy::create(0.8f, -90);
    auto up = engine::RotateBy::create(0.8f, 90);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(down, up)));
}

Ptr<GamePhysicsCCSprite> LineBase::makePiece(const std::string& name) {
    auto piece = GamePhysicsCCSprite::createWithType(Vec2(0, 0), name + ".png", name);
    if (!piece) engine::logWarning("track segment: no picture \"" + name + ".png\"");
    return piece;
}

// Has to precede getContentHeight as well, since some subclasses read mType there.
void LineBase::begin(engine::Node* parent, ElementsType type, b2World* world, Vec2 point) {
    mParent = parent;
    mType = type;
    mWorld = world;
    mPoint = point;
}

void LineBase::attach(GamePhysicsCCSprite* piece, Vec2 offset, float rotation) {
    // Position and rotation are set before the body is added, so that it starts out from them.
    piece->setPosition(mPoint + offset);
    if (rotation != 0) piece->setRotation(rotation);
    piece->addBodyToWorld(mWorld);
    mParent->addChild(piece, 0);
}

void LineBase::destroyPieces() {
    for (auto* slot : {&mMain, &mSecond, &mThird, &mFourth}) {
        // Comes before reset, which drops the pointer. A second call finds empty slots and does
        // nothing.
        if (*slot) (*slot)->destroyBrick();
        slot->reset();
    }
}
