// SPDX-License-Identifier: MIT
#include "lines/Line1.h"

#include "playfield/Helpers.h"

// Builds a segment from one picture held in mMain. initLine stores its arguments through begin,
// picks a picture by kind, measures it and attaches it at an offset from the given point. The
// sliding kinds then get a sway that runs evenly to both sides of that point.
engine::Ptr<Line1> Line1::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line1>(parent, type, world, point);
}

bool Line1::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    const char* name = nullptr;
    switch (type) {
        case 0:
            name = "line_1";
            break;
        case 1:
            name = "line_1";
            break;
        case 2:
            name = "line_1_1";
            break;
        case 60:
            name = "line_dual_1";
            break;
        case 93:
            name = "line_1_2";
            break;
        case 94:
            name = "line_1_3";
            break;
        case 95:
            name = "line_1_1";
            break;
        // An unlisted kind returns before a picture is made, so the placing switch below can do
        // without a default.
        default:
            return false;
    }
    if (!(mMain = makePiece(name))) return false;
    // Read after makePiece: with mMain still null the height would be 0.
    const float h = getContentHeight();
    switch (type) {
        case 0: {
            const int s = getRandomSign();
            attach(mMain, {float(s * getRandomCount(180)), h});
            break;
        }
        case 1:
            attach(mMain, {-180, h});
            // From -180 the bar slides 360 to +180 and back, 1.5 seconds each way.
            sway(mMain, 360, 1.5f);
            break;
        case 2:
            attach(mMain, {-150, h});
            sway(mMain, 300, 1.5f);
            break;
        case 60:
            attach(mMain, {0, h});
            break;
        case 93:
        case 95: {
            const int s = getRandomSign();
            attach(mMain, {float(s * getRandomCount(150)), h});
            break;
        }
        case 94:
            attach(mMain, {-150, h});
            sway(mMain, 300, 3.0f);
            break;
    }
    return true;
}
