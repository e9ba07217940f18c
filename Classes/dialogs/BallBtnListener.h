// SPDX-License-Identifier: MIT
#pragma once
// What a skin button tells the ball list.
class BallBtnListener {
  public:
    virtual ~BallBtnListener() = default;
    virtual void onClick() = 0;
    virtual void onUpdateStar() = 0;
    virtual void ontTouch() = 0;
};
