// SPDX-License-Identifier: MIT
#include "lines/Line8.h"

// Builds a frame and, where the table names one, a second piece at the same height, then spins at
// most one of them. The row found by kind carries the pictures, the sideways offset and the
// turning time; a kind without a row gives false.
engine::Ptr<Line8> Line8::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line8>(parent, type, world, point);
}

bool Line8::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    // Which piece spins. A row with kSecond has to name a second picture, since mSecond is then
    // handed to spinRandom as it is.
    enum Turning { kNone, kMain, kSecond };
    struct Row {
        ElementsType kind;
        const char* main;
        const char* second;  // null: none
        float secondX;
        Turning turning;
        float seconds;
    };
    static const Row kRows[] = {
        {20, "line_8_1", "line_8_2", 100, kNone, 0},
        {21, "line_8_1", "line_8_2", 0, kSecond, 1.5f},
        {22, "line_8_3", nullptr, 0, kMain, 2.5f},
        {23, "line_8_3", "line_8_4", 0, kMain, 3.0f},
        {24, "line_8_1", "line_8_5", 0, kSecond, 3.0f},
        {25, "line_8_1", "line_7_2", 0, kSecond, 3.0f},
        {72, "line_dual_8_1", "line_dual_8_2", 100, kNone, 0},
        {73, "line_dual_8_1", "line_dual_8_2", 0, kSecond, 2.5f},
        {74, "line_dual_8_3", nullptr, 0, kMain, 3.0f},
        {75, "line_dual_8_3", "line_dual_8_4", 0, kMain, 3.5f},
        {76, "line_dual_8_1", "line_dual_8_5", 0, kSecond, 3.5f},
        {77, "line_dual_8_1", "line_dual_7_2", 0, kSecond, 3.5f},
    };
    for (const Row& row : kRows) {
        if (row.kind != type) continue;
        if (!(mMain = makePiece(row.main))) return false;
        // A null name is not a failure: kinds 22 and 74 go on with mSecond empty.
        if (row.second && !(mSecond = makePiece(row.second))) return false;
        // Measured on the frame and used for both pieces, whatever the second picture's size.
        const float h = getContentHeight();
        attach(mMain, {0, h});
        if (mSecond) attach(mSecond, {row.secondX, h});
        if (row.turning == kMain) spinRandom(mMain, row.seconds);
        if (row.turning == kSecond) spinRandom(mSecond, row.seconds);
        return true;
    }
    return false;
}
