// SPDX-License-Identifier: MIT
#include "playfield/MyContactListener.h"

#include <algorithm>

// Appends a fixture pair when its contact begins and erases the first equal record when it ends,
// ignoring an end with no record.
void MyContactListener::BeginContact(b2Contact* contact) {
    mContacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact record{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find(mContacts.begin(), mContacts.end(), record);
    if (it != mContacts.end()) mContacts.erase(it);
}
