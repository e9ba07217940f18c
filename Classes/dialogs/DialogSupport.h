// SPDX-License-Identifier: MIT
#pragma once
// Small helpers every dialog uses.
#include <string>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace dialogs {

// Pictures by name: a sprite frame when one is loaded under the name, otherwise an image file.
engine::Ptr<engine::Sprite> createSprite(const std::string& name);
// Swaps the picture of an existing sprite; false (and the picture unchanged) when the name is unknown.
bool setImage(engine::Sprite* sprite, const std::string& name);
float visibleWidth();
// A dialog's root covers the visible area whatever size its scene file gives it, so that paging and
// stretching by the dialog's own width agree with the visible width.
void fillVisibleArea(engine::Node* root);
// A dialog closed from one of its own buttons is still inside that button's touch handler: keep it in
// memory until the next frame, after the handler has returned.
void releaseLater(engine::Ptr<engine::Node> node);
// A text on a button picture, centred at `at` in `menu`. When the picture cannot be read, a plain dark
// box with the same text stands in: a page must never lose its way out.
engine::MenuItem* addTextButton(engine::Menu* menu, const std::string& text, const char* normal,
                                const char* pressed, engine::Vec2 at, engine::MenuItem::Callback cb);

}  // namespace dialogs
