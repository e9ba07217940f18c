// SPDX-License-Identifier: MIT
#pragma once
// One-time overlay on the start menu that points at the colour style button.
#include "dialogs/ModalDialog.h"
#include "engine/layer.h"

class GuideForThemeDialog : public dialogs::ModalDialog<GuideForThemeDialog> {
  public:
    static void show(engine::Node* parent, int z, engine::Vec2 worldPoint);

    bool init() override;

    bool touchBegan(engine::Touch* touch) override;
    engine::Vec2 getPoint() const { return mPoint; }

  protected:
    friend class dialogs::ModalDialog<GuideForThemeDialog>;
    GuideForThemeDialog() = default;
    engine::Vec2 mPoint;
};
