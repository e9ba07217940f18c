// SPDX-License-Identifier: MIT
// The contract every mode keeps with the scene, run over every catalogue mode that makes a playfield.
// A mode joins by its catalogue row and its play row (tests/harness/plays); its own test file then holds
// only its own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/particles.h"
#include "harness/ModePlays.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using harness::Hosting;
using harness::ModeHarness;
using harness::ModePlay;
using harness::Options;
using harness::RendererKind;

// Set before each start, and again before the retries whose layouts are compared, so that whatever
// a mode derives from the clock comes out the same each time.
constexpr int64_t kLayoutClock = 1'700'000'123'000'000;

// Catalogue rows without a create function make no playfield and are left out, as are numbers with
// no row.
std::vector<int> playableModes() {
    std::vector<int> out;
    for (int i = 0; i < kModeCount; ++i)
        if (const ModeRecord* r = findModeRecord(i); r && r->create) out.push_back(i);
    return out;
}

// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores: "BALL VS BLOCK" at 38 gives mode38_BALL_VS_BLOCK. The number keeps names
// unique when two titles fold into the same text.
std::string modeName(const ::testing::TestParamInfo<int>& info) {
    std::string title = findModeRecord(info.param)->title.en();
    std::string out = "mode" + std::to_string(info.param) + "_";
    // The cast matters for titles with bytes above 127: isalnum is undefined for a negative char.
    for (char c : title) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// What a player would see of a laid-out playfield: pieces, bodies, the ball, the tip.
struct Layout {
    size_t children = 0;
    int bodies = 0;
    std::vector<std::tuple<int, int>> positions;  // every child but a crash burst, to a tenth of a point
    engine::Vec2 ball;
    std::string tip;
    bool tipVisible = false;

    // Compares members one by one. The ball is compared as it is, without the rounding the
    // positions get.
    bool operator==(const Layout&) const = default;
};

// GoogleTest prints this when two layouts differ. Positions are not printed, so two layouts that
// read alike here differ in their positions.
std::ostream& operator<<(std::ostream& os, const Layout& l) {
    return os << l.children << " children, " << l.bodies << " bodies, ball at (" << l.ball.x << ","
              << l.ball.y << "), tip " << (l.tipVisible ? "shown" : "hidden") << " \"" << l.tip << "\"";
}

Layout layoutOf(ModeHarness& h) {
    Layout l;
    Container* field = h.container();
    for (const auto& child : field->getChildren()) {
        if (dynamic_cast<engine::ParticleSystem*>(child.get())) continue;  // the last crash may still burn
        ++l.children;
        const engine::Vec2 p = child->getPosition();
        // Rounding to tenths hides float noise: 90.04 and 90.01 both become 900.
        l.positions.emplace_back(static_cast<int>(std::lround(p.x * 10)),
                                 static_cast<int>(std::lround(p.y * 10)));
    }
    // Sorted so that the order in which children were added does not count as a difference.
    std::sort(l.positions.begin(), l.positions.end());
    // A playfield may have no world or no ball; it then reports zero bodies and the default
    // position.
    l.bodies = field->getWorld() ? field->getWorld()->GetBodyCount() : 0;
    if (field->getBall()) l.ball = field->getBall()->getPosition();
    l.tip = h.tipText();
    l.tipVisible = h.tipVisible();
    return l;
}

// Adds up the reported heights since the listener was last cleared; the tests use it to show that
// nothing was scored.
int scoreDeltas(const harness::RecordingListener& l) {
    int sum = 0;
    for (int d : l.heights()) sum += d;
    return sum;
}

// Releases fingers 0 and 1, the two these tests use, and levels the tilt, whichever of them a play
// row left held.
void liftFingers(ModeHarness& h) {
    for (int finger = 0; finger < 2; ++finger) {
        h.touchMove({320, 500}, finger);
        h.touchEnd({320, 500}, finger);
    }
    h.tilt(0);
}

class ModeContract : public ::testing::TestWithParam<int> {
  protected:
    // A fatal failure here keeps the test body from running, so the tests use play and its two
    // functions without checking them again.
    void SetUp() override {
        record = findModeRecord(GetParam());
        play = harness::findModePlay(GetParam());
        ASSERT_NE(play, nullptr) << "mode " << GetParam() << " makes a playfield but has no play row in "
                                 << "tests/harness/plays";
        ASSERT_TRUE(play->startPlay && play->causeMiss) << "its play row must say how to play and miss";
    }
    // Each call builds a fresh harness and drops the previous one, so a container from an earlier
    // start must not be used afterwards; take the returned one.
    Container* start(Hosting hosting = Hosting::Minimal, bool chinese = false) {
        h = std::make_unique<ModeHarness>(
            Options{RendererKind::Null, hosting, 1'700'000'000'000'000, chinese});
        // Must come before startMode, since the first layout may already depend on the clock.
        h->clock().setNow(kLayoutClock);
        return h->startMode(GetParam());
    }
    // Tells modes that wait for the player's touch from those that get going by themselves.
    bool startsOnInput(Container* field) const {
        return field->getPlayStart().kind == PlayStart::Kind::OnInput;
    }
    const ModeRecord* record = nullptr;
    const ModePlay* play = nullptr;
    std::unique_ptr<ModeHarness> h;
};

TEST_P(ModeContract, ThePreviewStaysStill) {
    h = std::make_unique<ModeHarness>(Options{RendererKind::Null, Hosting::Scene});
    // Stored before the launch, because the scene picks its preview from the stored level.
    h->storeInt(KEY_CURRENT_LEVEL, GetParam());
    ASSERT_TRUE(h->launchScene());
    Container* preview = h->container();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->getModeRecord(), record) << "the preview is the stored mode's playfield";
    std::vector<b2Vec2> before;
    // With no world the loop does not run and both lists stay empty, so such a mode passes this
    // part.
    for (b2Body* b = preview->getWorld() ? preview->getWorld()->GetBodyList() : nullptr; b; b = b->GetNext())
        before.push_back(b->GetPosition());
    // Two seconds, long enough for gravity or a left-over velocity to show.
    h->step(120);
    std::vector<b2Vec2> after;
    for (b2Body* b = preview->getWorld() ? preview->getWorld()->GetBodyList() : nullptr; b; b = b->GetNext())
        after.push_back(b->GetPosition());
    // Bodies are matched by their place in the world's list, which holds only while none is added
    // or removed; unequal sizes stop the test before the indexing.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].x, after[i].x);
        EXPECT_EQ(before[i].y, after[i].y);
    }
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_EQ(h->score(), 0);
}

TEST_P(ModeContract, StartReportsResetAndThePromptOnceInBothLanguagesAndScoresNothingBeforePlay) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese user" : "English user");
        Container* field = start(Hosting::Minimal, chinese);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(h->listener().count("onResetGame"), 1);
        // Null for a mode without a text prompt; the test then expects the first tip call to hide
        // the tip.
        const char* prompt = record->prompt.pick(chinese);
        const auto& calls = h->listener().calls;
        // The first tip call is the one judged, so a tip shown by mistake and hidden again
        // straight after is still caught.
        const auto firstTip = std::find_if(calls.begin(), calls.end(), [](const harness::ListenerCall& c) {
            return c.name == "onVisibleTip";
        });
        ASSERT_NE(firstTip, calls.end()) << "the start shows or hides the tip";
        if (prompt) {
            EXPECT_TRUE(firstTip->visible);
            EXPECT_EQ(firstTip->text, prompt);
            // Counts repeats of the same prompt over the whole start, which the check of the first
            // call alone would miss.
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                    [&](const harness::ListenerCall& c) {
                                        return c.name == "onVisibleTip" && c.visible && c.text == prompt;
                                    }),
                      1);
        } else {
            EXPECT_FALSE(firstTip->visible) << "a mode without a text prompt hides the tip";
        }
        h->step(30);
        EXPECT_EQ(scoreDeltas(h->listener()), 0) << "nothing scores before play";
        EXPECT_EQ(h->listener().count("onGameOver"), 0);
    }
}

