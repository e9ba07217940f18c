// SPDX-License-Identifier: MIT
// On a screen of another shape than the design's, every piece a mode moves where the ball can be is
// drawn: a 4:3 tablet's side margins are field like the rest, so a wall sliding in from the side or an
// obstacle coming in from the right shows the moment it is on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/GameOverDialog.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "harness/DrawnPieces.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Rect;
using engine::Vec2;
using harness::drawNow;
using harness::shown;
using harness::worldRect;

struct Screen {
    int w, h;
};

// Every bodied piece, and every picture or band in the style's colours (a drop, a spike, a tunnel's
// wall), that shows.
void collectPieces(engine::Node* node, std::vector<engine::Node*>& out) {
    const engine::Color3B style = getCurrentStyleColor(), killer = getCurrentKillerColor();
    for (const auto& child : node->getChildren()) {
        engine::Node* n = child.get();
        if (!shown(n)) continue;
        const bool tinted = (dynamic_cast<engine::Sprite*>(n) || dynamic_cast<engine::LayerColor*>(n)) &&
                            (n->getColor() == style || n->getColor() == killer);
        if (dynamic_cast<GamePhysicsCCSprite*>(n) || tinted) out.push_back(n);
        collectPieces(n, out);
    }
}

class Margins : public ::testing::TestWithParam<Screen> {};

// Every piece (balls, frames, obstacles, pieces in the style colour) the mode shows, sampled through a short
// play: the part of it in each margin and in the design, where it lies between the design's bottom and top,
// looks different with the piece than without it.
TEST_P(Margins, EveryMovingPieceIsDrawnWhereTheBallCanMeetIt) {
    const Screen screen = GetParam();
    harness::Options options;
    options.renderer = harness::RendererKind::Offscreen;
    options.hosting = harness::Hosting::Scene;
    options.frameWidth = screen.w;
    options.frameHeight = screen.h;
    harness::ModeHarness h(options);
    h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
    ASSERT_TRUE(h.launchScene());
    auto& d = engine::Director::getInstance();
    engine::Renderer* renderer = d.getRenderer();
    ASSERT_NE(renderer, nullptr);
    const Vec2 o = d.getVisibleOrigin();
    const engine::Size v = d.getVisibleSize();
    const float perPoint = screen.w / v.width;
    const float designLeft = o.x + (v.width - 640) / 2, designRight = designLeft + 640;
    std::ostringstream unseen;
    int checked = 0;
    for (int mode = 0; mode < kModeCount; ++mode) {
        const ModeRecord* record = findModeRecord(mode);
        const harness::ModePlay* play = harness::findModePlay(mode);
        if (!record || !record->create || !play) continue;
        d.setRenderer(nullptr);  // play undrawn; only the sampled frames are filled
        if (GameOverDialog::sIsShowing) GameOverDialog::hide();
        Container* field = h.startMode(mode);
        ASSERT_NE(field, nullptr) << record->title.en();
        play->startPlay(h);
        for (int sample = 0; sample < 3; ++sample) {
            for (int f = 0; f < 25; ++f) {
                play->keepAlive(h.container());
                h.step();
            }
            field = h.container();
            d.setRenderer(renderer);
            std::vector<engine::Node*> pieces;
            collectPieces(field, pieces);
            const std::vector<uint8_t> with = drawNow();
            for (engine::Node* s : pieces) s->setVisible(false);
            const std::vector<uint8_t> without = drawNow();
            for (engine::Node* s : pieces) s->setVisible(true);
            d.setRenderer(nullptr);
            for (engine::Node* s : pieces) {
                const Rect box = worldRect(s);
                const float bottom = std::max({box.getMinY(), 0.0f, o.y}),
                            top = std::min({box.getMaxY(), 1136.0f, o.y + v.height});
                if (top - bottom < 8) continue;
                const float cuts[] = {o.x, designLeft, designRight, o.x + v.width};
                for (int part = 0; part < 3; ++part) {
                    const float left = std::max(box.getMinX(), cuts[part]),
                                right = std::min(box.getMaxX(), cuts[part + 1]);
                    if (right - left < 12) continue;
                    ++checked;
                    bool differs = false;
                    const int x0 = int((left - o.x) * perPoint), x1 = int((right - o.x) * perPoint);
                    const int y0 = int((bottom - o.y) * perPoint), y1 = int((top - o.y) * perPoint);
                    for (int y = std::max(0, y0); y < std::min(screen.h, y1) && !differs; ++y) {
                        const size_t row = size_t(screen.h - 1 - y) * size_t(screen.w);
                        for (int x = std::max(0, x0); x < std::min(screen.w, x1) && !differs; ++x) {
                            const size_t i = (row + size_t(x)) * 4;
                            differs = with[i] != without[i] || with[i + 1] != without[i + 1] ||
                                      with[i + 2] != without[i + 2];
                        }
                    }
                    if (!differs) {
                        static const char* kPart[] = {"left margin", "design", "right margin"};
                        unseen << record->title.en() << ": tag " << s->getTag() << " at ("
                               << s->getPositionX() << "," << s->getPositionY() << ") in the " << kPart[part]
                               << "\n";
                    }
                }
            }
        }
    }
    d.setRenderer(renderer);
    EXPECT_GT(checked, 200) << "pieces were sampled";
    EXPECT_EQ(unseen.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, Margins, ::testing::Values(Screen{1536, 2048}, Screen{1080, 2340}),
                         [](const auto& param) {
                             return std::to_string(param.param.w) + "x" + std::to_string(param.param.h);
                         });

}  // namespace
