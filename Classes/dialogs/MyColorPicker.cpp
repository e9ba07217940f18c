// SPDX-License-Identifier: MIT
#include "dialogs/MyColorPicker.h"

// Builds the picker, and hands a new touch priority first to the base control, then to whichever
// of its two parts exists.
engine::Ptr<MyColorPicker> MyColorPicker::create() {
    engine::Ptr<MyColorPicker> picker(new MyColorPicker());
    if (!picker->init()) return nullptr;
    return picker;
}

void MyColorPicker::setTouchPriority(int priority) {
    ColorPicker::setTouchPriority(priority);
    if (auto* hue = getHuePicker()) hue->setTouchPriority(priority);
    if (auto* square = getColourPicker()) square->setTouchPriority(priority);
}