TEST_P(ModeContract, AGameOverIsReportedOnceAndFreezesScoring) {
    Container* field = start();
    ASSERT_NE(field, nullptr);
    play->startPlay(*h);
    EXPECT_TRUE(field->isPlaying()) << "the play row's start puts the mode into play";
    play->causeMiss(*h);
    ASSERT_EQ(h->listener().count("onGameOver"), 1) << "the play row's miss ends the game";
    EXPECT_TRUE(field->isGameOver());
    // Taken after the miss, so points earned during play or by the miss itself are allowed.
    const int height = h->listener().height;
    // The play row may have left a finger down; lifting it first makes the taps below real new
    // touches.
    liftFingers(*h);
    h->step();
    for (engine::Vec2 p : {engine::Vec2{160, 300}, engine::Vec2{480, 300}, engine::Vec2{320, 800}})
        harness::tap(*h, p);
    // Two more seconds give a late second report or a late score time to turn up.
    h->step(120);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->listener().height, height) << "no score after the game over";
}

TEST_P(ModeContract, ThreeRetriesRestoreTheFirstLayout) {
    Container* field = start();
    ASSERT_NE(field, nullptr);
    // The reference is taken straight after the start, before any step or input.
    const Layout first = layoutOf(*h);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("retry " + std::to_string(round));
        play->startPlay(*h);
        play->causeMiss(*h);
        ASSERT_TRUE(field->isGameOver());
        liftFingers(*h);
        h->step(60);
        // Play and the wait moved the clock on, so it is put back before the retry lays out the
        // field.
        h->clock().setNow(kLayoutClock);
        h->retry();
        Layout want = first;
        // Some modes show their prompt only at the first start; after a retry their tip must be
        // empty and hidden, with the rest of the layout unchanged.
        if (!field->promptsOnRetry()) {
            want.tip = "";
            want.tipVisible = false;
        }
        EXPECT_EQ(layoutOf(*h), want);
        EXPECT_FALSE(field->isGameOver());
        EXPECT_FALSE(field->isPlaying());
        EXPECT_EQ(h->listener().height, 0) << "the score starts again from zero";
    }
}

