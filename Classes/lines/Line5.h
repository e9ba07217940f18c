// SPDX-License-Identifier: MIT
#pragma once
// One block bar, still or sliding.
#include "lines/LineBase.h"

// Handles kinds 9, 10, 66, 67 and 98 with a single unrotated piece in mMain, for which the
// inherited half-height measure is enough.
class Line5 : public LineBase {
  public:
    static engine::Ptr<Line5> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;

  protected:
    friend class LineBase;
    Line5() = default;
};
