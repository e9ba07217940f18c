// SPDX-License-Identifier: MIT
#pragma once
// A bare playfield that exposes the base's building blocks to the tests.
#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"

class ProbeContainer : public Container {
  public:
    static engine::Ptr<Container> create(const ModeRecord& record) {
        return makePlayfield<ProbeContainer>(record);
    }
    using Container::createBall;
    using Container::createContainerBg;
    using Container::destroyAllBricks;
    using Container::findBallContact;
    using Container::findContactWithTag;
    using Container::scrollPieces;

    // A still obstacle of the track picture `name` at `p`, with its body.
    GamePhysicsCCSprite* addPiece(const std::string& name, engine::Vec2 p,
                                  int tag = engine::Node::kInvalidTag) {
        auto s = GamePhysicsCCSprite::createWithType(p, name + ".png", name);
        if (!s) return nullptr;
        s->addBodyToWorld(mWorld);
        if (tag != engine::Node::kInvalidTag) s->setTag(tag);
        addChild(s);
        return s;
    }
};
