// SPDX-License-Identifier: MIT
#include "base/StyleColors.h"

#include <algorithm>

#include "base/MyCCUserDefault.h"

namespace {

// Turns a style number into a colour, from a fixed table or from three stored components.
// getCurrentStyleColor reads the stored style and passes it to getStyleColor, which picks the
// source.
constexpr engine::Color3B kStyleColors[kStyleCount] = {
    {0, 0, 0},       {186, 239, 209}, {253, 101, 114}, {243, 176, 167}, {235, 205, 177}, {215, 211, 182},
    {166, 239, 232}, {33, 203, 177},  {189, 33, 203},  {93, 33, 203},   {33, 121, 203},  {173, 203, 33},
};

uint8_t component(const char* key) {
    // Clamps before narrowing: 300 becomes 255, where a bare cast would give 44.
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
    // Style 11 is caught before the table, so the table's own entry 11 is reached only through
    // getStyleTableColor.
    return style == kCustomStyle ? getCustomColor() : getStyleTableColor(style);
}

engine::Color3B getCurrentStyleColor() {
    return getStyleColor(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE));
}
