// SPDX-License-Identifier: MIT
#pragma once
// The Box2D plumbing of anything that plays on bodies, kept once for the mode playfields and 2CARS's
// roads: a world without gravity that never sleeps, its contact collector, destroying every body, the
// scroll-and-cull walk, the first contact with a tag, and the crash burst.
#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "engine/node.h"
#include "playfield/GamePhysicsCCSprite.h"

class MyContactListener;

// Node tags the colouring rule and the contact walks understand.
enum ContainerTag {
    kTagContainerBg = 1000,  // a frame or background sprite with a body
    kTagBall = 1001,
    kTagKeepColor = 1011,  // a bodied sprite that keeps its own colour
};

class PhysicsField {
  public:
    PhysicsField(const PhysicsField&) = delete;
    PhysicsField& operator=(const PhysicsField&) = delete;

    b2World* getWorld() const { return mWorld; }
    MyContactListener* getContactListener() const { return mContactListener; }

    // The crash burst at `at` in `parent` (z `z`), in the current style's colour, with the crash sound.
    static void crashBurst(engine::Node* parent, engine::Vec2 at, int z = 0);

    // The first touching pair, in the order contacts began, with a node of `tag` on one side and, on the
    // other, a node that `counts` (any, when empty): the node of `tag` (the other in `other`), or null.
    static engine::Node* firstContactWithTag(const MyContactListener* contacts, int tag,
                                             const std::function<bool(engine::Node* other)>& counts = {},
                                             engine::Node** other = nullptr);

  protected:
    PhysicsField() = default;
    ~PhysicsField();  // the world takes every body with it; sprites freed later leave bodies alone

    // Makes the world and its contact collector; a second call keeps the first world.
    void openWorld();
    // One step of the world, marking the step the contacts that begin in it belong to.
    void stepWorld(float dt);
    // destroyBrick() on every sprite that owns a body of the world.
    void destroyAllBodies();
    // The first touching pair, in the order contacts began, with a node of `tag` on either side: that
    // node (and the other one in `other`), or null.
    engine::Node* findContactWithTag(int tag, engine::Node** other = nullptr) const;

    // Moves every bodied sprite down by `step` points unless `place(sprite)` says it placed that sprite
    // itself; a moved sprite that left the bottom joins `passed` (destroy those after the contact walk)
    // and is then shown to `moved(sprite)`. Walks the world's body list in order.
    template <class Place, class Moved>
    void scrollBodies(float step, std::vector<engine::Ptr<GamePhysicsCCSprite>>& passed, Place&& place,
                      Moved&& moved) {
        if (!mWorld) return;
        for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
            auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body));
            if (!sprite || place(sprite)) continue;
            sprite->setPositionAndRotationFromSprite(sprite->getPosition() - engine::Vec2(0, step),
                                                     sprite->getRotation());
            if (sprite->getPositionY() < -sprite->getContentSize().height) passed.emplace_back(sprite);
            moved(sprite);
        }
    }
    // The body of a piece that its own actions move (a frame, a car) follows the sprite.
    static void followSprite(GamePhysicsCCSprite* sprite) {
        sprite->setPositionAndRotationFromSprite(sprite->getPosition(), sprite->getRotation());
    }

    b2World* mWorld = nullptr;
    MyContactListener* mContactListener = nullptr;
};
