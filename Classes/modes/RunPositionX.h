// SPDX-License-Identifier: MIT
#pragma once
// One drop place of RUN: the x where a drop falls. Kept as an object so the free places can be handed
// around like the drops themselves.
#include "engine/ref.h"

class RunPositionX : public engine::Ref {
  public:
    static engine::Ptr<RunPositionX> create(float x);
    float getX() const { return mX; }

  private:
    explicit RunPositionX(float x) : mX(x) {}
    float mX;
};
