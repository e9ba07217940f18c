// SPDX-License-Identifier: MIT
#pragma once
// One-time overlay on the start menu that points at the colour style button.
#include "engine/layer.h"

class GuideForThemeDialog : public engine::Layer {
  public:
    static void show(engine::Node* parent, int z, engine::Vec2 worldPoint);
    static void hide();
    static GuideForThemeDialog* sInstance;
    static bool sIsShowing;

    static engine::Ptr<GuideForThemeDialog> create();
    bool init() override;
    ~GuideForThemeDialog() override;

    bool touchBegan(engine::Touch* touch) override;
    engine::Vec2 getPoint() const { return mPoint; }

  protected:
    GuideForThemeDialog() = default;
    engine::Vec2 mPoint;
};
