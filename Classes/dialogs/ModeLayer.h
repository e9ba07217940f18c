// SPDX-License-Identifier: MIT
#pragma once
// One page of the start menu: up to twelve mode buttons in three columns, placed by its centre.
#include "catalogue/ModeCatalogue.h"
#include "dialogs/ModeBtnListener.h"
#include "engine/layer.h"

class ModeLayer : public engine::Layer {
  public:
    static constexpr float kHeight = 395;
    static constexpr int kPerPage = kModesPerPage;

    static engine::Ptr<ModeLayer> create(int page, ModeBtnListener* listener);
    using engine::Layer::init;
    bool init(int page, ModeBtnListener* listener);
    int getPage() const { return mPage; }

  protected:
    ModeLayer() = default;

    int mPage = 0;
    ModeBtnListener* mListener = nullptr;
};
