// SPDX-License-Identifier: MIT
#include "lines/Line10.h"

#include <cstdlib>
#include <string>

#include "playfield/Helpers.h"

// Loads a maze picture by kind number, places it at double size and, for two kinds, adds spinning
// parts. The maze is created first, since its height positions those parts, but attached last.
engine::Ptr<Line10> Line10::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                       engine::Vec2 point) {
    return build<Line10>(parent, type, world, point);
}

float Line10::getContentHeight() {
    // At scale 2 half the drawn height equals the full unscaled height, so nothing is halved here.
    return mMain ? mMain->getContentSize().height : 0;
}

bool Line10::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    std::string name;
    // Kind 27 gives line_10_1 and 54 gives line_10_28; further down, 79 gives line_dual_10_1 and
    // 90 gives line_dual_10_12.
    if (type >= 27 && type <= 54)
        name = "line_10_" + std::to_string(type - 26);
    else if (type >= 79 && type <= 90)
        name = "line_dual_10_" + std::to_string(type - 78);
    else if (type == 55)
        name = "line_10_29";
    else if (type == 56)
        name = "line_10_30";
    else
        return false;
    if (!(mMain = makePiece(name))) return false;
    const float h = getContentHeight();

    // The turning parts go in first so the maze is drawn over them.
    if (type == 55) {
        const int s = getRandomSign();
        if (!(mSecond = makePiece("line_10_29_2")) || !(mThird = makePiece("line_10_29_1"))) return false;
        const engine::Vec2 first(27, h - 222), second(-27, h + 253);
        // The sign swaps the two places, while each picture keeps its own turning time.
        attach(mSecond, s > 0 ? first : second);
        attach(mThird, s > 0 ? second : first);
        spinRandom(mSecond, 2.5f);
        spinRandom(mThird, 4.0f);
    } else if (type == 56) {
        // Picture and time are paired as in kind 55.
        const bool odd = lrand48() & 1;
        if (!(mSecond = makePiece(odd ? "line_10_29_2" : "line_10_29_1"))) return false;
        attach(mSecond, {0, h - 162});
        spinRandom(mSecond, odd ? 2.5f : 4.0f);
    }
    mMain->setScale(2);
    attach(mMain, {-1, h});
    return true;
}
