// SPDX-License-Identifier: MIT
#pragma once
// One ball skin in the list: a 174 x 114 button placed by its centre, background and spinning ball.
#include "dialogs/BallBtnListener.h"
#include "engine/layer.h"
#include "engine/sprite.h"

class BallBtn : public engine::Layer {
  public:
    static engine::Ptr<BallBtn> create(int skin);
    using engine::Layer::init;
    bool init(int skin);

    void setBallBtnListener(BallBtnListener* listener) { mListener = listener; }
    int getSkin() const { return mSkin; }
    engine::Sprite* getBackground() const { return mBg.get(); }
    engine::Sprite* getBall() const { return mBall.get(); }
    bool isCurrentSkin() const { return mCurrent; }

    engine::Rect rect() const;
    bool containsPoint(engine::Vec2 worldPoint) const;
    bool isInView(engine::Vec2 worldPoint) const;  // true when no scroll view clips the button

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

  protected:
    BallBtn() = default;

    int mSkin = 1;
    bool mCurrent = false;
    BallBtnListener* mListener = nullptr;
    engine::Ptr<engine::Sprite> mBg, mBall;
};
