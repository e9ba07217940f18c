// SPDX-License-Identifier: MIT
#pragma once
// The colour picker control whose priority also reaches its hue ring and its saturation/brightness square.
#include "engine/color_picker.h"

class MyColorPicker : public engine::ColorPicker {
  public:
    static engine::Ptr<MyColorPicker> create();
    void setTouchPriority(int priority) override;

  protected:
    MyColorPicker() = default;
};
