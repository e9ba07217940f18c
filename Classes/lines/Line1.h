// SPDX-License-Identifier: MIT
#pragma once
// One bar: still, shifted at random, or sliding to and fro.
#include "lines/LineBase.h"

class Line1 : public LineBase {
  public:
    static engine::Ptr<Line1> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;

  protected:
    friend class LineBase;
    Line1() = default;
};
