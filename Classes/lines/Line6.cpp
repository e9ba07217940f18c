// SPDX-License-Identifier: MIT
#include "lines/Line6.h"

#include <cstdlib>

#include "engine/actions.h"
#include "playfield/Helpers.h"

// Builds segments of one to four pieces, with a separate branch per kind or pair of kinds that
// creates, places and animates them. Each branch creates its pieces before attaching the first, so
// a missing picture returns false with nothing attached. In some kinds a random choice varies the
// side, tilt, picture or turning time.
engine::Ptr<Line6> Line6::createLine(engine::Node* parent, ElementsType type, b2World* world,
                                     engine::Vec2 point) {
    return build<Line6>(parent, type, world, point);
}

float Line6::getContentHeight() {
    if (!mMain) return 0;
    // The pieces of kind 13 lie slanted and are measured by width: a picture 400 wide is raised by
    // 100.
    if (mType == 13) return mMain->getContentSize().width / 4;
    return mMain->getContentSize().height / 2;
}

bool Line6::initLine(engine::Node* parent, ElementsType type, b2World* world, engine::Vec2 point) {
    begin(parent, type, world, point);
    switch (type) {
        case 11: {
            if (!(mMain = makePiece("line_6"))) return false;
            const float x = (lrand48() & 1) ? 460.0f : -460.0f;
            attach(mMain, {x, getContentHeight()});
            sway(mMain, -x, 0.4f);  // sweeps to the centre and back
            return true;
        }
        case 12:
        case 99: {
            const float x = type == 12 ? 290.0f : 330.0f;
            const float d = type == 12 ? 60.0f : 100.0f;
            const float t = type == 12 ? 0.35f : 0.5f;
            if (!(mMain = makePiece("line_6")) || !(mSecond = makePiece("line_6"))) return false;
            const float h = getContentHeight();
            attach(mMain, {-x, h});
            // The jaws start at -290 and 290 and close to -230 and 230; kind 99 starts at 330 with
            // 100 to go and reaches the same places. Equal times keep the two mirrored.
            sway(mMain, d, t);
            attach(mSecond, {x, h});
            sway(mSecond, -d, t);
            return true;
        }
        case 13: {
            if (!(mMain = makePiece("line_6")) || !(mSecond = makePiece("line_6"))) return false;
            const float h = getContentHeight();
            // One sign for both pieces keeps them parallel.
            const float rotation = 35.0f * getRandomSign();
            attach(mMain, {-130, h}, rotation);
            attach(mSecond, {130, h}, rotation);
            return true;
        }
        case 68:
        case 69: {
            if (!(mMain = makePiece("line_dual_6"))) return false;
            const float x = type == 68 ? -300.0f : 300.0f;
            attach(mMain, {x, getContentHeight()});
            // The sign of x is reversed, so from either side the piece travels 300 to the centre,
            // then returns.
            sway(mMain, -x, 0.6f);
            return true;
        }
        case 100: {
            // Indexes names, so the result has to stay within 0..2.
            const int k = getRandomCount(3);
            const char* names[3] = {"line_6_1", "line_6_2", "line_6_3"};
            if (!(mMain = makePiece(names[k])) || !(mSecond = makePiece(names[k])) ||
                !(mThird = makePiece("line_6")) || !(mFourth = makePiece("line_6")))
                return false;
            const float h = getContentHeight();
            attach(mMain, {-100, h});
            attach(mSecond, {100, h});
            // The third gear picture only meshes when its partner starts half a turn round.
            if (k == 2) mSecond->setRotationFromSprite(180);
            attach(mThird, {-330, h});
            attach(mFourth, {330, h});
            // A draw of 4 gives 2.6 seconds per turn, or 3.1 for the third picture. Dividing by
            // 10.0f keeps the tenths that integer division would drop.
            const float t = (k == 2 ? 3.5f : 3.0f) - getRandomCount(10) / 10.0f;
            spin(mMain, t, -1);
            // Same time, opposite sign: with different times the gears would drift out of step.
            spin(mSecond, t, +1);
            return true;
        }
        case 101: {
            const int k = getRandomCount(2);
            if (!(mMain = makePiece(k == 0 ? "line_7_5" : "line_8_3"))) return false;
            attach(mMain, {0, getContentHeight()});
            const float t0 = k == 0 ? 4.0f : 3.8f;
            // A draw of 5 gives 3.5 or 3.3 seconds per turn.
            spinRandom(mMain, t0 - getRandomCount(10) / 10.0f);
            return true;
        }
        default:
            return false;
    }
}
