// SPDX-License-Identifier: MIT
#pragma once
// A running scene driven frame by frame, with touches sent straight to the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace controls_test {

// Gives a test a fresh director with a running scene, and collects the log messages above Info
// level in logs. Frame and design size are equal, so touch coordinates are also design points.
// Tests add nodes to scene, send input with touch() and let time pass with frames(), in steps of
// 1/60 second. RecordingLayer sits at a chosen priority to show which touches got past the control
// under test. A derived SetUp has to call this one first, and a derived TearDown has to call this
// one too.
class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& d = engine::Director::getInstance();
        d.reset();
        d.setRenderer(nullptr);
        d.setFrameSize(640, 1136);
        d.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        d.startAnimation();
        scene = engine::Scene::create();
        d.runWithScene(scene.get());
        d.step(1.0f / 60);
        engine::setLogSink([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info) logs.push_back(m);
        });
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to go before the fixture is destroyed.
        engine::setLogSink(nullptr);
        scene = nullptr;
        engine::Director::getInstance().reset();
    }

    static void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
        engine::Director::getInstance().getTouchDispatcher().dispatch(phase, {{id, engine::Vec2(x, y)}});
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(1.0f / 60);
    }
    static engine::Ptr<engine::Texture2D> solidTexture(int w, int h) {
        // Four bytes a pixel, all 255, make opaque white: an 8 x 8 texture takes 256 bytes. The
        // casts do the multiplication in size_t rather than int.
        return engine::Texture2D::createFromPixels(std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 255), w,
                                                   h);
    }

    engine::Ptr<engine::Scene> scene;
    std::vector<std::string> logs;
};

// A layer that records every touch it is offered and claims them all when asked to.
class RecordingLayer : public engine::Layer {
  public:
    static engine::Ptr<RecordingLayer> create(int priority, bool claim) {
        engine::Ptr<RecordingLayer> l(new RecordingLayer());
        l->init();
        l->mClaim = claim;
        l->setTouchMode(engine::TouchMode::OneByOne);
        l->setTouchPriority(priority);
        l->setSwallowsTouches(true);
        l->setTouchEnabled(true);
        return l;
    }
    bool touchBegan(engine::Touch*) override {
        ++began;
        return mClaim;
    }
    void touchEnded(engine::Touch*) override { ++ended; }
    int began = 0, ended = 0;

  private:
    bool mClaim = false;
};

}  // namespace controls_test
