// SPDX-License-Identifier: MIT
// RUN: wait out the countdown; never tap, and put a drop right over the block's path.
#include "modes/RunGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {
void ghostDrops(Container* field) {
    if (auto* run = dynamic_cast<RunGameContainer*>(field))
        for (GamePhysicsCCSprite* drop : run->drops()) harness::ghost(drop->getBody());
}
}  // namespace

OS_MODE_PLAY(22) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        for (int i = 0; i < 600 && !h.container()->isPlaying(); ++i) h.step();
    };
    // Drops come every 2 s and land on six places while the block sweeps the ground: one soon meets it.
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 60 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    // The fullest field: six drops in the air from the first frame.
    play.setSpeed = [](Container* field, bool top) {
        auto* run = dynamic_cast<RunGameContainer*>(field);
        while (run && top && run->drops().size() < 6 && run->createRandomObstacles()) {
        }
    };
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        ghostDrops(field);
    };
    return play;
}
