// SPDX-License-Identifier: MIT
#pragma once
// Collects the fixture pairs that touch right now, in the order their contacts began.
#include <box2d/box2d.h>

#include <vector>

struct MyContact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    unsigned step = 0;  // the world step in which the pair began to touch
    bool sameFixtures(const MyContact& o) const { return fixtureA == o.fixtureA && fixtureB == o.fixtureB; }
};

class MyContactListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // Read only: the collector alone adds and drops pairs, as the world reports them.
    const std::vector<MyContact>& getContacts() const { return mContacts; }
    // Called before each world step, so a pair knows the step it began in.
    void beginStep() { ++mStep; }
    unsigned currentStep() const { return mStep; }

  private:
    std::vector<MyContact> mContacts;
    unsigned mStep = 0;
};
