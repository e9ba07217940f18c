// SPDX-License-Identifier: MIT
#pragma once
// A running scene on a freshly reset director, driven frame by frame.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layer.h"

namespace engine_test {

constexpr float kFrame = 1.0f / 60;

class StageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& d = engine::Director::getInstance();
        d.reset();
        d.setFrameSize(640, 1136);
        d.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        scene = engine::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        scene = nullptr;
    }
    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(dt);
    }
    // A plain node added to the running scene.
    engine::Node* addNode(engine::Node* parent = nullptr) {
        auto n = engine::Node::create();
        (parent ? parent : scene.get())->addChild(n);
        return n.get();
    }

    engine::Ptr<engine::Scene> scene;
};

}  // namespace engine_test
