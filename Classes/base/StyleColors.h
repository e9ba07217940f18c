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

// The contrast of two colours, from 1 (the same) to 21 (black on white), by their relative luminance.
double contrastRatio(const engine::Color3B& a, const engine::Color3B& b);
// The least contrast a piece that ends the game keeps against what is behind it.
inline constexpr double kKillerContrast = 3.0;
// The colour a piece that ends the game takes for the style colour `colour` on a field of `behind`: the
// colour itself where it stands out kKillerContrast:1, otherwise the same hue darkened (lightened on a
// dark field) just enough.
engine::Color3B getKillerColor(const engine::Color3B& colour,
                               const engine::Color3B& behind = engine::Color3B(255, 255, 255));
// getKillerColor of the current style colour on the white field.
engine::Color3B getCurrentKillerColor();
