// SPDX-License-Identifier: MIT
#pragma once
// The colour styles the player picks from; style 11 stands for the player's custom colour.
#include "engine/types.h"

inline constexpr int kStyleCount = 12;
inline constexpr int kCustomStyle = 11;

// Entry `style` of the table; a stored style outside 0..11 reads as style 0.
engine::Color3B getStyleTableColor(int style);
// The stored style's colour: the custom colour for style 11, the table entry otherwise.
engine::Color3B getStyleColor(int style);
// getStyleColor of the stored "KEY_CURRENT_STYLE".
engine::Color3B getCurrentStyleColor();
// The stored custom colour; components outside 0..255 are clamped.
engine::Color3B getCustomColor();
