// SPDX-License-Identifier: MIT
#pragma once
// A bar turned 45 degrees, still or sliding.
#include "lines/LineBase.h"

// Handles kinds 7, 8, 64, 65 and 97, with its own height table because a tilted bar's reach
// differs from half its picture's height.
class Line4 : public LineBase {
  public:
    static engine::Ptr<Line4> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;

  protected:
    friend class LineBase;
    Line4() = default;
};
