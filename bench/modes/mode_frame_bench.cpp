// SPDX-License-Identifier: MIT
// The cost of one frame of a mode during play: input, the mode's update (scroll, world step, contact
// walk), actions and the draw submission, measured as Director::step with each renderer.
//
// Every mode with a play row (tests/harness/plays) is measured: the row puts it into play, holds it at
// its starting and its top speed, and keeps it alive, so play never ends while measured.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <string>

#include "bench_states.h"
#include "catalogue/ModeCatalogue.h"
#include "harness/ModePlays.h"

namespace {

using harness::ModeHarness;
using harness::ModePlay;

void runModeFrame(benchmark::State& state, const ModePlay& mode, harness::RendererKind renderer, bool top) {
    ModeHarness h(harness::Options{renderer, harness::Hosting::Minimal});
    Container* field = bench_states::playMode(h, mode, top);
    if (!field) {
        state.SkipWithError("the mode could not be started");
        return;
    }
    // The fill of one frame with every quad drawn whole, as drawing did before it learnt to skip.
    double whole = 0;
    if (engine::Renderer* r = h.renderer()) {
        r->setQuickDrawing(false);
        mode.keepAlive(field);
        h.step();
        whole = r->screensFilled();
        r->setQuickDrawing(true);
    }
    for (auto _ : state) {
        mode.keepAlive(field);
        h.step();
        if (!top && state.iterations() % 600 == 0) mode.setSpeed(field, false);  // stay near the start
    }
    const bool over = h.listener().count("onGameOver") > 0;
    if (over) state.SkipWithError("the game ended while measured");
    state.counters["quads"] = double(h.renderer() ? h.renderer()->quadsDrawn() : 0);
    state.counters["screens"] = h.renderer() ? h.renderer()->screensFilled() : 0;
    state.counters["screens_whole"] = whole;
    state.counters["bodies"] = double(field->getWorld() ? field->getWorld()->GetBodyCount() : 0);
    state.SetLabel(std::string(renderer == harness::RendererKind::Null ? "null renderer" : "offscreen SDL") +
                   (top ? ", top speed" : ", starting speed"));
}

// Registered from main: the play rows register themselves in static initialisers of other files, whose
// order against this file's is unspecified (an optimised build ran this first and found no rows).
int registerModeFrames() {
    int rows = 0;
    for (const ModePlay* row : harness::allModePlays()) {
        const ModePlay& mode = *row;
        const ModeRecord* record = findModeRecord(mode.modeIndex);
        if (!record || !record->create) continue;
        ++rows;
        for (auto renderer : {harness::RendererKind::Null, harness::RendererKind::Offscreen}) {
            for (bool top : {false, true}) {
                const std::string name = std::string(record->title.en()) + "/" +
                                         (renderer == harness::RendererKind::Null ? "null" : "offscreen") +
                                         "/" + (top ? "top" : "start");
                benchmark::RegisterBenchmark(name.c_str(), [&mode, renderer, top](benchmark::State& s) {
                    runModeFrame(s, mode, renderer, top);
                })->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (registerModeFrames() == 0) {
        std::fprintf(stderr, "mode_frame_bench: no mode play rows were linked in\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
