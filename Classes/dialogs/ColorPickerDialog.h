// SPDX-License-Identifier: MIT
#pragma once
// Full-screen page on which the player sets the custom colour; OK stores it, CANCEL leaves it.
#include "dialogs/ColorPickerListener.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/MyColorPicker.h"
#include "engine/layer.h"
#include "engine/menu.h"

// Holds the picker, the preview and the listener for one showing of the page; the buttons call
// ok() and cancel(), and the picker's callback calls colourValueChanged(). The picker and preview
// are null until init() has made them.
class ColorPickerDialog : public dialogs::ModalDialog<ColorPickerDialog, engine::LayerColor> {
  public:
    static void show(engine::Node* parent, int z, ColorPickerListener* listener);

    bool init() override;

    void ok();
    void cancel();
    void colourValueChanged();

    MyColorPicker* getColorPicker() const { return mColorPicker.get(); }
    engine::LayerColor* getPreview() const { return mPreview.get(); }
    void setColorPickerListener(ColorPickerListener* listener) { mListener = listener; }

  protected:
    // The constructor is protected, so the base template needs this to build the page.
    friend class dialogs::ModalDialog<ColorPickerDialog, engine::LayerColor>;
    ColorPickerDialog() = default;

    // Not owned and may be null; ok() checks it.
    ColorPickerListener* mListener = nullptr;
    engine::Ptr<MyColorPicker> mColorPicker;
    engine::Ptr<engine::LayerColor> mPreview;
};
