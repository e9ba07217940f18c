// The cost of one frame of a mode during play: input, the mode's update (scroll, world step, contact
// walk), actions and the draw submission, measured as Director::step with each renderer.
//
// Each mode adds one ModeCase: how to make its playfield, how to put it into play and how to hold it at
// its starting and its top speed. The ball is made to meet nothing so play never ends while measured.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/ModeHarness.h"
#include "lines/GameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/ModeCatalogue.h"

namespace {

using harness::ModeHarness;

struct ModeCase {
    std::string name;
    int modeIndex;
    ModeHarness::Factory factory;
    std::function<void(ModeHarness&)> startPlay;              // from waiting to playing
    std::function<void(Container*, bool topSpeed)> setSpeed;  // distance or whatever drives the speed
};

void ghostBall(Container* field) {
    if (!field || !field->getBall() || !field->getBall()->getBody()) return;
    for (b2Fixture* f = field->getBall()->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.maskBits = 0;
        f->SetFilterData(filter);
    }
}

const std::vector<ModeCase>& modeCases() {
    static const std::vector<ModeCase> cases = {
        {"FOLLOW", 0, makePlayfield<GameContainer>,
         [](ModeHarness& h) {
             h.touchBegin({320, 300});
             h.step();
         },
         [](Container* field, bool top) {
             if (auto* follow = dynamic_cast<GameContainer*>(field))
                 follow->setDistance(top ? 120000.0f : 0.0f);
         }},
        // GRAVITY, 2CARS, JOYSTICK: add their rows here as their playfields land.
    };
    return cases;
}

void runModeFrame(benchmark::State& state, const ModeCase& mode, harness::RendererKind renderer, bool top) {
    ModeHarness h(harness::Options{renderer, harness::Hosting::Minimal});
    Container* field = h.startMode(mode.modeIndex, mode.factory);
    if (!field) {
        state.SkipWithError("the mode could not be started");
        return;
    }
    mode.startPlay(h);
    ghostBall(field);
    mode.setSpeed(field, top);
    h.step(120);  // settle: the track ahead built, a few segments passed
    if (!top) mode.setSpeed(field, false);
    for (auto _ : state) {
        h.step();
        if (!top && state.iterations() % 600 == 0) mode.setSpeed(field, false);  // stay near the start
    }
    state.counters["quads"] = double(h.renderer() ? h.renderer()->quadsDrawn() : 0);
    state.counters["bodies"] = double(field->getWorld() ? field->getWorld()->GetBodyCount() : 0);
    state.SetLabel(std::string(renderer == harness::RendererKind::Null ? "null renderer" : "offscreen SDL") +
                   (top ? ", top speed" : ", starting speed"));
}

const bool registered = [] {
    for (const ModeCase& mode : modeCases()) {
        for (auto renderer : {harness::RendererKind::Null, harness::RendererKind::Offscreen}) {
            for (bool top : {false, true}) {
                const std::string name = mode.name + "/" +
                                         (renderer == harness::RendererKind::Null ? "null" : "offscreen") +
                                         "/" + (top ? "top" : "start");
                benchmark::RegisterBenchmark(name.c_str(), [&mode, renderer, top](benchmark::State& s) {
                    runModeFrame(s, mode, renderer, top);
                })->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
