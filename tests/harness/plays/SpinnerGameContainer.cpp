// SPDX-License-Identifier: MIT
// SPINNER: a touch starts the clock; let go and wait it out with the spinner at rest.
#include "modes/SpinnerGameContainer.h"
#include "harness/ModePlays.h"

OS_MODE_PLAY(36) {
    harness::ModePlay play;
    play.startPlay = [](harness::ModeHarness& h) {
        h.touchBegin({320, 700});
        h.step();
    };
    play.causeMiss = [](harness::ModeHarness& h) {
        h.touchEnd({320, 700});
        h.runSeconds(SpinnerGameContainer::kClock + 0.5f);
    };
    // At the start: still; at the top: the fastest spin, kept up against the friction.
    play.setSpeed = [](Container* field, bool top) {
        if (auto* s = dynamic_cast<SpinnerGameContainer*>(field)) s->setSpin(top ? 144.0f : 0.0f);
    };
    play.keepAlive = [](Container* field) {
        if (auto* s = dynamic_cast<SpinnerGameContainer*>(field)) {
            s->setTimeLeft(SpinnerGameContainer::kClock);
            if (s->getSpin() > 100) s->setSpin(144.0f);
        }
    };
    return play;
}
