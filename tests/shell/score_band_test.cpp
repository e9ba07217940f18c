// SPDX-License-Identifier: MIT
// The score band over the top of the playfield keeps the score legible and lets a dark piece under it
// show (3:1 against the white field at least).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/layer.h"
#include "harness/ModeHarness.h"

namespace {

double luminance(const uint8_t* p) {
    auto lin = [](uint8_t c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ScoreBand, ADarkPieceUnderItShowsAndTheScoreStaysLegibleOverIt) {
    harness::ModeHarness h(harness::Options{harness::RendererKind::Offscreen, harness::Hosting::Scene});
    Container* field = h.startMode(5);
    ASSERT_NE(field, nullptr);
    // A black piece across the band's left half.
    auto piece = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 320, 130);
    ASSERT_NE(piece, nullptr);
    piece->setPosition(0, 1001);
    field->addChild(piece.get(), 50);
    h.step(2);

    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.renderer()->readPixels(rgba, w, ht));
    auto at = [&](int x, int y) { return &rgba[(size_t(ht - 1 - y) * size_t(w) + size_t(x)) * 4]; };
    const double white = luminance(at(480, 1100));  // the band over the white field
    const double underBand = luminance(at(100, 1100));
    EXPECT_GE(contrast(underBand, white), 3.0) << "the piece under the band";
    // The score "0" stands at (320,1066), half over the piece: its darkest pixel over the piece against
    // the band there.
    double darkest = 1;
    for (int y = 1030; y < 1100; ++y)
        for (int x = 290; x < 320; ++x) darkest = std::min(darkest, luminance(at(x, y)));
    EXPECT_GE(contrast(darkest, underBand), 3.0) << "the score over the piece";
}

}  // namespace
