// SPDX-License-Identifier: MIT
#pragma once
#include "engine/types.h"

// Told when the player confirms a custom colour.
class ColorPickerListener {
  public:
    virtual ~ColorPickerListener() = default;
    virtual void onColorChanged(const engine::Color3B& colour) = 0;
};
