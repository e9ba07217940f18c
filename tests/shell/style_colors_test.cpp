// SPDX-License-Identifier: MIT
// The colour a piece that ends the game takes: the style colour where it stands out 3:1 on the field,
// the same hue darkened just enough where it does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/StyleColors.h"

namespace {

using engine::Color3B;

const Color3B kWhite(255, 255, 255), kBlack(0, 0, 0);

TEST(StyleColors, ContrastRunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Color3B(186, 239, 209), Color3B(186, 239, 209)), 1.0);
    EXPECT_NEAR(contrastRatio(Color3B(118, 118, 118), kWhite), 4.54, 0.01);  // the usual mid grey
}

// Every style and a light custom colour: at least 3:1 on white, unchanged where the style already
// stands out, otherwise darkened toward black along its own hue and by no more than it needs.
TEST(StyleColors, EveryStylesKillerColourStandsOutOnWhiteInItsOwnHue) {
    std::vector<Color3B> colours;
    for (int style = 0; style < kCustomStyle; ++style) colours.push_back(getStyleTableColor(style));
    colours.push_back(Color3B(250, 240, 200));  // a light custom colour
    colours.push_back(kWhite);
    for (const Color3B& c : colours) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        const Color3B k = getKillerColor(c);
        EXPECT_GE(contrastRatio(k, kWhite), kKillerContrast);
        if (contrastRatio(c, kWhite) >= kKillerContrast) {
            EXPECT_EQ(k, c) << "a style that stands out is kept exactly";
            continue;
        }
        EXPECT_LT(contrastRatio(k, kWhite), kKillerContrast + 0.1) << "darkened no more than needed";
        EXPECT_LE(k.r, c.r);
        EXPECT_LE(k.g, c.g);
        EXPECT_LE(k.b, c.b);
        // Toward black, the components keep their proportions (within the rounding of whole steps).
        const int top = std::max({c.r, c.g, c.b});
        if (top == 0) continue;
        const double scale = double(std::max({k.r, k.g, k.b})) / top;
        EXPECT_NEAR(k.r, c.r * scale, 2.0);
        EXPECT_NEAR(k.g, c.g * scale, 2.0);
        EXPECT_NEAR(k.b, c.b * scale, 2.0);
    }
}

// The dark styles, black first (the one a newcomer starts with), are left exactly as they are.
TEST(StyleColors, TheDarkStylesKeepTheirColour) {
    for (int style : {0, 8, 9, 10}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(getKillerColor(getStyleTableColor(style)), getStyleTableColor(style));
    }
}

// On a dark field the same rule lightens instead.
TEST(StyleColors, OnADarkFieldTheKillerColourIsLightened) {
    const Color3B k = getKillerColor(Color3B(93, 33, 203), kBlack);
    EXPECT_GE(contrastRatio(k, kBlack), kKillerContrast);
    EXPECT_GE(k.r, 93);
    EXPECT_GE(k.b, 203);
    const Color3B grey = getKillerColor(kBlack, kBlack);
    EXPECT_GE(contrastRatio(grey, kBlack), kKillerContrast);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b) << "black lightens to a grey";
}

}  // namespace
