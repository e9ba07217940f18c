// SPDX-License-Identifier: MIT
#include "base/StyleColors.h"

#include <algorithm>
#include <cmath>

#include "base/MyCCUserDefault.h"

namespace {

// Turns the stored style number and custom components into colours, and derives from a style
// colour one that stands out against its background. The calls for the current style read the
// settings store, take the table entry or the custom colour and, for the killer colour, hand it on
// to the contrast search. No colour is cached, so a changed setting shows at the next call.
constexpr engine::Color3B kStyleColors[kStyleCount] = {
    {0, 0, 0},       {186, 239, 209}, {253, 101, 114}, {243, 176, 167}, {235, 205, 177}, {215, 211, 182},
    {166, 239, 232}, {33, 203, 177},  {189, 33, 203},  {93, 33, 203},   {33, 121, 203},  {173, 203, 33},
};

uint8_t component(const char* key) {
    // The clamp must come before the cast, which would otherwise wrap a stored 300 to 44.
    return static_cast<uint8_t>(std::clamp(MyCCUserDefault::getIntForStringKey(key), 0, 255));
}

}  // namespace

engine::Color3B getStyleTableColor(int style) {
    if (style < 0 || style >= kStyleCount) style = 0;
    return kStyleColors[style];
}

engine::Color3B getCustomColor() {
    return {component(KEY_CURRENT_COLOR_R), component(KEY_CURRENT_COLOR_G), component(KEY_CURRENT_COLOR_B)};
}

engine::Color3B getStyleColor(int style) {
    return style == kCustomStyle ? getCustomColor() : getStyleTableColor(style);
}

engine::Color3B getCurrentStyleColor() {
    return getStyleColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE));
}

namespace {
double linear(uint8_t c) {
    const double v = c / 255.0;
    // The sRGB curve is straight near black and a power above it: 10 / 255 = 0.039 takes the first
    // branch, 11 / 255 = 0.043 the second.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double luminance(const engine::Color3B& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
}  // namespace

double contrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero for black: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color3B getKillerColor(const engine::Color3B& colour, const engine::Color3B& behind) {
    // On white this holds for a luminance up to 1.05 / 3 - 0.05 = 0.30.
    if (contrastRatio(colour, behind) >= kKillerContrast) return colour;
    // Toward black on a light field, toward white on a dark one, in whole steps of 1/256: the hue stays
    // and every machine finds the same colour.
    const int towards = luminance(behind) > 0.18 ? 0 : 255;
    for (int step = 1; step <= 256; ++step) {
        // The product is formed in int before the division: 243 moved toward 0 at step 128 gives
        // 243 - 121 = 122. Step 256 lands exactly on the target.
        const auto move = [&](uint8_t c) { return static_cast<uint8_t>(c + (towards - c) * step / 256); };
        const engine::Color3B moved(move(colour.r), move(colour.g), move(colour.b));
        // The first step that reaches the contrast wins, so the colour changes no more than
        // needed. Black on a field above 0.18 and white on one at or below it both exceed 4.5:1,
        // so a step that passes exists.
        if (contrastRatio(moved, behind) >= kKillerContrast) return moved;
    }
    return engine::Color3B(towards, towards, towards);
}

engine::Color3B getCurrentKillerColor() {
    return getKillerColor(getCurrentStyleColor());
}
