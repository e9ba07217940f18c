// SPDX-License-Identifier: MIT
// The director: resolution policy, the frame's order, tasks posted from other threads, scene changes.
#include "engine/director.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/actions.h"
#include "stage.h"

using namespace engine;
using engine_test::StageTest;

namespace {

class DirectorTest : public StageTest {};

// The design size is 640 x 1136. Scale normally comes from the height: 768 x 1024 gives 1024 /
// 1136, and 768 divided by that is 852 wide. On 1080 x 2340 this would show less than 640, so the
// width decides: 1080 / 640 = 1.6875, and 2340 / 1.6875 = 1386.67. The extra 250.67 is split
// evenly, which puts the origin at -125.33.
TEST_F(DirectorTest, FixedHeightFillsTheFrameHeightAndANarrowerScreenShowsTheWholeWidth) {
    auto& d = Director::getInstance();
    struct Case {
        float w, h, visibleW, visibleH, originY, scale;
    };
    for (Case c :
         {Case{640, 1136, 640, 1136, 0, 1}, Case{768, 1024, 852, 1136, 0, 1024 / 1136.0f},
          Case{320, 568, 640, 1136, 0, 0.5f}, Case{1080, 2340, 640, 1386.67f, -125.33f, 1.6875f},
          Case{720, 1280, 640, 1137.78f, -0.89f, 1.125f}, Case{1080, 1920, 640, 1137.78f, -0.89f, 1.6875f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        d.setFrameSize(c.w, c.h);
        EXPECT_NEAR(d.getVisibleSize().width, c.visibleW, 0.5);
        EXPECT_NEAR(d.getVisibleSize().height, c.visibleH, 0.01);
        EXPECT_NEAR(d.getVisibleOrigin().x, 0, 1e-6);
        EXPECT_NEAR(d.getVisibleOrigin().y, c.originY, 0.01);
        EXPECT_FLOAT_EQ(d.getContentScale(), c.scale);
        // Pixel y grows downwards and design y upwards, so the frame's bottom left is pixel (0,
        // h).
        Vec2 bottomLeft = d.convertPixelToDesign({0, c.h});
        EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
        EXPECT_NEAR(bottomLeft.y, c.originY, 1e-2);
        Vec2 topRight = d.convertPixelToDesign({c.w, 0});
        EXPECT_NEAR(topRight.x, d.getVisibleSize().width, 1e-2);
        EXPECT_NEAR(topRight.y, c.originY + c.visibleH, 1e-2);
    }
}

TEST_F(DirectorTest, PostFromEightThreadsRunsEveryTaskOnceOnTheMainThread) {
    auto& d = Director::getInstance();
    constexpr int kThreads = 8, kEach = 500;
    std::vector<std::atomic<int>> runs(kThreads * kEach);
    std::atomic<int> offMain{0};
    const auto mainId = std::this_thread::get_id();
    // Holds the threads back until all eight exist, so that they post at the same time.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // The index is captured by value because the task runs later, when i has moved on.
                // The counters are captured by reference and outlive the tasks.
                d.post([&, idx = t * kEach + i] {
                    runs[idx]++;
                    if (std::this_thread::get_id() != mainId) offMain++;
                });
            }
        });
    }
    go = true;
    for (int frame = 0; frame < 5; ++frame) frames(1);  // steps race with the posting threads
    // Joining first guarantees that the last posts are queued before the final frames run them.
    for (auto& th : threads) th.join();
    frames(1);
    frames(1);
    for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "task " << i;
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(DirectorTest, AFrameRunsInputThenSchedulerThenTasks) {
    auto& d = Director::getInstance();
    std::vector<std::string> log;
    struct Tapper : Layer {
        std::vector<std::string>* log = nullptr;
        bool touchBegan(Touch*) override {
            log->push_back("touch");
            return true;
        }
    };
    Ptr<Tapper> layer(new Tapper());
    layer->init();
    layer->log = &log;
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    layer->schedule("t", [&](float) { log.push_back("callback"); });
    // The task is posted before the touch is queued, so the expected order can come only from the
    // frame itself and not from the order of these calls.
    d.post([&] { log.push_back("task"); });
    d.queueTouches(TouchPhase::Began, {{1, {5, 5}}});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "callback", "task"}));

    log.clear();
    d.stopAnimation();
    d.post([&] { log.push_back("task"); });
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"task"}));  // stopped: tasks only
    d.startAnimation();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "callback"}));
}

// Swapping at once could destroy the scene and the very callback that is running. The request is
// kept until the next frame and applied before that frame's callbacks, which is why oldRuns stays
// at 1.
TEST_F(DirectorTest, ReplacingTheSceneFromItsOwnCallbackWaitsForTheNextFrame) {
    auto& d = Director::getInstance();
    auto next = Scene::create();
    Scene* old = scene.get();
    int oldRuns = 0;
    scene->schedule("swap", [&](float) {
        ++oldRuns;
        d.replaceScene(next);
        EXPECT_EQ(d.getRunningScene(), old);  // still alive and running under this callback
    });
    frames(1);
    EXPECT_EQ(d.getRunningScene(), old);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(old->isRunning());
    frames(2);
    EXPECT_EQ(oldRuns, 1);  // the old scene was cleaned up
}

// One piece of each kind of pending work is left behind: an action, a scheduled callback, a posted
// task, a back key and an end request. No frame runs before the reset, so a non-zero runs would
// mean something survived it.
TEST_F(DirectorTest, ResetTearsEverythingDown) {
    auto& d = Director::getInstance();
    Node* n = addNode();
    int runs = 0;
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    n->schedule("t", [&](float) { ++runs; });
    d.post([&] { ++runs; });
    d.queueBackKey();
    d.end();
    d.reset();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_FALSE(d.isEndRequested());
    EXPECT_FALSE(scene->isRunning());
    frames(3);
    EXPECT_EQ(runs, 0);
    // Exactly 3 shows that the reset also set the frame counter back to zero.
    EXPECT_EQ(d.getFrameCount(), 3u);
}

}  // namespace
