// SPDX-License-Identifier: MIT
#pragma once
// One turning bar.
#include "lines/LineBase.h"

// Handles kinds 14..19, 70 and 71 with one spinning piece, and measures height by the picture's
// width because the bar turns through upright.
class Line7 : public LineBase {
  public:
    static engine::Ptr<Line7> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;

  protected:
    friend class LineBase;
    Line7() = default;
};
