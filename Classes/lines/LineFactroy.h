// SPDX-License-Identifier: MIT
#pragma once
// Builds a track segment of any kind 0..101 at an anchor point; null for other numbers.
#include "lines/LineBase.h"

class LineFactroy {
  public:
    static engine::Ptr<LineBase> createLines(engine::Node* parent, ElementsType type, b2World* world,
                                             engine::Vec2 point);
};
