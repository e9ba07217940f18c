// SPDX-License-Identifier: MIT
// An offscreen renderer told not to keep its frames records them and fills a frame only when it is read:
// the picture and the counts are those of the frame filled as it was drawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "real_screens.h"

using namespace engine;

namespace {

// What one drawn frame leaves behind for comparison: its pixels and the renderer's two counts for
// it.
struct Frame {
    std::vector<uint8_t> pixels;
    uint64_t quads = 0;
    double screens = 0;
};

// The counts are taken after endFrame but before readPixels, so a renderer that records must have
// them right without having been asked for the picture yet.
Frame drawFrame(Renderer& r, const std::function<void(Renderer&)>& draw) {
    Frame f;
    r.beginFrame(Color4B(0, 0, 0, 255));
    draw(r);
    r.endFrame();
    f.quads = r.quadsDrawn();
    f.screens = r.screensFilled();
    int w = 0, h = 0;
    EXPECT_TRUE(r.readPixels(f.pixels, w, h));
    return f;
}

// Runs `draw` twice, once on a renderer that keeps its frames and once on one that records them,
// so `draw` has to give the same drawing on both calls.
void expectSameFrame(const std::function<void(Renderer&)>& draw) {
    auto kept = createSdlOffscreenRenderer(640, 1136);
    auto recorded = createSdlOffscreenRenderer(640, 1136);
    ASSERT_TRUE(kept && recorded);
    recorded->setKeepFrames(false);
    // A frame that nobody read comes first: its recording must not leak into the next one.
    recorded->beginFrame(Color4B(0, 0, 0, 255));
    // An opaque red square of 100 by 100 on black. Left over in the next frame, it would show in
    // the pixels where nothing covers it, or as one more quad in the count.
    const Vertex red[4] = {{{500, 900}, Color4B(255, 0, 0, 255)},
                           {{600, 900}, Color4B(255, 0, 0, 255)},
                           {{500, 1000}, Color4B(255, 0, 0, 255)},
                           {{600, 1000}, Color4B(255, 0, 0, 255)}};
    recorded->drawQuad(nullptr, red, BlendMode::Alpha);
    recorded->endFrame();
    const Frame a = drawFrame(*kept, draw);
    const Frame b = drawFrame(*recorded, draw);
    EXPECT_TRUE(a.pixels == b.pixels);
    EXPECT_EQ(a.quads, b.quads);
    EXPECT_DOUBLE_EQ(a.screens, b.screens);
    // Reading a second time must not fill the recording again over the finished picture:
    // half-transparent quads blended twice would change the colours.
    std::vector<uint8_t> again;
    int w = 0, h = 0;
    ASSERT_TRUE(recorded->readPixels(again, w, h));
    EXPECT_TRUE(again == b.pixels);
}

bool gFolded = false;  // the last frame drawn folded a dimming cover into what lies under it

// The draw callback returns nothing, so whether the cover was folded goes out through gFolded.
void visitScene(Renderer& r) {
    gFolded = real_screens::drawScene(r);
}

TEST(RecordedFrameTest, RealScreensReadAsIfFilledWhenDrawn) {
    for (const real_screens::Screen& c : real_screens::all()) {
        SCOPED_TRACE(c.name);
        // A harness for each screen opens a settings store of its own, so the guide flag stored
        // for one screen does not carry over to the first-run one.
        harness::ModeHarness h(harness::Options{harness::RendererKind::Null, harness::Hosting::Scene});
        ASSERT_TRUE(real_screens::show(h, c));
        expectSameFrame(visitScene);
        // expectSameFrame draws on the recording renderer last, so this is the fold as that
        // renderer did it.
        EXPECT_EQ(gFolded, c.covered);
    }
}

// Corner i takes its x from bit 0 and its y from bit 1: (x, y), (x + side, y), (x, y + side), then
// (x + side, y + side). The v coordinate runs the other way, 1 at the lower y and 0 at the higher.
std::vector<Vertex> square(float x, float y, float side, Color4B c) {
    std::vector<Vertex> q(4);
    const float xs[2] = {x, x + side}, ys[2] = {y, y + side};
    for (int i = 0; i < 4; ++i) q[i] = Vertex{{xs[i & 1], ys[i >> 1]}, c, float(i & 1), float(1 - (i >> 1))};
    return q;
}

// Steps in red and alpha make a shifted or wrongly blended texel show up. As i goes up in fours,
// alpha runs from 255 down to 59 and starts again every 50 texels; blue stays 0.
Ptr<Texture2D> patternTexture() {
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(i % 251);
        rgba[i + 1] = 90;
        rgba[i + 3] = uint8_t(255 - i % 200);
    }
    return Texture2D::createFromPixels(std::move(rgba), 64, 64);
}

TEST(RecordedFrameTest, ClipsClearsPartsAndLetGoPicturesAreFilledAsDrawn) {
    const std::pair<const char*, std::function<void(Renderer&)>> cases[] = {
        {"a clear, then clipped parts",
         [](Renderer& r) {
             Ptr<Texture2D> texture = patternTexture();
             r.drawQuad(texture.get(), square(40, 40, 300, Color4B(255, 255, 255, 200)).data(),
                        BlendMode::Alpha);
             // Opaque and larger than the 640 by 1136 frame, so it hides the textured quad before
             // it: this is the clear of the case's name.
             r.drawQuad(nullptr, square(0, 0, 2000, Color4B(10, 200, 30, 255)).data(), BlendMode::Alpha);
             r.pushClip(Rect(100, 100, 150, 500));
             r.drawQuadPart(texture.get(), square(60, 60, 400, Color4B(255, 128, 0, 255)).data(),
                            BlendMode::Additive, QuadPart{0.25f, 0.1f, 0.9f, 0.6f});
             r.pushClip(Rect(0, 0, 120, 120));  // nested, cut to the first
             // The two clips share just 100 to 120 in both directions, so a 20 by 20 corner is all
             // that this large square may touch.
             r.drawQuad(nullptr, square(0, 0, 640, Color4B(0, 0, 255, 128)).data(), BlendMode::Alpha);
             r.popClip();
             r.popClip();
         }},
        {"pictures let go before the frame is read, no clear",
         [](Renderer& r) {
             Ptr<Texture2D> texture = patternTexture();
             r.drawQuad(texture.get(), square(40, 40, 300, Color4B(255, 255, 255, 200)).data(),
                        BlendMode::Alpha);
             texture = nullptr;  // the recording keeps it
             // This texture is a temporary whose last reference here ends with the statement, well
             // before the frame is read.
             r.drawQuad(patternTexture().get(), square(200, 600, 128, Color4B(80, 255, 255, 255)).data(),
                        BlendMode::Alpha);
         }},
    };
    for (const auto& [name, draw] : cases) {
        SCOPED_TRACE(name);
        expectSameFrame(draw);
    }
}

}  // namespace
