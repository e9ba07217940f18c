// SPDX-License-Identifier: MIT
// Real screens of the game drawn quickly and drawn whole (every quad, through the general filler) give
// the very same picture, and the quick one never fills more.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"

using namespace engine;

namespace {

struct Shot {
    std::vector<uint8_t> pixels;
    double screens = 0;
};

Shot drawRunningScene(Renderer& r, bool quick) {
    Shot shot;
    r.setQuickDrawing(quick);
    r.beginFrame(Color4B(0, 0, 0, 255));
    Director::getInstance().getRunningScene()->visit(r, AffineTransform::identity(), 1);
    r.endFrame();
    shot.screens = r.screensFilled();
    int w = 0, h = 0;
    EXPECT_TRUE(r.readPixels(shot.pixels, w, h));
    r.setQuickDrawing(true);
    return shot;
}

// Into a mode's play for a couple of seconds, from the menu.
bool play(harness::ModeHarness& h, int modeIndex) {
    const harness::ModePlay* row = harness::findModePlay(modeIndex);
    if (!row || !h.startMode(modeIndex)) return false;
    row->startPlay(h);
    h.runSeconds(2);
    return true;
}

struct ScreenCase {
    const char* name;
    bool firstRun;
    std::function<bool(harness::ModeHarness&)> reach;
};

TEST(ScreensTest, QuickDrawingKeepsEveryScreenAsItWas) {
    const ScreenCase cases[] = {
        {"menu", false, [](harness::ModeHarness&) { return true; }},
        {"first-run guide", true, [](harness::ModeHarness&) { return true; }},
        {"game over", false,
         [](harness::ModeHarness& h) {
             if (!h.startMode(0)) return false;
             h.step(30);
             h.container()->showGameOver(nullptr);
             h.runSeconds(1.5f);
             return true;
         }},
        {"FOLLOW in play", false, [](harness::ModeHarness& h) { return play(h, 0); }},
        {"GRAVITY in play", false, [](harness::ModeHarness& h) { return play(h, 1); }},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Played without pixels (quicker); only the compared frames are drawn, into a picture of the frame.
        harness::ModeHarness h(harness::Options{harness::RendererKind::Null, harness::Hosting::Scene});
        if (!c.firstRun) h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        ASSERT_TRUE(h.launchScene());
        h.step(60);
        ASSERT_TRUE(c.reach(h));
        auto picture = createSdlOffscreenRenderer(640, 1136);
        ASSERT_TRUE(picture);
        const Shot whole = drawRunningScene(*picture, false);
        const Shot quick = drawRunningScene(*picture, true);
        EXPECT_TRUE(quick.pixels == whole.pixels);
        EXPECT_LT(quick.screens, whole.screens);
    }
}

}  // namespace
