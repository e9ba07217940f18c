// SPDX-License-Identifier: MIT
#include "lines/Line11.h"

// Places one picture per kind above the given point; kinds 57..59 are doubled in size, 91 and 92
// are not. The height depends on mType, so begin has to run before getContentHeight is used.
engine::Ptr<Line11> Line11::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                       engine::Vec2 point) {
    return build<Line11>(parent, type, world, point);
}

float Line11::getContentHeight() {
    if (!mMain) return 0;
    const float h = mMain->getContentSize().height;
    // With a content height of 400, kind 57 at scale 2 yields 400 and unscaled kind 91 yields 200:
    // half the drawn height in both cases.
    return mType == 91 || mType == 92 ? h / 2 : h;
}

bool Line11::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    const char* name = nullptr;
    switch (type) {
        case 57:
            name = "line_11_1";
            break;
        case 58:
            name = "line_11_2";
            break;
        case 59:
            name = "line_11_3";
            break;
        case 91:
            name = "line_dual_11_1";
            break;
        case 92:
            name = "line_dual_11_2";
            break;
        default:
            return false;
    }
    if (!(mMain = makePiece(name))) return false;
    const float h = getContentHeight();
    if (type <= 59) mMain->setScale(2);
    attach(mMain, {type == 59 ? -60.0f : 0.0f, h});
    if (type == 59) sway(mMain, 120, 1.0f);
    return true;
}
