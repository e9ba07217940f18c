// SPDX-License-Identifier: MIT
// Real screens of the game drawn quickly and drawn whole (every quad, through the general filler) give
// the same picture (to the bit but for rounding under a dimming cover), and the quick one never fills more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
    Node* scene = Director::getInstance().getRunningScene();
    scene->planVeil(r);
    scene->visit(r, AffineTransform::identity(), 1);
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
    int tolerance;  // levels a channel may differ by: only under a dimming cover, which is folded in
    bool firstRun;
    std::function<bool(harness::ModeHarness&)> reach;
};

TEST(ScreensTest, QuickDrawingKeepsEveryScreenAsItWas) {
    // Under a cover the fold rounds twice where the cover rounds once: never more than 1 level apart.
    const ScreenCase cases[] = {
        {"menu", 0, false, [](harness::ModeHarness&) { return true; }},
        {"first-run guide", 1, true, [](harness::ModeHarness&) { return true; }},
        {"game over", 1, false,
         [](harness::ModeHarness& h) {
             if (!h.startMode(0)) return false;
             h.step(30);
             h.container()->showGameOver(nullptr);
             h.runSeconds(1.5f);
             return true;
         }},
        {"FOLLOW in play", 0, false, [](harness::ModeHarness& h) { return play(h, 0); }},
        {"GRAVITY in play", 0, false, [](harness::ModeHarness& h) { return play(h, 1); }},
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
        ASSERT_EQ(quick.pixels.size(), whole.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < quick.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(quick.pixels[i]) - int(whole.pixels[i])));
        EXPECT_LE(worst, c.tolerance);
        EXPECT_LT(quick.screens, whole.screens);
    }
}

}  // namespace
