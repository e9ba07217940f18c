// SPDX-License-Identifier: MIT
#include "playfield/MyContactListener.h"

#include <algorithm>

// Keeps mContacts to the pairs touching now: a begin appends the pair with the current step, an
// end erases its first match and keeps the others' order.
void MyContactListener::BeginContact(b2Contact* contact) {
    mContacts.push_back({contact->GetFixtureA(), contact->GetFixtureB(), mStep});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact record{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find_if(mContacts.begin(), mContacts.end(),
                           [&](const MyContact& c) { return c.sameFixtures(record); });
    if (it != mContacts.end()) mContacts.erase(it);
}
