// SPDX-License-Identifier: MIT
#pragma once
// A frame with a turning part.
#include "lines/LineBase.h"

// Handles kinds 20..25 and 72..77; the frame in mMain sets the height, through the inherited
// half-height measure, even when mSecond is present.
class Line8 : public LineBase {
  public:
    static engine::Ptr<Line8> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;

  protected:
    friend class LineBase;
    Line8() = default;
};
