// SPDX-License-Identifier: MIT
#pragma once
// Small helpers every dialog uses.
#include <string>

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

// Closes the modal dialog `instance` names: the class-level pointer and flag are cleared at once, the
// node (or `removed`, the panel holding it) leaves the scene and is freed next frame.
template <class T>
void closeModal(T*& instance, bool& showing, engine::Node* removed = nullptr) {
    if (!instance) return;
    engine::Ptr<engine::Node> node(removed ? removed : instance);
    instance = nullptr;
    showing = false;
    node->removeFromParent();
    releaseLater(node);
}

// From a dialog's destructor: no class-level pointer may outlive the dialog it names.
template <class T>
void forgetModal(const T* self, T*& instance, bool& showing) {
    if (instance != self) return;
    instance = nullptr;
    showing = false;
}

}  // namespace dialogs
