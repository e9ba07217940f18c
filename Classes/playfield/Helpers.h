// SPDX-License-Identifier: MIT
#pragma once
// Small helpers every mode and dialog shares: randomness, the ball skin, colours and text buttons.
#include <string>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/types.h"

// 0 .. n-1 from the 48-bit generator, reseeded from the clock's microseconds at every call.
// n below 1 yields 0.
int getRandomCount(int n);
// +1 or -1 by the parity of the generator's next raw draw (no reseed).
int getRandomSign();

// Frame name of the chosen ball skin, "c_ball%03d.png"; skin 1 when none (or no valid one) is stored.
std::string getBallName();
// Tints a ball unless its skin (digits 6..8 of its frame name) is one of the multicoloured 39..48.
void setBallColor(engine::Sprite* sprite, const engine::Color3B& colour);

// A coloured rectangle centred on `position`, added to `parent`.
engine::LayerColor* setMenuItemBg(engine::Node* parent, engine::Vec2 position, const engine::Color4B& colour,
                                  float width, float height);
// A text button on a coloured rectangle; returns the rectangle.
engine::LayerColor* setMenuItem(engine::Node* parent, engine::Menu* menu, const std::string& text,
                                engine::MenuItem::Callback callback, engine::Vec2 position,
                                const engine::Color3B& textColour, const engine::Color4B& bgColour,
                                float width, float height, float fontSize);
