// SPDX-License-Identifier: MIT
// Real screens of the game drawn quickly and drawn whole (every quad, through the general filler) give
// the same picture (to the bit but for rounding under a dimming cover), and the quick one never fills more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/renderer.h"
#include "real_screens.h"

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
    real_screens::drawScene(r);
    r.endFrame();
    shot.screens = r.screensFilled();
    int w = 0, h = 0;
    EXPECT_TRUE(r.readPixels(shot.pixels, w, h));
    r.setQuickDrawing(true);
    return shot;
}

TEST(ScreensTest, QuickDrawingKeepsEveryScreenAsItWas) {
    for (const real_screens::Screen& c : real_screens::all()) {
        SCOPED_TRACE(c.name);
        // Played without pixels (quicker); only the compared frames are drawn, into a picture of the frame.
        harness::ModeHarness h(harness::Options{harness::RendererKind::Null, harness::Hosting::Scene});
        ASSERT_TRUE(real_screens::show(h, c));
        auto picture = createSdlOffscreenRenderer(640, 1136);
        ASSERT_TRUE(picture);
        const Shot whole = drawRunningScene(*picture, false);
        const Shot quick = drawRunningScene(*picture, true);
        ASSERT_EQ(quick.pixels.size(), whole.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < quick.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(quick.pixels[i]) - int(whole.pixels[i])));
        // Under a cover the fold rounds twice where the cover rounds once: never more than 1 level apart.
        EXPECT_LE(worst, c.covered ? 1 : 0);
        EXPECT_LT(quick.screens, whole.screens);
    }
}

}  // namespace
