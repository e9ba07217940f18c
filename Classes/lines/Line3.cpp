// SPDX-License-Identifier: MIT
#include "lines/Line3.h"

// Places a single picture half its height above the point, either centred or swaying evenly to
// both sides; the kind decides picture, reach and pace.
engine::Ptr<Line3> Line3::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line3>(parent, type, world, point);
}

bool Line3::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    if (type != 5 && type != 6 && type != 62 && type != 63 && type != 96) return false;
    if (!(mMain = makePiece(type == 62 || type == 63 ? "line_dual_3" : "line_3"))) return false;
    const float h = getContentHeight();
    switch (type) {
        case 5:
        case 62:
            attach(mMain, {0, h});
            break;
        case 6:
        case 63:
            attach(mMain, {-100, h});
            sway(mMain, 200, 1.0f);
            break;
        case 96:
            attach(mMain, {-360, h});
            // Goes from -360 to +360 in 1.5 seconds: 480 points a second, against 200 for kinds 6
            // and 63.
            sway(mMain, 720, 1.5f);
            break;
    }
    return true;
}
