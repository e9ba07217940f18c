// SPDX-License-Identifier: MIT
#pragma once
// Jaws and gears: sliding pairs, a slanted pair, opposite turning gears.
#include "lines/LineBase.h"

class Line6 : public LineBase {
  public:
    static engine::Ptr<Line6> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;

  protected:
    friend class LineBase;
    Line6() = default;
};
