// SPDX-License-Identifier: MIT
#include "lines/Line7.h"

// Looks the kind up in a table and places the matching picture, spinning in a random direction. A
// kind without a row yields false.
engine::Ptr<Line7> Line7::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line7>(parent, type, world, point);
}

float Line7::getContentHeight() {
    // A turning bar reaches half its width up and down when upright, so one 300 wide is raised by
    // 150.
    return mMain ? mMain->getContentSize().width / 2 : 0;
}

bool Line7::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    struct Row {
        ElementsType kind;
        const char* name;
        // Time for one full turn.
        float seconds;
    };
    static const Row kRows[] = {
        {14, "line_7_1", 2}, {15, "line_7_2", 2}, {16, "line_7_3", 2},      {17, "line_7_4", 3},
        {18, "line_7_5", 4}, {19, "line_7_6", 3}, {70, "line_dual_7_1", 2}, {71, "line_dual_7_2", 3},
    };
    for (const Row& row : kRows) {
        if (row.kind != type) continue;
        if (!(mMain = makePiece(row.name))) return false;
        attach(mMain, {0, getContentHeight()});
        spinRandom(mMain, row.seconds);
        return true;
    }
    return false;
}
