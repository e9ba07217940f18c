// SPDX-License-Identifier: MIT
#include "lines/Line9.h"

// Places a spinning cross, 1.5 seconds per turn in a random direction, for kinds 26 and 78.
engine::Ptr<Line9> Line9::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line9>(parent, type, world, point);
}

float Line9::getContentHeight() {
    // Half the width is the reach of an arm, which points straight up at some moment of the turn.
    return mMain ? mMain->getContentSize().width / 2 : 0;
}

bool Line9::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    if (type != 26 && type != 78) return false;
    if (!(mMain = makePiece(type == 26 ? "line_9" : "line_dual_9"))) return false;
    attach(mMain, {0, getContentHeight()});
    spinRandom(mMain, 1.5f);
    return true;
}
