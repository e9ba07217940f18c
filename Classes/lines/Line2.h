// SPDX-License-Identifier: MIT
#pragma once
// A bar with a gap; kind 4 adds a rocking gate above it.
#include "lines/LineBase.h"

class Line2 : public LineBase {
  public:
    static engine::Ptr<Line2> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;

  protected:
    friend class LineBase;
    Line2() = default;
};
