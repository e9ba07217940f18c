// SPDX-License-Identifier: MIT
// PLANES: take the plane; drag it into the left wall.
#include "modes/PlaneGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(24) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 300});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchBegin({320, 300});
        h.step();
        h.drag({320, 300}, {4, 300}, 8);
        h.touchEnd({4, 300});
        h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* planes = dynamic_cast<PlaneGameContainer*>(field))
            planes->setDistance(top ? 70000.0f : 0.0f);
    };
    // The plane is the ball of the contact rule, outside the ball skins' list.
    play.keepAlive = [](Container* field) {
        if (field && field->getBall()) harness::ghost(field->getBall()->getBody());
    };
    return play;
}
