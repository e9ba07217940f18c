// SPDX-License-Identifier: MIT
#pragma once
// A small offscreen picture (one pixel per design point) and a running scene on a reset director.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace draw_test {

// Lets tests draw into a small picture in memory and then inspect it by design point. Drawing goes
// through frames or drawAlone, but only drawAlone also copies the result into pixels, so after
// frames a test must call grab before at, lit or litCount. One size serves as picture, frame and
// design resolution, which keeps points and pixels one to one.
constexpr int kSize = 64;
constexpr float kFrame = 1.0f / 60;

struct Pixel {
    int r, g, b, a;
};

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = engine::createSdlOffscreenRenderer(kSize, kSize);
        ASSERT_TRUE(renderer);
        auto& d = engine::Director::getInstance();
        d.reset();
        d.setFrameSize(kSize, kSize);
        d.setDesignResolutionSize(kSize, kSize, engine::ResolutionPolicy::FixedHeight);
        d.startAnimation();
        d.setRenderer(renderer.get());
        engine::setCurrentClock(&clock);
        scene = engine::Scene::create();
        d.runWithScene(scene);
        // The sink captures this fixture, so TearDown has to remove it. Installed last among the
        // engine settings, it does not record messages from the setup above.
        engine::setLogSink([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info) logs.push_back(m);
        });
        // FileUtils is shared by all tests in the process, so its settings are saved here and put
        // back in TearDown.
        oldRoot = engine::FileUtils::getInstance().getResourceRoot();
        oldPaths = engine::FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        auto& d = engine::Director::getInstance();
        // The director is reset and lets go of the renderer before the fixture's members, which
        // own the renderer and clock, are destroyed.
        d.reset();
        d.setRenderer(nullptr);
        scene = nullptr;
        engine::setCurrentClock(nullptr);
        engine::FileUtils::getInstance().setResourceRoot(oldRoot);
        engine::FileUtils::getInstance().setSearchPaths(oldPaths);
        // Removes symbolic links themselves, not the files they point to.
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
    }

    // Runs n director frames (input, scheduler, drawing into the offscreen picture).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Clock and step advance by the same amount, so code reading either sees the same time
            // pass.
            clock.advanceSeconds(kFrame);
            engine::Director::getInstance().step(kFrame);
        }
    }

    // Draws one node alone on black, outside any scene.
    void drawAlone(engine::Node* node) {
        renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        node->visit(*renderer, engine::AffineTransform::identity(), 1.0f);
        renderer->endFrame();
        grab();
    }

    void grab() {
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(pixels, w, h));
        // The index arithmetic in at() relies on exactly this size.
        ASSERT_EQ(w, kSize);
        ASSERT_EQ(h, kSize);
    }

    // Design point (x, y), y up.
    Pixel at(int x, int y) const {
        // Rows are stored top down while y grows upwards, so y = 0 reads row 63 and at(0, 0)
        // starts at byte 63 * 64 * 4 = 16128. Nothing checks the range: x and y must be 0 to 63.
        size_t i = (size_t(kSize - 1 - y) * kSize + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    bool lit(int x, int y) const {
        Pixel p = at(x, y);
        // Alpha is ignored. A grey of (20, 20, 20) sums to 60 and still counts as dark.
        return p.r + p.g + p.b > 60;
    }
    int litCount() const {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += lit(x, y);
        return n;
    }

    // Left half red, right half blue: shows where the picture's sides went.
    static engine::Ptr<engine::Texture2D> redBlue(int w, int h) {
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                // With an odd width the extra column is blue: 5 gives 2 red and 3 blue.
                bool left = x < w / 2;
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
                p[3] = 255;
            }
        return engine::Texture2D::createFromPixels(std::move(px), w, h);
    }
    static engine::Ptr<engine::Texture2D> white(int w, int h) {
        return engine::Texture2D::createFromPixels(std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 255), w,
                                                   h);
    }

    // A fresh content root for files a test writes.
    std::string makeRoot() {
        if (tempDir.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "engine_draw_XXXXXX").string();
            std::vector<char> buf(tmpl.begin(), tmpl.end());
            // mkdtemp overwrites the X characters in place, so it needs a writable,
            // null-terminated copy.
            buf.push_back('\0');
            EXPECT_NE(mkdtemp(buf.data()), nullptr);
            tempDir = buf.data();
        }
        engine::FileUtils::getInstance().setResourceRoot(tempDir);
        engine::FileUtils::getInstance().setSearchPaths({});
        return tempDir;
    }
    void writeFile(const std::string& rel, const std::string& text) {
        // Needs makeRoot first: with an empty tempDir the path would be relative to the working
        // directory.
        std::filesystem::path p = std::filesystem::path(tempDir) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // the caller goes on.
        std::ofstream(p) << text;
    }

    // Owned here; the director only receives the raw pointer.
    std::unique_ptr<engine::Renderer> renderer;
    engine::VirtualClock clock;
    engine::Ptr<engine::Scene> scene;
    std::vector<uint8_t> pixels;
    std::vector<std::string> logs;
    std::string tempDir, oldRoot;
    std::vector<std::string> oldPaths;
};

}  // namespace draw_test
