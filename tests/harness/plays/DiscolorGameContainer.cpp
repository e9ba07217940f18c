// SPDX-License-Identifier: MIT
// DISCOLOR: wait out the countdown; stay in the middle lane until a ball of the player's colour comes.
#include "modes/DiscolorGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(29) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        for (int i = 0; i < 600 && !h.container()->isPlaying(); ++i) h.step();
    };
    // Each catch changes the colour; a ball of the new colour in the middle lane comes within seconds.
    play.causeMiss = [](harness::ModeHarness& h) {
        for (int i = 0; i < 60 * 60 && !h.container()->isGameOver(); ++i) h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* d = dynamic_cast<DiscolorGameContainer*>(field)) d->setHeight(top ? 70000.0f : 0.0f);
    };
    play.keepAlive = [](Container* field) {
        if (auto* d = dynamic_cast<DiscolorGameContainer*>(field); d && d->getPlayer())
            harness::ghost(d->getPlayer()->getBody());
    };
    return play;
}
