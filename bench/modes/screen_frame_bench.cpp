// SPDX-License-Identifier: MIT
// The cost and the fill of a frame of the screens around play: the start menu, the first-run guide over
// it and the game over dialog after a game of FOLLOW, in the real game scene, headless. "screens" is how
// many times over the frame the quads filled; "screens_whole" the same frame with every quad drawn whole
// (nothing skipped: what every frame filled before drawing learnt to skip).
#include <benchmark/benchmark.h>

#include <string>

#include "base/MyCCUserDefault.h"
#include "harness/ModeHarness.h"
#include "playfield/Container.h"

namespace {

using harness::ModeHarness;

enum class Screen { Menu, Guide, GameOver };

bool show(ModeHarness& h, Screen screen) {
    if (screen != Screen::Guide) h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
    if (!h.launchScene()) return false;
    h.step(60);
    if (screen == Screen::GameOver) {
        Container* follow = h.startMode(0);
        if (!follow) return false;
        h.step(30);
        follow->showGameOver(nullptr);
        h.runSeconds(1.5f);
    }
    return true;
}

void runScreen(benchmark::State& state, Screen screen, harness::RendererKind kind) {
    ModeHarness h(harness::Options{kind, harness::Hosting::Scene});
    if (!show(h, screen)) {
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

const bool registered = [] {
    const std::pair<const char*, Screen> screens[] = {
        {"Menu", Screen::Menu}, {"Guide", Screen::Guide}, {"GameOver", Screen::GameOver}};
    for (const auto& [name, screen] : screens) {
        for (auto kind : {harness::RendererKind::Null, harness::RendererKind::Offscreen}) {
            const std::string full = std::string(name) + "/" +
                                     (kind == harness::RendererKind::Null ? "null" : "offscreen") + "/frame";
            benchmark::RegisterBenchmark(full.c_str(), [screen, kind](benchmark::State& s) {
                runScreen(s, screen, kind);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
