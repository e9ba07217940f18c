// SPDX-License-Identifier: MIT
#pragma once
// A headless running scene with the game's content, a fresh settings store and a host that records
// every call; touches go straight to the dispatcher, frames are stepped by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/HostBridge.h"
#include "engine/content_manifest.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/sprite_frame.h"
#include "engine/user_default.h"
#include "harness/RecordingHost.h"

namespace dialogs_test {

// Gives each dialog test a running scene without a renderer, an empty settings store and a
// recording host in place of the platform. Much of this is process-wide state, such as the
// director, file lookup, bridge, message handler and language, so SetUp sets it before the test
// and TearDown detaches what points into the fixture. Time moves only when frames are stepped, and
// touches skip any window layer and go to the dispatcher.
class DialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(OS_TEST_RESOURCES);
        // Drops paths left by an earlier test before the manifest's own are added; the sprite
        // sheets below are looked up through them.
        files.setSearchPaths({});
        engine::addManifestSearchPaths();
        for (const std::string& sheet : engine::contentManifest().sheets)
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist");

        // Process id and test name keep tests that run in parallel out of each other's stores.
        storeDir =
            fs::temp_directory_path() / ("os_dialogs_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same name may have left, so the store starts empty.
        fs::remove_all(storeDir);
        fs::create_directories(storeDir);
        engine::UserDefault::getInstance().open((storeDir / "settings.db").string());

        engine::setCurrentLanguage(engine::Language::English);
        host.answers["networkStatus"] = true;
        // The bridge gets a pointer to a member, so TearDown has to clear it before the fixture is
        // destroyed.
        setHostBridge(&host);
        engine::setMessageBoxHandler(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });

        auto& d = engine::Director::getInstance();
        d.reset();
        d.setRenderer(nullptr);
        d.setFrameSize(640, 1136);
        // Frame and design size match here, so one point is one pixel; with FixedHeight a wider
        // frame adds width only.
        d.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        d.startAnimation();
        scene = engine::Scene::create();
        d.runWithScene(scene.get());
        root = engine::Layer::create();
        scene->addChild(root.get());
        d.step(1.0f / 60);
    }

    void TearDown() override {
        // The fixture's references go before the director is reset, so it does not keep the old
        // scene alive.
        root = nullptr;
        scene = nullptr;
        engine::Director::getInstance().reset();
        setHostBridge(nullptr);
        engine::setMessageBoxHandler(nullptr);
        // The database is closed before its folder is deleted.
        engine::UserDefault::getInstance().close();
        std::filesystem::remove_all(storeDir);
        engine::setCurrentLanguage(engine::Language::English);
    }

    static void touch(engine::TouchPhase phase, engine::Vec2 p, int id = 0) {
        engine::Director::getInstance().getTouchDispatcher().dispatch(phase, {{id, p}});
    }
    static void tap(engine::Vec2 p) {
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
        // One step lets work that waits for the next frame take effect before the test checks it.
        frames(1);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(1.0f / 60);
    }
    static engine::Vec2 worldPos(const engine::Node* node) {
        // A node's position is in its parent's space, so the parent converts it; without a parent
        // it is already a world position.
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    std::filesystem::path storeDir;
    RecordingHost host;
    std::vector<std::string> messages;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Layer> root;
};

// A layer below the dialogs (like a playfield) that counts the touches it is offered.
class ProbeLayer : public engine::Layer {
  public:
    static engine::Ptr<ProbeLayer> create(int priority) {
        engine::Ptr<ProbeLayer> l(new ProbeLayer());
        l->init();
        l->setTouchMode(engine::TouchMode::OneByOne);
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        return l;
    }
    bool touchBegan(engine::Touch*) override {
        ++began;
        // Claims the touch.
        return true;
    }
    int began = 0;
};

}  // namespace dialogs_test
