// SPDX-License-Identifier: MIT
// One frame of 10,000 nodes that each run a repeat-forever action; reports the cost per node.
#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/renderer.h"

using namespace engine;

namespace {

constexpr int kNodes = 10000;

Ptr<Scene> populate(bool withUpdates) {
    auto& d = Director::getInstance();
    d.reset();
    auto scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        auto n = Node::create();
        n->setContentSize({16, 16});
        n->setPosition(static_cast<float>(i % 640), static_cast<float>(i / 640 * 8));
        auto sway = Sequence::create(MoveBy::create(0.5f, {20, 0}), MoveBy::create(0.5f, {-20, 0}));
        n->runAction(RepeatForever::create(sway));
        if (withUpdates) n->schedule("tick", [](float) {});
        scene->addChild(n);
    }
    return scene;
}

void perNode(benchmark::State& state) {
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The scheduler's share of a frame: actions only.
void BM_FrameActions(benchmark::State& state) {
    auto scene = populate(false);
    for (auto _ : state) Director::getInstance().step(1.0f / 60);
    perNode(state);
    Director::getInstance().reset();
}
BENCHMARK(BM_FrameActions)->Unit(benchmark::kMicrosecond);

// Actions plus an every-frame callback on each node.
void BM_FrameActionsAndCallbacks(benchmark::State& state) {
    auto scene = populate(true);
    for (auto _ : state) Director::getInstance().step(1.0f / 60);
    perNode(state);
    Director::getInstance().reset();
}
BENCHMARK(BM_FrameActionsAndCallbacks)->Unit(benchmark::kMicrosecond);

// A whole frame including the scene walk into a renderer that draws nothing.
void BM_FrameWithVisit(benchmark::State& state) {
    auto scene = populate(false);
    auto renderer = createNullRenderer();
    Director::getInstance().setRenderer(renderer.get());
    for (auto _ : state) Director::getInstance().step(1.0f / 60);
    perNode(state);
    Director::getInstance().setRenderer(nullptr);
    Director::getInstance().reset();
}
BENCHMARK(BM_FrameWithVisit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
