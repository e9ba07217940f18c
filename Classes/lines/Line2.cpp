// SPDX-License-Identifier: MIT
#include "lines/Line2.h"

// Places a picture half its height above the point and, for kind 4, a second piece that swings
// over it.
engine::Ptr<Line2> Line2::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line2>(parent, type, world, point);
}

bool Line2::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    if (type != 3 && type != 4 && type != 61) return false;
    if (!(mMain = makePiece(type == 61 ? "line_dual_2" : "line_2"))) return false;
    const float h = getContentHeight();
    attach(mMain, {0, h});
    if (type == 4) {
        // The gate rocks about 45 degrees, and its body starts turned with it.
        if (!(mSecond = makePiece("line_2_1"))) return false;
        // For a picture 120 high h is 60, so the gate sits at 110, 10 short of the picture's full
        // height.
        attach(mSecond, {0, 2 * h - 10}, 45);
        rock(mSecond);
    }
    return true;
}
