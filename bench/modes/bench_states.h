// SPDX-License-Identifier: MIT
#pragma once
// The states of the game the frame benchmarks measure, brought about once here for all of them: the
// screens around play (in the real game scene) and a mode in play, held at its starting or top speed.
#include <string>

#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"

namespace bench_states {

enum class Screen { Menu, Guide, GameOver, BallList, StyleChooser };

// The screen, settled. For the game over dialog, over a game of mode `modeIndex`. False when it could
// not be shown.
bool showScreen(harness::ModeHarness& h, Screen screen, int modeIndex = 0);

// The mode of `play` started, put into play and settled at its starting or top speed (the track ahead
// built, a few pieces passed). Null when it could not be started.
Container* playMode(harness::ModeHarness& h, const harness::ModePlay& play, bool top);

// The mode's English title, as the catalogue lists it ("" for no such mode).
std::string modeTitle(int modeIndex);
// The index of the mode titled `title`, or -1.
int modeIndexOf(const std::string& title);

}  // namespace bench_states
