// SPDX-License-Identifier: MIT
#pragma once
// How tests and benchmarks play each mode: one row per mode, in tests/harness/plays/<Class>.cpp. The
// contract suite runs every catalogue mode through its row; the per-frame benchmark reuses it.
//
//   OS_MODE_PLAY(1) {
//       harness::ModePlay play;
//       play.startPlay = [](harness::ModeHarness& h) { h.runSeconds(3.85f); };  // countdown over
//       play.causeMiss = [](harness::ModeHarness& h) { h.tilt(0.6); h.runSeconds(2); };
//       return play;
//   }
#include <functional>
#include <vector>

#include "harness/ModeHarness.h"

namespace harness {

struct ModePlay {
    int modeIndex = -1;
    // From just after the start (or a retry) until the mode is playing (Container::isPlaying()).
    std::function<void(ModeHarness&)> startPlay;
    // From playing to a game over within a few seconds of play; leaves fingers up.
    std::function<void(ModeHarness&)> causeMiss;
    // Benchmark only: hold the mode at its starting (false) or top (true) speed or fullest field.
    std::function<void(Container*, bool topSpeed)> setSpeed = [](Container*, bool) {};
    // Benchmark only: run every frame so play never ends while measured; must cost next to nothing.
    std::function<void(Container*)> keepAlive = [](Container*) {};
};

// The row of a mode index, or null.
const ModePlay* findModePlay(int modeIndex);
// Every row, by mode index.
std::vector<const ModePlay*> allModePlays();

struct ModePlayRegistrar {
    ModePlayRegistrar(int modeIndex, ModePlay (*make)());
};

// --- small helpers rows share -------------------------------------------------------------------------
// The body meets nothing any more (already ghosted bodies are left alone, so it is cheap every frame).
void ghost(b2Body* body);
// The playfield's balls meet nothing.
void ghostBalls(Container* field);
// A tap: down, one frame, up, one frame.
void tap(ModeHarness& h, engine::Vec2 at, int finger = 0);
// startPlay of the modes that begin when a finger lands on what it steers: down at `at`, one frame.
std::function<void(ModeHarness&)> touchToStart(engine::Vec2 at);
// causeMiss of the modes whose finger steers into a wall: down at `from`, one frame, a drag to `to` over
// `frames` frames, `holdFrames` more frames held there, up, one frame.
std::function<void(ModeHarness&)> dragToMiss(engine::Vec2 from, engine::Vec2 to, int frames,
                                             int holdFrames = 0);
// setSpeed of the modes whose speed follows the distance covered: none, or `top` points of it.
template <class Mode>
std::function<void(Container*, bool)> distanceSpeed(float top) {
    return [top](Container* field, bool atTop) {
        if (auto* mode = dynamic_cast<Mode*>(field)) mode->setDistance(atTop ? top : 0.0f);
    };
}

}  // namespace harness

#define OS_MODE_PLAY_CAT2(a, b) a##b
#define OS_MODE_PLAY_CAT(a, b) OS_MODE_PLAY_CAT2(a, b)
// Defines the row of mode `index`: the body that follows returns a harness::ModePlay.
#define OS_MODE_PLAY(index)                                                         \
    static harness::ModePlay OS_MODE_PLAY_CAT(osModePlay, index)();                 \
    static const harness::ModePlayRegistrar OS_MODE_PLAY_CAT(osModePlayRow, index)( \
        index, &OS_MODE_PLAY_CAT(osModePlay, index));                               \
    static harness::ModePlay OS_MODE_PLAY_CAT(osModePlay, index)()
