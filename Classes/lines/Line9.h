// SPDX-License-Identifier: MIT
#pragma once
// One turning cross.
#include "lines/LineBase.h"

// Accepts kinds 26 and 78, keeps its one piece in mMain and replaces the inherited height with
// half the picture's width.
class Line9 : public LineBase {
  public:
    static engine::Ptr<Line9> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                         engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;

  protected:
    friend class LineBase;
    Line9() = default;
};
