// SPDX-License-Identifier: MIT
// What ends a game must be seen on every style: each mode is drawn on each of the eleven styles and a
// light custom colour, and every piece it shows that is not the player's own stands out at least 3:1
// against what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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

using engine::Color3B;
using engine::Rect;
using engine::Vec2;
using harness::drawNow;
using harness::shown;
using harness::worldRect;

// Modes that still show a piece under 3:1 somewhere, each for the reason beside it; the test fails when one
// of them passes, so the table only shrinks.
const std::set<int> kModesStillFailing = {
    10,  // 2CARS: the squares keep their road's own colour (2.8:1 at the least)
    17,  // LEAP: a sliding ball over a line on the teal style (2.4:1)
    20,  // SPRING: the base the ball rests on keeps the style colour; it ends nothing
    21,  // WHEEL: the quarters keep their own colours (2.5:1 on mint)
    24,  // PLANES: the blue planes' bullets (2.3:1)
    29,  // DISCOLOR: the violet ball over a divider of the violet style (2.7:1)
    38,  // BALL VS BLOCK: the pale blocks keep their table colours; their numbers read 3:1
};

constexpr int kWidth = 320, kHeight = 568;  // the design's shape at half its pixels, for speed
constexpr engine::Color3B kCustom(250, 240, 200);
constexpr float kScoreBandBottom = 1001;
// Measured once a run, when the first obstacles and the later kinds have come in.
constexpr int kPlayFrames = 180, kSamples = 1;

// Modes whose style-tinted pictures without a body end nothing: 2CARS' lane lines, SMASH's lane bars,
// RADICAL's steering arrows, DISCOLOR's dividers, TUNNEL's floor and ceiling, SHOOT's gun platform. Their
// bodied pieces are measured as every mode's.
const std::set<int> kUnbodiedAreDecoration = {10, 14, 18, 29, 30, 34};

// The bodied pieces, and every picture or band that takes the style colour as it is (a drop, a spike, a
// tunnel's wall): what the player must tell from the field.
void collectPieces(engine::Node* node, const Color3B& style, std::vector<engine::Node*>& out) {
    for (const auto& child : node->getChildren()) {
        if (!shown(child.get())) continue;
        engine::Node* n = child.get();
        const bool tinted = (dynamic_cast<engine::Sprite*>(n) || dynamic_cast<engine::LayerColor*>(n)) &&
                            n->getColor() == style && style != Color3B(255, 255, 255);
        if (dynamic_cast<GamePhysicsCCSprite*>(n) || tinted) out.push_back(n);
        collectPieces(n, style, out);
    }
}