TEST_P(ModeContract, AFingerOrTiltHeldThroughARetryDoesNotResume) {
    Container* field = start();
    ASSERT_NE(field, nullptr);
    play->startPlay(*h);
    play->causeMiss(*h);
    ASSERT_TRUE(field->isGameOver());
    // The finger goes down and the tilt begins after the game over, and both last through the
    // retry.
    h->touchBegin({320, 300}, 1);
    h->tilt(0.5);
    h->step(30);
    h->retry();
    // Cleared after the retry, so the checks below see only what the new game reports.
    h->listener().clear();
    // Both fingers move: finger 1 is surely held, and finger 0 may still be down from the play
    // row.
    h->touchMove({330, 320});
    h->touchMove({330, 320}, 1);
    h->step();
    liftFingers(*h);
    h->step(10);
    for (const auto& call : h->listener().calls)
        EXPECT_FALSE(call.name == "onVisibleDesc" && call.visible) << "no resume hint for a new game";
    EXPECT_EQ(scoreDeltas(h->listener()), 0);
    // Modes that start by themselves are left out, as their play does not depend on a touch.
    if (startsOnInput(field)) {
        EXPECT_FALSE(field->isPlaying()) << "the new game waits for a new touch";
    }
}

TEST_P(ModeContract, BackgroundAndForegroundKeepOneClock) {
    Container* field = start();
    ASSERT_NE(field, nullptr);
    // Only modes that begin without a touch have a wait to measure; it is timed once undisturbed
    // and once with a break.
    if (!startsOnInput(field)) {
        // Frames to play in a plain start, then with a spell in the background mid-countdown.
        int plain = 0;
        while (!field->isPlaying() && plain < 600) h->step(), ++plain;
        field = start();
        // Half the measured wait at most, so the break falls before play: a wait of 192 frames
        // gives 30, one of 20 gives 10.
        const int before = std::min(30, plain / 2);  // frames before the background, ahead of play
        h->step(before);
        h->enterBackground();
        // Four seconds, longer than a countdown such as 192 frames, so one that kept running would
        // show as play.
        h->step(240);
        EXPECT_FALSE(field->isPlaying()) << "the countdown waits while in the background";
        h->enterForeground();
        // Continues from the frames stepped before the break; the 240 in the background are not
        // counted, so the total must match the plain start to within a frame.
        int resumed = before;
        while (!field->isPlaying() && resumed < 600) h->step(), ++resumed;
        EXPECT_NEAR(resumed, plain, 1);
        // The field is already in play here, and startPlay needs a new game.
        field = start();
    }
    play->startPlay(*h);
    h->step(10);
    const int height = h->listener().height;
    h->enterBackground();
    h->step(240);
    EXPECT_EQ(h->listener().height, height) << "nothing moves in the background";
    EXPECT_EQ(h->listener().count("onGameOver"), 0);
    h->enterForeground();
    // Back from the background, the game waits for the player instead of running on at once.
    h->step(180);
    EXPECT_EQ(h->listener().height, height) << "nothing moves until the player touches";
    EXPECT_FALSE(field->isGameOver());
    EXPECT_TRUE(field->isHeldAfterBackground());
    // These modes resume by a touch of their own kind, so the hint and the plain touch below do
    // not apply to them.
    if (field->resumesByItsOwnTouch()) return;  // the touch its own rule asks for resumes it
    EXPECT_TRUE(h->listener().descVisible) << "the resume hint says so";
    // Everything is lifted first, so the touch that follows counts as a new one and not as a
    // finger held through the break.
    liftFingers(*h);
    h->touchBegin({320, 900}, 1);
    h->step();
    EXPECT_FALSE(field->isHeldAfterBackground());
    EXPECT_FALSE(h->listener().descVisible);
}

