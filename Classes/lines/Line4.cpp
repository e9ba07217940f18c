// SPDX-License-Identifier: MIT
#include "lines/Line4.h"

// Places a bar tilted by 45 degrees at a fixed height per kind, still or swaying. The heights are
// plain numbers, not taken from the picture, and initLine repeats the ones getContentHeight
// returns, so a change to one has to be made in both.
engine::Ptr<Line4> Line4::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line4>(parent, type, world, point);
}

float Line4::getContentHeight() {
    switch (mType) {
        case 7:
        case 8:
            return 115;
        case 64:
        case 65:
            return 56;
        // Kind 97 lands here and is also attached at height 0.
        default:
            return 0;
    }
}

bool Line4::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    if (type != 7 && type != 8 && type != 64 && type != 65 && type != 97) return false;
    if (!(mMain = makePiece(type == 64 || type == 65 ? "line_dual_4" : "line_4"))) return false;
    switch (type) {
        case 7:
            attach(mMain, {0, 115}, 45);
            break;
        case 8:
            // Half the sway distance to the left: -115 plus 230 ends at +115.
            attach(mMain, {-115, 115}, 45);
            sway(mMain, 230, 0.8f);
            break;
        case 64:
            attach(mMain, {0, 56}, 45);
            break;
        case 65:
            attach(mMain, {-94, 56}, 45);
            sway(mMain, 188, 0.8f);
            break;
        case 97:
            // The body starts centred; the first scroll step carries it to the sprite.
            attach(mMain, {0, 0}, 45);
            mMain->setPosition(mPoint + engine::Vec2(-345, 0));
            sway(mMain, 690, 2.0f);
            break;
    }
    return true;
}
