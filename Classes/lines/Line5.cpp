// SPDX-License-Identifier: MIT
#include "lines/Line5.h"

// Places one picture half its height above the point, using the base class's measure, and lets
// three of its five kinds sway evenly to both sides. Kinds 66 and 67 load the dual picture.
engine::Ptr<Line5> Line5::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line5>(parent, type, world, point);
}

bool Line5::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    if (type != 9 && type != 10 && type != 66 && type != 67 && type != 98) return false;
    if (!(mMain = makePiece(type == 66 || type == 67 ? "line_dual_5" : "line_5"))) return false;
    const float h = getContentHeight();
    switch (type) {
        case 9:
        case 66:
            attach(mMain, {0, h});
            break;
        case 10:
            attach(mMain, {-100, h});
            sway(mMain, 200, 0.8f);
            break;
        case 67:
            // Covers -90 to +90, a little less than the -100 to +100 of kind 10 in the same 0.8
            // seconds.
            attach(mMain, {-90, h});
            sway(mMain, 180, 0.8f);
            break;
        case 98:
            // The body starts centred; the first scroll step carries it to the sprite.
            attach(mMain, {0, h});
            mMain->setPosition(mPoint + engine::Vec2(-360, h));
            sway(mMain, 720, 2.0f);
            break;
    }
    return true;
}