TEST_P(ModeContract, AHiddenPlayfieldIgnoresInput) {
    Container* field = start();
    ASSERT_NE(field, nullptr);
    const PlayStart::Kind kind = field->getPlayStart().kind;
    if (kind == PlayStart::Kind::Countdown) GTEST_SKIP() << "play begins after the countdown, touched or not";
    // A start that waits a moment waits on while nobody can see the playfield.
    field->setVisible(false);
    play->startPlay(*h);
    // Twelve taps spread over the field, to reach a mode that listens only in one area.
    for (float x : {80.0f, 320.0f, 560.0f})
        for (float y : {150.0f, 300.0f, 568.0f, 900.0f}) harness::tap(*h, {x, y});
    h->step(30);
    EXPECT_FALSE(field->isPlaying());
    EXPECT_EQ(scoreDeltas(h->listener()), 0);
}

// A seeded stream of fingers and tilts, the same whenever the seed is.
std::vector<harness::ListenerCall> playRandom(int mode, unsigned seed, int* score) {
    // Each run has its own harness and the same clock, so nothing carries over from one to the
    // next. If the mode does not start, the result is empty and the score is left as the caller
    // set it.
    ModeHarness h(Options{RendererKind::Null, Hosting::Minimal});
    h.clock().setNow(kLayoutClock);
    if (!h.startMode(mode)) return {};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(0, 640), y(0, 1136), g(-1, 1);
    bool down = false;
    engine::Vec2 at;
    // Fifteen seconds of play.
    for (int frame = 0; frame < 900; ++frame) {
        // One roll decides the frame. With the finger up, 0-5 puts it down; with it down, 0-29
        // moves it and 30-35 lifts it. 97-99 tilts in either state, and the rest do nothing: a 20
        // with the finger up is an idle frame.
        const unsigned roll = rng() % 100;
        if (!down && roll < 6) {
            at = {x(rng), y(rng)};
            h.touchBegin(at);
            down = true;
        } else if (down && roll < 30) {
            // Moves wander up to 40 points each way from the last place and are not clamped, so
            // the finger may leave the field.
            at = at + engine::Vec2(g(rng) * 40, g(rng) * 40);
            h.touchMove(at);
        } else if (down && roll < 36) {
            h.touchEnd(at);
            down = false;
        } else if (roll > 96) {
            h.tilt(g(rng) * 0.6);
        }
        h.step();
    }
    *score = h.score();
    return h.listener().calls;
}

TEST_P(ModeContract, TheSameSeededInputGivesTheSameGame) {
    for (unsigned seed : {7u, 2024u}) {
        int a = 0, b = 0;
        const auto first = playRandom(GetParam(), seed, &a);
        const auto second = playRandom(GetParam(), seed, &b);
        // The calls are compared index by index, so a different count stops the test first.
        ASSERT_EQ(first.size(), second.size()) << "seed " << seed;
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].name, second[i].name) << "call " << i;
            EXPECT_EQ(first[i].value, second[i].value) << "call " << i;
            EXPECT_EQ(first[i].text, second[i].text) << "call " << i;
        }
        EXPECT_EQ(a, b);
        // A random run may well survive, so no game over is fine; two are not.
        EXPECT_LE(std::count_if(first.begin(), first.end(),
                                [](const harness::ListenerCall& c) { return c.name == "onGameOver"; }),
                  1);
    }
}

// Runs each test above once per playable mode, with modeName as the suffix, so one mode can be
// picked out by a test filter.
INSTANTIATE_TEST_SUITE_P(EveryMode, ModeContract, ::testing::ValuesIn(playableModes()), modeName);

}  // namespace
