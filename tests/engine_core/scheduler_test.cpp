// SPDX-License-Identifier: MIT
// Scheduler timing and order, and edits made from inside callbacks.
#include "engine/scheduler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "stage.h"

using namespace engine;
using engine_test::StageTest;

namespace {

// Checks on which frame scheduled callbacks run, in what order, and what happens when they change
// the schedule or the tree while it is being worked through. Tests attach callbacks to nodes, step
// the director in frames of 1/60 s and compare what the callbacks recorded. Time comes only from
// these steps, never from a clock, so exact frame numbers can be expected. Callbacks capture
// locals by reference, so several tests remove a node before its locals go out of scope.
class SchedulerTest : public StageTest {};

TEST_F(SchedulerTest, IntervalsFireOnTheirFrameWithoutDrift) {
    struct Case {
        float interval;
        int every;  // frames at 60 per second
    };
    for (Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.25f, 15}, Case{0.1f, 6}}) {
        SCOPED_TRACE(c.interval);
        Node* n = addNode();
        std::vector<int> firedAt;
        std::vector<float> passed;
        // Shared with the callback by reference. The loop below sets it before each step, so a
        // firing records the frame it happened in.
        int frame = 0;
        n->schedule(
            "t",
            [&](float dt) {
                firedAt.push_back(frame);
                passed.push_back(dt);
            },
            c.interval);
        for (frame = 1; frame <= 600; ++frame) frames(1);
        // An assertion, because `passed.front()` below needs at least one entry.
        ASSERT_EQ(firedAt.size(), static_cast<size_t>(600 / c.every));
        for (size_t i = 0; i < firedAt.size(); ++i)
            EXPECT_EQ(firedAt[i], static_cast<int>((i + 1) * c.every));
        EXPECT_NEAR(passed.front(), c.interval, 1e-3);
        // The callback refers to locals of this iteration, so it must not run in the next one.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, IntervalsThatAreNotWholeFramesCarryTheirRemainder) {
    // Fires in 600 frames of 1/60 s (ten seconds): the count a wall clock would give, stated outright.
    struct Case {
        float interval;
        int fires;
    };
    // The counts are ten seconds divided by the interval, rounded down: 10 / 0.035 is 285.7, so
    // 285. An interval of 0.025 s is one and a half frames; without the carried remainder each
    // wait would round up to two frames and give 300 runs, not 400.
    for (Case c : {Case{0.025f, 400}, Case{0.035f, 285}, Case{0.15f, 66}, Case{0.4f, 25}, Case{0.7f, 14}}) {
        SCOPED_TRACE(c.interval);
        Node* n = addNode();
        int runs = 0;
        n->schedule(
            "t", [&](float) { ++runs; }, c.interval);
        frames(600);
        EXPECT_EQ(runs, c.fires);
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, AnIntervalShorterThanTheFrameFiresEveryFrameWithABoundedTime) {
    Node* n = addNode();
    int runs = 0;
    float longest = 0;
    // Each frame brings about 0.0067 s more than the interval uses up. Carried along in full, that
    // would grow to 4 s over 600 frames, so the callback must not be handed the whole backlog.
    n->schedule(
        "t",
        [&](float dt) {
            ++runs;
            longest = std::max(longest, dt);
        },
        0.01f);
    frames(600);
    EXPECT_EQ(runs, 600);
    // The time handed over is at most one period late, however long the run.
    EXPECT_LE(longest, 0.01f + engine_test::kFrame + 1e-4f);
}

TEST_F(SchedulerTest, DelayComesFirstAndRepeatCountsExtraRuns) {
    Node* n = addNode();
    std::vector<int> firedAt;
    int frame = 0;
    // The interval is 0.5 s, with 2 repeats after the first run and a delay of 1 s.
    n->schedule(
        "t", [&](float) { firedAt.push_back(frame); }, 0.5f, 2, 1.0f);
    int onceAt = 0;
    n->scheduleOnce(
        "once", [&](float) { onceAt = frame; }, 0.25f);
    for (frame = 1; frame <= 300; ++frame) frames(1);
    // The delay alone sets the first run, at frame 60; the two repeats follow 30 frames apart.
    EXPECT_EQ(firedAt, (std::vector<int>{60, 90, 120}));
    EXPECT_EQ(onceAt, 15);
    // A schedule that has used up its runs is gone without being unscheduled.
    EXPECT_FALSE(n->isScheduled("t"));
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, FrameRunsActionsThenUpdatesThenCallbacksInSchedulingOrder) {
    std::vector<std::string> log;
    struct Updater : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update(float) override { log->push_back("update " + name); }
    };
    auto a = Ptr<Updater>(new Updater());
    auto b = Ptr<Updater>(new Updater());
    a->log = b->log = &log;
    a->name = "a";
    b->name = "b";
    scene->addChild(a);
    scene->addChild(b);
    b->scheduleUpdate();  // b before a: scheduling order, not tree order
    a->scheduleUpdate();
    // With no interval given, the callback is due every frame.
    b->schedule("t", [&](float) { log.push_back("timer b"); });
    a->schedule("t", [&](float) { log.push_back("timer a"); });
    // Started last but expected first, so the kind of work decides before the scheduling order
    // does.
    a->runAction(CallFunc::create([&] { log.push_back("action"); }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update b", "update a", "timer b", "timer a"}));
}

TEST_F(SchedulerTest, CallbacksMayEditTheScheduleAndTheTree) {
    Node* first = addNode();
    // Held in a Ptr that the first callback can clear, so the node can be destroyed in mid-frame.
    Ptr<Node> victim = Node::create();
    scene->addChild(victim);
    Node* third = addNode();
    int victimRuns = 0, selfRuns = 0, addedRuns = 0, replacedRuns = 0;
    // Scheduled before the victim's callback, so it runs first and can still prevent that one.
    first->schedule("kill", [&](float) {
        victim->removeFromParent();  // cleanup: its callback later in this frame must not run
        victim = nullptr;            // and it is destroyed right here
        first->unschedule("kill");
    });
    victim->schedule("t", [&](float) { ++victimRuns; });
    third->schedule("self", [&](float) {
        ++selfRuns;
        third->unschedule("self");
        third->schedule("added", [&](float) { ++addedRuns; });
        third->schedule("replaced", [&](float) { ADD_FAILURE() << "replaced callback ran"; });
        // The same key again replaces the callback scheduled a line earlier, which must never run.
        third->schedule("replaced", [&](float) { ++replacedRuns; });
    });
    frames(1);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(addedRuns, 0);  // joins at the next frame
    frames(2);
    EXPECT_EQ(selfRuns, 1);
    // One run in each of the two frames.
    EXPECT_EQ(addedRuns, 2);
    EXPECT_EQ(replacedRuns, 2);
}

TEST_F(SchedulerTest, OnlyRunningNodesAreTickedAndDestroyedOnesVanish) {
    int runs = 0;
    Ptr<Node> loose = Node::create();
    // Scheduling outside the scene is accepted, but the callback waits until the node is running.
    loose->schedule("t", [&](float) { ++runs; });
    frames(5);
    EXPECT_EQ(runs, 0);  // not in the scene yet
    scene->addChild(loose);
    frames(5);
    EXPECT_EQ(runs, 5);
    // With false the node keeps its schedule while it is out of the scene; it is only no longer
    // ticked.
    loose->removeFromParent(false);
    frames(5);
    EXPECT_EQ(runs, 5);
    EXPECT_TRUE(loose->isScheduled("t"));
    loose = nullptr;  // destroyed with its callback still scheduled
    frames(5);
    EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, DroppingCallbacksThatHoldTheLastReferenceToScheduledNodes) {
    // Each held node unschedules itself as it dies, in the middle of the sweep that freed it.
    for (bool viaReset : {false, true}) {
        SCOPED_TRACE(viaReset ? "director reset" : "unschedule all");
        Node* holder = addNode();
        int heldRuns = 0;
        // Many nodes, so that a single sweep sets off many nested unschedules.
        for (int i = 0; i < 200; ++i) {
            Ptr<Node> held = Node::create();
            held->scheduleUpdate();
            held->schedule("own", [&](float) { ++heldRuns; });
            // The callback's copy of `held` becomes the last reference when this iteration ends.
            // The keys differ because an equal key would replace the callback before it.
            holder->schedule("hold" + std::to_string(i), [held](float) {});
        }
        frames(1);
        if (viaReset) {
            Director::getInstance().reset();
        } else {
            holder->unscheduleAllSelectors();
        }
        frames(1);
        EXPECT_EQ(heldRuns, 0);  // never in the scene
    }
}

TEST_F(SchedulerTest, TimeScaleStretchesEverything) {
    Node* n = addNode();
    int runs = 0;
    n->schedule(
        "t", [&](float) { ++runs; }, 1.0f);
    // At half speed 60 frames make up only 0.5 s, so the one-second callback needs 120.
    Director::getInstance().getScheduler().setTimeScale(0.5f);
    frames(60);
    EXPECT_EQ(runs, 0);
    frames(60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
