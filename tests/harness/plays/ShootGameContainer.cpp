// SPDX-License-Identifier: MIT
// SHOOT: wait out the countdown; fire the wrong colour at the lowest plane.
#include "modes/ShootGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(34) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.8f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        auto* shoot = h.playfield<ShootGameContainer>();
        GamePhysicsCCSprite* lowest = shoot ? shoot->lowestPlane() : nullptr;
        const bool red = lowest && lowest->mKind == ShootGameContainer::kRed;
        harness::tap(h, shoot->convertToWorldSpace({red ? 480.0f : 160.0f, 600}));
        h.runSeconds(1);
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* shoot = dynamic_cast<ShootGameContainer*>(field))
            shoot->setScoreTotal(top ? 70000.0f : 0.0f);
    };
    // A sure shot: the right colour at the lowest plane whenever none is in flight.
    play.keepAlive = [](Container* field) {
        auto* shoot = dynamic_cast<ShootGameContainer*>(field);
        if (!shoot || shoot->bulletsInFlight() > 0) return;
        if (GamePhysicsCCSprite* lowest = shoot->lowestPlane(); lowest && lowest->getPositionY() < 700)
            shoot->fire(lowest->mKind);
    };
    return play;
}
