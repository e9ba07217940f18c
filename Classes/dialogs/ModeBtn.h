// SPDX-License-Identifier: MIT
#pragma once
// One mode on the start menu's pager: a 150 x 80 button placed by its centre, with the mode's title.
#include "dialogs/ModeBtnListener.h"
#include "engine/label.h"
#include "engine/layer.h"

class ModeBtn : public engine::LayerColor {
  public:
    static engine::Ptr<ModeBtn> create(int index);
    using engine::LayerColor::init;
    bool init(int index);

    void setModeBtnListener(ModeBtnListener* listener) { mListener = listener; }
    int getIndex() const { return mIndex; }
    engine::Label* getTitleLabel() const { return mTitle.get(); }

    engine::Rect rect() const;
    bool containsPoint(engine::Vec2 worldPoint) const;

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

  protected:
    ModeBtn() = default;

    engine::Ptr<engine::Label> mTitle;
    int mIndex = 0;
    ModeBtnListener* mListener = nullptr;
};
