// The cost of one frame of a mode during play: input, the mode's update (scroll, world step, contact
// walk), actions and the draw submission, measured as Director::step with each renderer.
//
// Each mode adds one ModeCase: how to make its playfield, how to put it into play, how to hold it at its
// starting and its top speed, and how to keep it alive. The ball meets nothing (in 2CARS the squares are
// made harmless and the cars collect every circle in their lane), so play never ends while measured.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/ModeHarness.h"
#include "lines/GameContainer.h"
#include "modes/CarGameContainer.h"
#include "modes/GravityGameContainer.h"
#include "modes/JoystickGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/ModeCatalogue.h"

namespace {

using harness::ModeHarness;

struct ModeCase {
    std::string name;
    int modeIndex;
    ModeHarness::Factory factory;
    std::function<void(ModeHarness&)> startPlay;              // from the start to playing
    std::function<void(Container*, bool topSpeed)> setSpeed;  // whatever drives the speed
    std::function<void(Container*)> keepAlive;                // run every frame; must cost next to nothing
};

void ghost(b2Body* body) {
    for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        if (filter.maskBits == 0) continue;  // already a ghost: refiltering every frame would cost
        filter.maskBits = 0;
        f->SetFilterData(filter);
    }
}

void ghostBall(Container* field) {
    if (field && field->getBall()) ghost(field->getBall()->getBody());
}

// A road holds a car and two or three objects: walking it is a handful of pointer hops.
void ghostSquares(Container* field) {
    auto* cars = dynamic_cast<CarGameContainer*>(field);
    for (int side = 0; cars && side < 2; ++side) {
        RoadContainer* road = cars->getRoad(side);
        if (!road || !road->getWorld()) continue;
        for (b2Body* b = road->getWorld()->GetBodyList(); b; b = b->GetNext()) {
            engine::Node* node = nodeForBody(b);
            if (node && node->getTag() == kTagSquare) ghost(b);
        }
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
         },
         ghostBall},
        {"GRAVITY", 1, makePlayfield<GravityGameContainer>, [](ModeHarness& h) { h.runSeconds(3.85f); },
         [](Container* field, bool top) {
             if (auto* g = dynamic_cast<GravityGameContainer*>(field)) g->setDistance(top ? 220000.0f : 0.0f);
         },
         ghostBall},
        {"JOYSTICK", 3, makePlayfield<JoystickGameContainer>,
         [](ModeHarness& h) {
             h.touchBegin({320, 250});
             h.step();
         },
         [](Container* field, bool top) {
             if (auto* j = dynamic_cast<JoystickGameContainer*>(field))
                 j->setDistance(top ? 220000.0f : 0.0f);
         },
         ghostBall},
        {"2CARS", 10, makePlayfield<CarGameContainer>, [](ModeHarness& h) { h.runSeconds(3.85f); },
         [](Container* field, bool top) {
             auto* cars = dynamic_cast<CarGameContainer*>(field);
             for (int side = 0; cars && side < 2; ++side)
                 if (RoadContainer* road = cars->getRoad(side)) road->setTotal(top ? 40000.0f : 0.0f);
         },
         ghostSquares},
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
    mode.setSpeed(field, top);
    for (int i = 0; i < 120; ++i) {  // settle: the track ahead built, a few pieces passed
        mode.keepAlive(field);
        h.step();
    }
    if (!top) mode.setSpeed(field, false);
    for (auto _ : state) {
        mode.keepAlive(field);
        h.step();
        if (!top && state.iterations() % 600 == 0) mode.setSpeed(field, false);  // stay near the start
    }
    const bool over = h.listener().count("onGameOver") > 0;
    if (over) state.SkipWithError("the game ended while measured");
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
