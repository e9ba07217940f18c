// SPDX-License-Identifier: MIT
// PLANES: take the plane; drag it into the left wall.
#include "modes/PlaneGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(24) {
    harness::ModePlay play;
    play.startPlay = harness::touchToStart({320, 300});
    play.causeMiss = harness::dragToMiss({320, 300}, {4, 300}, 8);
    play.setSpeed = harness::distanceSpeed<PlaneGameContainer>(70000);
    // The plane is the ball of the contact rule, outside the ball skins' list.
    play.keepAlive = [](Container* field) {
        if (field && field->getBall()) harness::ghost(field->getBall()->getBody());
    };
    return play;
}
