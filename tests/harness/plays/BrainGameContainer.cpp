// SPDX-License-Identifier: MIT
// BRAIN: wait for the token to set off; then hold and release against whatever comes, so the first
// shape met in the other form ends the game.
#include "modes/BrainGameContainer.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

OS_MODE_PLAY(25) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(BrainGameContainer::kFirstDelay + 0.05f); };
    play.causeMiss = [](harness::ModeHarness& h) {
        // A square token meets the first circle; a held circle the first square.
        for (int i = 0; i < 20 * 60 && !h.container()->isGameOver(); ++i) {
            if (i == 30) h.touchBegin({320, 300});
            h.step();
        }
        h.touchEnd({320, 300});
        h.step();
    };
    play.setSpeed = [](Container* field, bool top) {
        if (auto* b = dynamic_cast<BrainGameContainer*>(field)) b->setScoreDistance(top ? 6000.0f : 0.0f);
    };
    play.keepAlive = [](Container* field) {
        if (field && field->getBall()) harness::ghost(field->getBall()->getBody());
    };
    return play;
}
