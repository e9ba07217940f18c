// SPDX-License-Identifier: MIT
// LAVA: hop onto the next ledge (the first tap starts the game); then tap the empty side.
#include "modes/HopGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {
// A point on the half of the screen with (good) or without the next ledge.
engine::Vec2 side(harness::ModeHarness& h, bool good) {
    auto* hop = h.playfield<HopGameContainer>();
    const bool left = hop && hop->getLedge(1) && hop->getLedge(1)->getPositionX() <= 320;
    return {left == good ? 160.0f : 480.0f, 500};
}
}  // namespace

OS_MODE_PLAY(40) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        harness::tap(h, side(h, true));
        h.step(10);
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        harness::tap(h, side(h, false));
        h.step(20);
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* hop = dynamic_cast<HopGameContainer*>(field)) hop->setScore(top ? 101.0f : 0.0f);
    };
    // The lava never reaches the ball: it stays a point high.
    play.keepAlive = [](Container* field) {
        if (auto* hop = dynamic_cast<HopGameContainer*>(field)) hop->increasesLavaHeight(1);
    };
    return play;
}
