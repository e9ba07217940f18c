// SPDX-License-Identifier: MIT
#include "dialogs/ColorPickerDialog.h"

#include "base/AudioManager.h"
#include "base/GameTexts.h"
#include "base/MyCCUserDefault.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TouchPriorities.h"
#include "engine/label.h"

// Lets the player mix a colour on a picker control and hands the result to a listener. The control
// and the preview square start from the custom colour the style page shows, and changes on the
// control are copied to the preview by colourValueChanged(). Nothing is stored until ok(), which
// saves the channels, tells the listener and closes; cancel() just closes.
void ColorPickerDialog::show(engine::Node* parent, int z, ColorPickerListener* listener) {
    if (sInstance) hide();
    if (auto* dialog = present(create(), parent, z)) dialog->mListener = listener;
}

bool ColorPickerDialog::init() {
    const float w = dialogs::visibleWidth();
    if (!initWithColor(engine::Color4B(255, 255, 255, 255), w, 1136)) return false;
    enableTargetedTouches(touch_priority::kColorPickerDialog);

    if (auto title = engine::Label::create(GameTexts::kColorPickerTitle.str(), fontList, 70)) {
        title->setColor(engine::Color3B(0, 0, 0));
        title->setPosition(w / 2, 902);
        addChild(title);
    }

    const engine::Color3B initial = ChooseGameStyle::shownCustomColour();
    mColorPicker = MyColorPicker::create();
    if (!mColorPicker) return false;
    // Set before the callback is attached and before the preview exists; the preview takes the
    // same initial colour directly below.
    mColorPicker->setColor(initial);
    mColorPicker->setScale(2.0f);
    mColorPicker->ignoreAnchorPointForPosition(false);
    mColorPicker->setAnchorPoint({0.5f, 0.5f});
    mColorPicker->setPosition(w / 2, 668);
    mColorPicker->setTouchPriority(touch_priority::kColorPickerControl);
    mColorPicker->setValueChangedCallback([this](engine::ColorPicker*) { colourValueChanged(); });
    addChild(mColorPicker);

    mPreview = engine::LayerColor::create(engine::Color4B(initial.r, initial.g, initial.b, 255), 120, 120);
    // Without a control, preview or menu the dialog gives up, whereas a missing title is
    // tolerated.
    if (!mPreview) return false;
    mPreview->setPosition(0.7f * w, 523);
    addChild(mPreview);

    auto menu = engine::Menu::create();
    if (!menu) return false;
    menu->setPosition(0, 0);
    menu->setTouchPriority(touch_priority::kColorPickerControl);
    addChild(menu, 1);
    dialogs::addTextButton(menu, GameTexts::kColorPickerCancel.str(), "bt_bg_over.png",
                           "bt_bg_over_pressed.png", {0.3f * w, 230}, [this](engine::Ref*) { cancel(); });
    dialogs::addTextButton(menu, GameTexts::kColorPickerConfirm.str(), "bt_bg_continue.png",
                           "bt_bg_continue_pressed.png", {0.7f * w, 230}, [this](engine::Ref*) { ok(); });
    return true;
}

// The null checks cover a change reported while init() has not yet built the preview.
void ColorPickerDialog::colourValueChanged() {
    if (mColorPicker && mPreview) mPreview->setColor(mColorPicker->getColorValue());
}

void ColorPickerDialog::ok() {
    AudioManager::playMenuEffect();
    const engine::Color3B c =
        mColorPicker ? mColorPicker->getColorValue() : ChooseGameStyle::shownCustomColour();
    // All three channels are stored before the listener runs, because the style page reacts by
    // announcing the new colour to its own listener.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_R, c.r);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_G, c.g);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_B, c.b);
    // Called while the dialog is still open, so mListener is read before hide() closes it.
    if (mListener) mListener->onColorChanged(c);
    hide();
}

void ColorPickerDialog::cancel() {
    AudioManager::playMenuEffect();
    hide();
}
