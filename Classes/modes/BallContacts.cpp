// SPDX-License-Identifier: MIT
#include "modes/BallContacts.h"

#include <utility>

#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/MyContactListener.h"

GamePhysicsCCSprite* firstBallContact(const MyContactListener* contacts,
                                      const std::function<bool(engine::Node* other)>& counts) {
    if (!contacts) return nullptr;
    for (const MyContact& contact : contacts->getContacts()) {
        engine::Node* a = nodeForFixture(contact.fixtureA);
        engine::Node* b = nodeForFixture(contact.fixtureB);
        if (!a || !b) continue;
        if (a->getTag() != kTagBall) std::swap(a, b);
        if (a->getTag() != kTagBall || !counts(b)) continue;
        if (auto* ball = dynamic_cast<GamePhysicsCCSprite*>(a)) return ball;
    }
    return nullptr;
}
