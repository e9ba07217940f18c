// SPDX-License-Identifier: MIT
#pragma once
// One large still maze drawn at scale 2; kinds 55 and 56 hold turning parts under it.
#include "lines/LineBase.h"

class Line10 : public LineBase {
  public:
    static engine::Ptr<Line10> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                          engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;

  protected:
    friend class LineBase;
    Line10() = default;
};
