// SPDX-License-Identifier: MIT
#pragma once
// A bare playfield that exposes the base's building blocks to the tests.
#include <gtest/gtest.h>

#include <memory>

#include "harness/ModeHarness.h"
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

// A test on the bare probe playfield in the minimal scene.
class ProbeTest : public ::testing::Test {
  protected:
    // A fresh harness with the probe started under mode `mode`'s catalogue record; null on failure.
    ProbeContainer* start(int mode = 0) {
        h = std::make_unique<harness::ModeHarness>(
            harness::Options{harness::RendererKind::Null, harness::Hosting::Minimal});
        return dynamic_cast<ProbeContainer*>(h->startMode(mode, ProbeContainer::create));
    }
    std::unique_ptr<harness::ModeHarness> h;
};

// The same, with the probe started before each test.
class StartedProbeTest : public ProbeTest {
  protected:
    void SetUp() override {
        field = start();
        ASSERT_NE(field, nullptr);
    }
    ProbeContainer* field = nullptr;
};
