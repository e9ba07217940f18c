// SPDX-License-Identifier: MIT
#include "playfield/PhysicsField.h"

#include <utility>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/particles.h"
#include "playfield/MyContactListener.h"

using engine::Ptr;

// Runs a Box2D world and its contact collector as a pair: openWorld() makes both, and this deletes
// both. The world goes first because it still points at the collector. Stepping fills the
// collector's list, which the contact searches then read through the nodes behind the fixtures.
// Before openWorld(), stepping and destroying do nothing and a search finds null.
PhysicsField::~PhysicsField() {
    delete mWorld;
    mWorld = nullptr;
    delete mContactListener;
    mContactListener = nullptr;
}

void PhysicsField::openWorld() {
    if (mWorld) return;
    mWorld = new b2World(b2Vec2(0, 0));
    mWorld->SetAllowSleeping(false);
    mWorld->SetAutoClearForces(true);
    mContactListener = new MyContactListener();
    mWorld->SetContactListener(mContactListener);
}

void PhysicsField::stepWorld(float dt) {
    if (!mWorld) return;
    // Raised before Step() because contacts begin inside it: those of the first step carry 1, not
    // 0.
    mContactListener->beginStep();
    mWorld->Step(dt, 8, 8);
}

void PhysicsField::destroyAllBodies() {
    if (!mWorld) return;
    // Held first: destroying one sprite may free it, and its body leaves the list being walked.
    std::vector<Ptr<GamePhysicsCCSprite>> sprites;
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext())
        if (auto* sprite = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(body)))
            sprites.emplace_back(sprite);
    for (auto& sprite : sprites) sprite->destroyBrick();
}

engine::Node* PhysicsField::firstContactWithTag(const MyContactListener* contacts, int tag,
                                                const std::function<bool(engine::Node* other)>& counts,
                                                engine::Node** other) {
    if (!contacts) return nullptr;
    for (const MyContact& contact : contacts->getContacts()) {
        engine::Node* a = nodeForFixture(contact.fixtureA);
        engine::Node* b = nodeForFixture(contact.fixtureB);
        if (!a || !b) continue;
        // Box2D may report the pair either way round: for tag 1001, nodes tagged (1000, 1001) swap
        // to (1001, 1000). If both carry the tag nothing swaps, and `counts` sees only fixture B's
        // node.
        if (a->getTag() != tag) std::swap(a, b);
        if (a->getTag() != tag || (counts && !counts(b))) continue;
        // Written only on a match, so a null result leaves the caller's pointer as it was.
        if (other) *other = b;
        return a;
    }
    return nullptr;
}

engine::Node* PhysicsField::findContactWithTag(int tag, engine::Node** other) const {
    return firstContactWithTag(mContactListener, tag, {}, other);
}

void PhysicsField::crashBurst(engine::Node* parent, engine::Vec2 at, int z) {
    if (!parent) return;
    if (auto burst = engine::ParticleSystem::create("explodeEffect.plist")) {
        // The burst is drawn white for the game to tint; white on the white field would not show.
        const engine::Color3B c = getStyleTableColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE));
        // Bytes become fractions of one: 51 gives 0.2 and 255 gives 1.0.
        const engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        burst->setStartColor(colour);
        burst->setEndColor(colour);
        burst->setPosition(at);
        burst->setAutoRemoveOnFinish(true);
        parent->addChild(burst, z);
    }
    // Outside the block above, so the crash is heard even when the burst could not be created.
    AudioManager::playEffect("sound/crash.mp3");
}
