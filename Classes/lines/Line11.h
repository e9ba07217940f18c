// SPDX-License-Identifier: MIT
#pragma once
// A wide still (or swaying) picture.
#include "lines/LineBase.h"

// Builds kinds 57..59, 91 and 92 from one picture in mMain, and overrides the height because three
// of those kinds are drawn at double scale.
class Line11 : public LineBase {
  public:
    static engine::Ptr<Line11> createLine(engine::Node* parent, ElementsType type, b2World* world,
                                          engine::Vec2 point);
    bool initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) override;
    float getContentHeight() override;

  protected:
    friend class LineBase;
    Line11() = default;
};