// The contrast a piece shows: the 4th best over the pixels it changes in its box, so a thin darker
// edge counts and a stray pixel of antialiasing does not. 0 when it changes none.
double pieceContrast(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without, const Rect& box) {
    constexpr float kPerPoint = float(kHeight) / 1136;
    std::vector<double> seen;
    const int x0 = std::max(0, int(box.getMinX() * kPerPoint)),
              x1 = std::min(kWidth, int(std::ceil(box.getMaxX() * kPerPoint)));
    const int y0 = std::max(0, int(box.getMinY() * kPerPoint)),
              y1 = std::min(kHeight, int(std::ceil(box.getMaxY() * kPerPoint)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
            const Color3B a(with[i], with[i + 1], with[i + 2]), b(without[i], without[i + 1], without[i + 2]);
            if (a != b) seen.push_back(contrastRatio(a, b));
        }
    if (seen.empty()) return 0;
    std::sort(seen.rbegin(), seen.rend());
    return seen[std::min<size_t>(3, seen.size() - 1)];
}

TEST(ModeContrast, EveryPieceThatEndsAGameStandsOutThreeToOneOnEveryStyle) {
    harness::Options options;
    options.renderer = harness::RendererKind::Offscreen;
    options.hosting = harness::Hosting::Scene;
    options.frameWidth = kWidth;
    options.frameHeight = kHeight;
    harness::ModeHarness h(options);
    h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
    h.storeInt(KEY_CURRENT_COLOR_R, kCustom.r);
    h.storeInt(KEY_CURRENT_COLOR_G, kCustom.g);
    h.storeInt(KEY_CURRENT_COLOR_B, kCustom.b);
    ASSERT_TRUE(h.launchScene());
    auto& d = engine::Director::getInstance();
    engine::Renderer* renderer = d.getRenderer();
    ASSERT_NE(renderer, nullptr);

    std::ostringstream faint;
    std::set<int> failing;
    int measured = 0;
    for (int mode = 0; mode < kModeCount; ++mode) {
        const ModeRecord* record = findModeRecord(mode);
        const harness::ModePlay* play = harness::findModePlay(mode);
        if (!record || !record->create || !play) continue;
        for (int style = 0; style < kStyleCount; ++style) {
            d.setRenderer(nullptr);  // play undrawn; only the measured frame is filled
            if (GameOverDialog::sIsShowing) GameOverDialog::hide();
            h.storeInt(KEY_CURRENT_STYLE, style);
            ASSERT_NE(h.startMode(mode), nullptr) << record->title.en();
            play->startPlay(h);
            for (int sample = 0; sample < kSamples; ++sample) {
                for (int f = 0; f < kPlayFrames; ++f) {
                    play->keepAlive(h.container());
                    h.step();
                }
                Container* field = h.container();
                std::vector<engine::Node*> pieces, killers;
                collectPieces(field, getCurrentStyleColor(), pieces);
                for (engine::Node* s : pieces) {
                    const auto& balls = field->getBalls();
                    if (s->getTag() == kTagBall || std::find(balls.begin(), balls.end(), s) != balls.end())
                        continue;
                    if (kUnbodiedAreDecoration.count(mode) && !dynamic_cast<GamePhysicsCCSprite*>(s))
                        continue;
                    const Rect box = worldRect(s);
                    if (box.getMaxX() < 0 || box.getMinX() > 640 || box.getMaxY() < 0 || box.getMinY() > 1136)
                        continue;
                    if (box.getMidY() > kScoreBandBottom) continue;  // mostly under the band: its own test's
                    killers.push_back(s);
                }
                d.setRenderer(renderer);
                const std::vector<uint8_t> with = drawNow();
                for (engine::Node* s : killers) s->setVisible(false);
                const std::vector<uint8_t> without = drawNow();
                for (engine::Node* s : killers) s->setVisible(true);
                for (engine::Node* s : killers) {
                    Rect box = worldRect(s);
                    // The score band veils the top of the field on purpose; what it keeps is its own test's.
                    box.size.height = std::min(box.getMaxY(), kScoreBandBottom) - box.getMinY();
                    if (box.size.height <= 0) continue;
                    const double contrast = pieceContrast(with, without, box);
                    if (contrast == 0) continue;  // wholly under another piece or a label
                    ++measured;
                    if (contrast >= kKillerContrast - 0.05) continue;
                    failing.insert(mode);
                    faint << record->title.en() << " style " << style << ": tag " << s->getTag() << " at ("
                          << s->getPositionX() << "," << s->getPositionY() << ") " << contrast << ":1\n";
                }
                d.setRenderer(nullptr);
            }
        }
    }
    d.setRenderer(renderer);
    EXPECT_GT(measured, 1000) << "pieces were measured";
    std::ostringstream unexpected, mended;
    for (int mode : failing)
        if (!kModesStillFailing.count(mode))
            unexpected << mode << " " << findModeRecord(mode)->title.en() << "; ";
    for (int mode : kModesStillFailing)
        if (!failing.count(mode)) mended << mode << " " << findModeRecord(mode)->title.en() << "; ";
    EXPECT_EQ(unexpected.str(), "") << faint.str();
    EXPECT_EQ(mended.str(), "") << "these modes pass now: take them out of kModesStillFailing";
}

}  // namespace
