// SPDX-License-Identifier: MIT
// LEAP: the first tap leaps onto row 1; then stand still until the scroll, a ball or the frame ends it.
#include "modes/LeapGameContainer.h"
#include "harness/ModePlays.h"

#include <cmath>

namespace {
// No ball of the next line will be within `room` points of the player's ball when a tap now lands: a
// tap and a leap take some 8 frames, and once landed the ball moves with the line's balls.
bool clearAbove(LeapGameContainer* leap, float room = 50) {
    const LineLeap* next = leap->rowAt(1);
    if (!next || !leap->getBall()) return false;
    for (int slot = 0; slot < LineLeap::kSlots; ++slot)
        if (const GamePhysicsCCSprite* ball = next->ballAt(slot))
            if (ball->getParent() &&
                std::abs(ball->getPositionX() + next->getDirection() * next->getSpeed() * 8 -
                         leap->getBall()->getPositionX()) < room)
                return false;
    return true;
}
}  // namespace

OS_MODE_PLAY(17) {
    harness::ModePlay play;
    // Waits for a gap on row 1 around the ball, so the first landing is safe, then taps.
    play.startPlay = [](harness::ModeHarness& h) {
        auto* leap = dynamic_cast<LeapGameContainer*>(h.container());
        for (int i = 0; leap && i < 20 * 60 && !clearAbove(leap); ++i) h.step();
        harness::tap(h, {320, 600});
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 6 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* leap = dynamic_cast<LeapGameContainer*>(field)) leap->setLeaps(top ? 50000.0f : 0.0f);
    };
    // Leaps on whenever the ball has sunk a little, so the lines keep coming and it never leaves the screen.
    play.keepAlive = [](Container* field) {
        harness::ghostBalls(field);
        auto* leap = dynamic_cast<LeapGameContainer*>(field);
        if (leap && leap->getBall() && leap->getBall()->getPositionY() < 215) leap->leap();
    };
    return play;
}
