// SPDX-License-Identifier: MIT
#pragma once
// The 48 skin buttons in 16 rows of three: the content of the ball list's scroll view.
#include "dialogs/BallBtnListener.h"
#include "engine/layer.h"

class BallBtn;

class BallList : public engine::Layer {
  public:
    static constexpr float kWidth = 640, kHeight = 2380;
    static constexpr int kSkinCount = 48;

    static engine::Ptr<BallList> create(BallBtnListener* listener);
    using engine::Layer::init;
    bool init(BallBtnListener* listener);
    BallBtn* getBallBtn(int skin) const;  // 1 to 48, null outside

  protected:
    BallList() = default;
    BallBtnListener* mListener = nullptr;
};
