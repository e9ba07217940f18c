// SPDX-License-Identifier: MIT
#include "lines/LineFactroy.h"

#include "lines/Line1.h"
#include "lines/Line10.h"
#include "lines/Line11.h"
#include "lines/Line2.h"
#include "lines/Line3.h"
#include "lines/Line4.h"
#include "lines/Line5.h"
#include "lines/Line6.h"
#include "lines/Line7.h"
#include "lines/Line8.h"
#include "lines/Line9.h"

// Turns a kind number into the one segment class that can build it, passing parent, world and
// anchor on unchanged. Scattered kinds are matched by the switch and long consecutive runs by the
// range tests after it. The two groups do not overlap, so each kind has one builder. A null result
// means an unknown kind or a builder that failed, and callers must check for it.
engine::Ptr<LineBase> LineFactroy::createLines(engine::Node* parent, ElementsType type, b2World* world,
                                               engine::Vec2 point) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 60:
        case 93:
        case 94:
        case 95:
            return Line1::createLine(parent, type, world, point);
        case 3:
        case 4:
        case 61:
            return Line2::createLine(parent, type, world, point);
        case 5:
        case 6:
        case 62:
        case 63:
        case 96:
            return Line3::createLine(parent, type, world, point);
        case 7:
        case 8:
        case 64:
        case 65:
        case 97:
            return Line4::createLine(parent, type, world, point);
        case 9:
        case 10:
        case 66:
        case 67:
        case 98:
            return Line5::createLine(parent, type, world, point);
        case 11:
        case 12:
        case 13:
        case 68:
        case 69:
        case 99:
        case 100:
        case 101:
            return Line6::createLine(parent, type, world, point);
        case 70:
        case 71:
            return Line7::createLine(parent, type, world, point);
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
        case 77:
            return Line8::createLine(parent, type, world, point);
        case 26:
        case 78:
            return Line9::createLine(parent, type, world, point);
        case 57:
        case 58:
        case 59:
        case 91:
        case 92:
            return Line11::createLine(parent, type, world, point);
        // Not yet a failure: kind 40 matches no case, leaves the switch here and is built by the
        // 27..56 test below.
        default:
            break;
    }
    if (type >= 14 && type <= 19) return Line7::createLine(parent, type, world, point);
    if (type >= 20 && type <= 25) return Line8::createLine(parent, type, world, point);
    // The gap 57..78 between the two runs was already returned by the switch.
    if ((type >= 27 && type <= 56) || (type >= 79 && type <= 90))
        return Line10::createLine(parent, type, world, point);
    // Reached by negative kinds and by 102 and above.
    return nullptr;
}
