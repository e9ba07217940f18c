// SPDX-License-Identifier: MIT
// How long each mode keeps the player waiting before play, at the start and after a retry, measured in
// frames of the real countdown against the timings the game is designed with (written out here, not
// read from the modes, so a changed interval fails).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "catalogue/ModeCatalogue.h"
#include "harness/ModePlays.h"

namespace {

using harness::ModeHarness;

enum class Begins { OnInput, Countdown, After };

struct Timing {
    Begins begins = Begins::OnInput;
    float first = 0, retry = 0;  // a countdown step, or the wait of a start without one, in seconds
    float go = 0;                // from "GO!" to play
    int quiet = 0;               // steps with the prompt still up before "2"
};

Timing countdown(float first, float retry, float go, int quiet = 0) {
    return {Begins::Countdown, first, retry, go, quiet};
}
Timing after(float first, float retry) {
    return {Begins::After, first, retry};
}
const Timing kOnInput{};

// Every mode that makes a playfield has a row.
const std::map<int, Timing>& timings() {
    static const std::map<int, Timing> rows = {
        {0, kOnInput},                         // FOLLOW
        {1, countdown(1.0f, 0.8f, 0.8f)},      // GRAVITY
        {2, kOnInput},                         // PANEL
        {3, kOnInput},                         // JOYSTICK
        {4, kOnInput},                         // AVOID
        {5, countdown(1.0f, 0.8f, 0.8f)},      // ZIGZAG
        {6, after(0.3f, 0.3f)},                // DODGE
        {7, countdown(1.0f, 0.8f, 0.8f)},      // DASH
        {8, countdown(1.0f, 0.8f, 0.2f)},      // CLIMB
        {9, countdown(0.8f, 0.8f, 0.1f)},      // SPLIT
        {10, countdown(1.0f, 0.8f, 0.8f)},     // 2CARS
        {11, after(0.3f, 0.3f)},               // CATCH
        {12, countdown(0.8f, 0.8f, 0.5f, 1)},  // JUMP
        {13, countdown(1.2f, 0.8f, 0.5f, 1)},  // RUSH
        {14, countdown(0.8f, 0.8f, 0.5f, 1)},  // SMASH
        {15, countdown(0.8f, 0.8f, 0.5f, 1)},  // 2BLOCKS
        {16, countdown(1.0f, 0.8f, 0.2f)},     // UP
        {17, kOnInput},                        // LEAP
        {18, countdown(1.0f, 0.5f, 0.2f)},     // RADICAL
        {19, countdown(1.0f, 0.5f, 0.2f, 1)},  // MATCH
        {20, countdown(1.0f, 0.5f, 0.2f, 1)},  // SPRING
        {21, kOnInput},                        // WHEEL: its first tap, taken from 0.3 s on
        {22, countdown(1.0f, 0.5f, 0.2f, 1)},  // RUN
        {23, kOnInput},                        // DUALLINE
        {24, kOnInput},                        // PLANES
        {25, after(1.0f, 0.3f)},               // BRAIN
        {27, countdown(1.0f, 0.8f, 0.2f)},     // FLOORS
        {28, countdown(1.0f, 0.8f, 0.8f)},     // ZAGA
        {29, countdown(1.2f, 0.8f, 0.5f, 1)},  // DISCOLOR
        {30, countdown(1.0f, 0.8f, 0.2f, 1)},  // TUNNEL
        {31, countdown(1.0f, 0.5f, 0.2f, 1)},  // TWIST
        {32, countdown(1.0f, 0.8f, 0.5f, 1)},  // WALL
        {33, countdown(0.8f, 0.5f, 0.2f, 1)},  // FLY
        {34, countdown(0.8f, 0.8f, 0.5f, 1)},  // SHOOT
        {35, countdown(0.8f, 0.5f, 0.2f, 1)},  // FALL
        {36, kOnInput},                        // SPINNER
        {37, kOnInput},                        // BEAT
        {38, kOnInput},                        // BALL VS BLOCK
        {39, kOnInput},                        // JOIN
        {40, kOnInput},                        // LAVA
        {41, kOnInput},                        // FLAPPY
        {42, kOnInput},                        // BOUNCE
        {43, kOnInput},                        // PIANO TILE
        {44, kOnInput},                        // SNAKE
    };
    return rows;
}

int frames(float seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

// The frames from the start (or a retry) at which the tip first showed "2" and "GO!", and play began;
// -1 for what never came within `limit` frames.
struct Seen {
    int two = -1, go = -1, play = -1;
};

Seen watchStart(ModeHarness& h, int limit) {
    Seen seen;
    size_t calls = h.listener().calls.size();
    for (int frame = 1; frame <= limit && seen.play < 0; ++frame) {
        h.step();
        const auto& all = h.listener().calls;
        for (; calls < all.size(); ++calls) {
            const harness::ListenerCall& c = all[calls];
            if (c.name != "onVisibleTip" || !c.visible) continue;
            if (c.text == "2" && seen.two < 0) seen.two = frame;
            if (c.text == "GO!" && seen.go < 0) seen.go = frame;
        }
        if (h.container()->isPlaying()) seen.play = frame;
    }
    return seen;
}

void expectTiming(const Seen& seen, const Timing& t, bool retry) {
    const float step = retry ? t.retry : t.first;
    // A scheduled step may land one frame either side of its exact time.
    constexpr int kSlack = 1;
    switch (t.begins) {
        case Begins::OnInput:
            EXPECT_EQ(seen.play, -1) << "waits for the player's input";
            EXPECT_EQ(seen.two, -1);
            break;
        case Begins::After:
            EXPECT_EQ(seen.two, -1) << "no countdown is shown";
            EXPECT_NEAR(seen.play, frames(step), kSlack);
            break;
        case Begins::Countdown: {
            const int two = frames(step * static_cast<float>(t.quiet + 1));
            const int go = frames(step * static_cast<float>(t.quiet + 3));
            EXPECT_NEAR(seen.two, two, kSlack)
                << "\"2\" after " << t.quiet << " quiet steps of " << step << " s";
            EXPECT_NEAR(seen.go, go, kSlack + 1);
            EXPECT_NEAR(seen.play, go + frames(t.go), kSlack + 2) << "play " << t.go << " s after \"GO!\"";
            break;
        }
    }
}

class StartTiming : public ::testing::TestWithParam<int> {};

TEST_P(StartTiming, TheCountdownAtTheStartAndAfterARetryTakesItsDesignedFrames) {
    const auto row = timings().find(GetParam());
    ASSERT_NE(row, timings().end()) << "mode " << GetParam() << " needs a row in this file's timings";
    const Timing& t = row->second;
    const harness::ModePlay* play = harness::findModePlay(GetParam());
    ASSERT_NE(play, nullptr);

    ModeHarness h({harness::RendererKind::Null, harness::Hosting::Minimal});
    ASSERT_NE(h.startMode(GetParam()), nullptr);
    const int limit = frames(8.0f);
    {
        SCOPED_TRACE("first start");
        expectTiming(watchStart(h, limit), t, false);
    }
    if (t.begins == Begins::OnInput) return;  // a retry waits the same way; the contract suite covers it

    play->startPlay(h);  // some rows' miss needs what their start does after the countdown (a first touch)
    if (!h.container()->isGameOver()) play->causeMiss(h);
    ASSERT_TRUE(h.container()->isGameOver());
    h.step(60);
    h.retry();
    SCOPED_TRACE("after a retry");
    expectTiming(watchStart(h, limit), t, true);
}

std::vector<int> playableModes() {
    std::vector<int> out;
    for (int i = 0; i < kModeCount; ++i)
        if (const ModeRecord* r = findModeRecord(i); r && r->create) out.push_back(i);
    return out;
}

std::string modeName(const ::testing::TestParamInfo<int>& param) {
    return "mode" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, StartTiming, ::testing::ValuesIn(playableModes()), modeName);

}  // namespace
