// SPDX-License-Identifier: MIT
#include "modes/BallContacts.h"

#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "playfield/MyContactListener.h"

// Hands the contact walk to PhysicsField with the ball's tag, then casts the result, so a null
// find stays null.
GamePhysicsCCSprite* firstBallContact(const MyContactListener* contacts,
                                      const std::function<bool(engine::Node* other)>& counts) {
    return dynamic_cast<GamePhysicsCCSprite*>(PhysicsField::firstContactWithTag(contacts, kTagBall, counts));
}
