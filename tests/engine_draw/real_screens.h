// SPDX-License-Identifier: MIT
// The game's real screens for the drawing tests, reached in the real game scene with the null renderer
// (no pixels while getting there): the menu, the first-run guide over it, FOLLOW's game over and two modes
// in play.
#pragma once

#include <functional>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"

namespace real_screens {

struct Screen {
    const char* name;
    bool firstRun;  // the guide shows over the menu
    bool covered;   // under a dimming cover, which quick drawing folds into what lies under it
    std::function<bool(harness::ModeHarness&)> reach;
};

// Into a mode's play for a couple of seconds, from the menu.
inline bool play(harness::ModeHarness& h, int modeIndex) {
    const harness::ModePlay* row = harness::findModePlay(modeIndex);
    if (!row || !h.startMode(modeIndex)) return false;
    row->startPlay(h);
    h.runSeconds(2);
    return true;
}

inline const std::vector<Screen>& all() {
    static const std::vector<Screen> screens = {
        {"menu", false, false, [](harness::ModeHarness&) { return true; }},
        {"first-run guide", true, true, [](harness::ModeHarness&) { return true; }},
        {"game over", false, true,
         [](harness::ModeHarness& h) {
             if (!h.startMode(0)) return false;
             h.step(30);
             h.container()->showGameOver(nullptr);
             h.runSeconds(1.5f);
             return true;
         }},
        {"FOLLOW in play", false, false, [](harness::ModeHarness& h) { return play(h, 0); }},
        {"GRAVITY in play", false, false, [](harness::ModeHarness& h) { return play(h, 1); }},
    };
    return screens;
}

// Launches the game scene in `h` and goes to `screen`.
inline bool show(harness::ModeHarness& h, const Screen& screen) {
    if (!screen.firstRun) h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
    if (!h.launchScene()) return false;
    h.step(60);
    return screen.reach(h);
}

// Draws the running scene into `r`'s open frame as the director does: the cover planned, then the walk.
// Gives whether a dimming cover was folded into what lies under it.
inline bool drawScene(engine::Renderer& r) {
    engine::Node* scene = engine::Director::getInstance().getRunningScene();
    scene->planVeil(r);
    const bool folded = r.veilCover() != nullptr;
    scene->visit(r, engine::AffineTransform::identity(), 1);
    return folded;
}

}  // namespace real_screens
