// SPDX-License-Identifier: MIT
// The cost and the fill of a frame of the screens around play: the start menu, the first-run guide over
// it, the ball list, the style chooser and the game over dialog after a game of FOLLOW, FLOORS and
// TUNNEL, in the real game scene, headless. "screens" is how
// many times over the frame the quads filled; "screens_whole" the same frame with every quad drawn whole
// (nothing skipped: what every frame filled before drawing learnt to skip).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_states.h"

namespace {

using bench_states::Screen;
using harness::ModeHarness;

void runScreen(benchmark::State& state, Screen screen, int modeIndex, harness::RendererKind kind) {
    ModeHarness h(harness::Options{kind, harness::Hosting::Scene});
    if (!bench_states::showScreen(h, screen, modeIndex)) {
        state.SkipWithError("the screen could not be shown");
        return;
    }
    engine::Renderer* r = h.renderer();
    r->setQuickDrawing(false);
    h.step();
    const double whole = r->screensFilled();
    r->setQuickDrawing(true);
    h.step();
    for (auto _ : state) h.step();
    state.counters["screens"] = r->screensFilled();
    state.counters["screens_whole"] = whole;
    state.counters["quads"] = double(r->quadsDrawn());
    state.SetLabel(kind == harness::RendererKind::Null ? "null renderer" : "offscreen SDL");
}

// Registered from main: the play rows (which the game over dialogs look up) register themselves in static
// initialisers of other files.
void registerScreens() {
    struct Row {
        std::string name;
        Screen screen;
        int modeIndex;
    };
    std::vector<Row> rows = {{"Menu", Screen::Menu, 0},
                             {"Guide", Screen::Guide, 0},
                             {"GameOver", Screen::GameOver, 0},
                             {"BallList", Screen::BallList, 0},
                             {"StyleChooser", Screen::StyleChooser, 0}};
    for (const char* over : {"FLOORS", "TUNNEL"}) {
        const int index = bench_states::modeIndexOf(over);
        if (index >= 0) rows.push_back({std::string("GameOver over ") + over, Screen::GameOver, index});
    }
    for (const Row& row : rows) {
        for (auto kind : {harness::RendererKind::Null, harness::RendererKind::Offscreen}) {
            const std::string full =
                row.name + "/" + (kind == harness::RendererKind::Null ? "null" : "offscreen") + "/frame";
            benchmark::RegisterBenchmark(full.c_str(), [row, kind](benchmark::State& s) {
                runScreen(s, row.screen, row.modeIndex, kind);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerScreens();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
