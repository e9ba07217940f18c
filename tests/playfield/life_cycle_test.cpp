// SPDX-License-Identifier: MIT
// What the playfield base promises every mode, checked on a bare playfield rather than through whole
// modes: one game over per run, and after it nothing ticks, scores, resumes or runs on its own timers.
#include <gtest/gtest.h>

#include "probe.h"

namespace {

// Ticks, scores a point each frame of play and counts its own timer's calls.
class LifeProbe : public ProbeContainer {
  public:
    static engine::Ptr<Container> create(const ModeRecord& record) {
        return makePlayfield<LifeProbe>(record);
    }
    using Container::beginPlay;
    using Container::reportScore;

    int ticks = 0, timerCalls = 0;

  protected:
    void onPlay() override {
        schedule("probe-timer", [this](float) { ++timerCalls; });
    }
    void tick(float) override {
        ++ticks;
        reportScore(32);
    }
};

class LifeCycleTest : public ::testing::Test {
  protected:
    LifeProbe* startPlaying() {
        h = std::make_unique<harness::ModeHarness>(
            harness::Options{harness::RendererKind::Null, harness::Hosting::Minimal});
        auto* field = dynamic_cast<LifeProbe*>(h->startMode(0, LifeProbe::create));
        if (!field || !field->beginPlay()) return nullptr;
        h->step(10);
        return field;
    }
    std::unique_ptr<harness::ModeHarness> h;
};

TEST_F(LifeCycleTest, AfterTheGameOverNothingTicksScoresResumesOrRunsItsTimers) {
    LifeProbe* field = startPlaying();
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->ticks, 0);
    ASSERT_GT(field->timerCalls, 0);

    const int height = h->listener().height;
    field->showGameOver(field->getBall());
    field->showGameOver(field->getBall());  // a second miss in the same frame
    field->reportScore(32);                 // and a point in it
    EXPECT_EQ(h->listener().height, height) << "no score in the frame of the game over";
    const int ticks = field->ticks, timerCalls = field->timerCalls;
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_TRUE(field->isSchedulerAndActionsPaused());
    field->update(1.0f / 60);  // an update already under way in this frame
    EXPECT_EQ(field->ticks, ticks) << "no tick after the game over";

    EXPECT_FALSE(field->beginPlay()) << "a finished run cannot be begun again";
    h->step(60);
    EXPECT_TRUE(field->isSchedulerAndActionsPaused());
    EXPECT_EQ(field->ticks, ticks);
    EXPECT_EQ(field->timerCalls, timerCalls) << "the playfield's own timers are paused";
    EXPECT_EQ(h->listener().height, height);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(LifeCycleTest, ARetryPlaysAgainFromNothing) {
    LifeProbe* field = startPlaying();
    ASSERT_NE(field, nullptr);
    field->showGameOver(nullptr);
    h->step(60);
    h->retry();
    EXPECT_FALSE(field->isGameOver());
    EXPECT_FALSE(field->isPlaying());
    EXPECT_EQ(h->listener().height, 0);
    ASSERT_TRUE(field->beginPlay());
    const int ticks = field->ticks;
    h->step(5);
    EXPECT_EQ(field->ticks, ticks + 5);
    field->showGameOver(nullptr);
    EXPECT_EQ(h->listener().count("onGameOver"), 2) << "once per run";
}

}  // namespace
