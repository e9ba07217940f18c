// SPDX-License-Identifier: MIT
// FOLLOW played through the mode harness: take the ball, drag it, lift, crash, retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "harness/ModeHarness.h"
#include "harness/ModeTest.h"
#include "lines/GameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;
using harness::Hosting;
using harness::ModeHarness;

// A finger here lands on the waiting ball, in the middle of the 640-point field. A touch 60 points
// higher is already refused.
constexpr Vec2 kBall{320, 300};
constexpr const char* kFollowBoard = "com.qmv.games.pathlumen.followmode.highscores";

// FOLLOW that remembers where each new segment was anchored.
class ProbeFollow : public GameContainer {
  public:
    static engine::Ptr<Container> create(const ModeRecord& record) {
        return makePlayfield<ProbeFollow>(record);
    }
    // Passes the base class's choice on unchanged, so the track is built as in play. A null line
    // is logged as type -1 without an anchor, so the two fronts describe the same segment when the
    // first call made one.
    LineBase* createRandomLine() override {
        LineBase* line = GameContainer::createRandomLine();
        if (line) anchors.push_back(line->getAnchor().y);
        kinds.push_back(line ? line->getType() : -1);
        return line;
    }
    std::vector<float> anchors;
    std::vector<int> kinds;
};

// The ball meets nothing: play runs on however the track comes.
void ghost(Container* field, bool on = true) {
    // Box2D normally lets two fixtures collide when each one's mask accepts the other's category,
    // so a zero mask on the ball is enough and the track needs no change. Passing false puts back
    // 0xFFFF, which accepts all 16 category bits.
    for (b2Fixture* f = field->getBall()->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.maskBits = on ? 0 : 0xFFFF;
        f->SetFilterData(filter);
    }
}

// Distance after `frames` frames of play from a standing start, frame by frame as the track moves.
float distanceAfter(int frames) {
    float d = 0;
    // The speed comes from the distance before this frame is added: the first frame at 240 points
    // per second adds 4. Multiplying the starting speed by the time would miss the growth.
    for (int i = 0; i < frames; ++i) d += GameContainer::speedForDistance(d) * harness::kFrame;
    return d;
}

int hiddenTips(const harness::RecordingListener& l) {
    int n = 0;
    for (const auto& c : l.calls) n += c.name == "onVisibleTip" && !c.visible;
    return n;
}

// Fixture for mode 0. A test gets a waiting field from start(), or a recording one from
// startProbe(), and take() then begins play.
class FollowTest : public harness::ModeTest<GameContainer, 0> {
  protected:
    ProbeFollow* startProbe() {
        h = std::make_unique<ModeHarness>(harness::Options{harness::RendererKind::Null, Hosting::Minimal});
        return dynamic_cast<ProbeFollow*>(h->startMode(0, ProbeFollow::create));
    }
    void take(Vec2 at = kBall, int finger = 0) {
        // When the ball is taken, the frame that follows the touch already plays, so the tests
        // count it: take() and step(79) make 80 frames.
        h->touchBegin(at, finger);
        h->step();
    }
};

TEST_F(FollowTest, WaitsWithPromptUntilTheBallIsTakenThenScrollsAt240PointsPerSecond) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "HOLD TO START");
    EXPECT_TRUE(field->getBall()->isVisible());

    GamePhysicsCCSprite* marker = harness::lowestObstacle(field);
    ASSERT_NE(marker, nullptr);
    const float y0 = marker->getPositionY();
    h->step(30);
    EXPECT_FLOAT_EQ(marker->getPositionY(), y0) << "the track stands still until the ball is held";

    take();
    EXPECT_TRUE(field->isTouching());
    EXPECT_FALSE(field->getBall()->isVisible()) << "the finger covers the ball";
    EXPECT_FALSE(h->tipVisible());
    ASSERT_NE(h->listener().last("onVisibleTip"), nullptr);
    EXPECT_FALSE(h->listener().last("onVisibleTip")->visible);
    EXPECT_EQ(field->getBall()->getBody()->GetType(), b2_dynamicBody);

    ghost(field);
    const float y1 = marker->getPositionY();
    h->step(60);
    // y1 was read after the frame inside take(), so the marker's drop covers frames 2 to 61 and
    // the first frame's share is subtracted. The field's distance counts from the start and needs
    // all 61.
    EXPECT_NEAR(y1 - marker->getPositionY(), distanceAfter(61) - distanceAfter(1), 0.01f);
    EXPECT_NEAR(y1 - marker->getPositionY(), 240.0f, 1.5f) << "240 points per second, growing slowly";
    EXPECT_NEAR(field->getDistance(), distanceAfter(61), 0.01f);
}

TEST_F(FollowTest, AMousePointerHidesNothingSoTheHeldBallStaysInView) {
    // This setting belongs to the engine and not to the field, so it would outlast the test. The
    // last line puts back true, on which the first test relies when it expects a hidden ball.
    engine::setFingerHidesWhatItHolds(false);
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    take();
    EXPECT_TRUE(field->isTouching());
    EXPECT_TRUE(field->getBall()->isVisible());
    engine::setFingerHidesWhatItHolds(true);
}

TEST_F(FollowTest, ScoreIsTheSumOfTruncatedStepsOver32) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    take();
    ghost(field);
    h->step(79);  // 80 frames of play with the one that took the ball
    auto heights = h->listener().heights();
    ASSERT_EQ(heights.size(), 80u);
    // A frame covers 4 points and a small fraction as the speed grows, and the report drops the
    // fraction. Eighty reports of 4 make 320, a score of 10.
    EXPECT_TRUE(std::all_of(heights.begin(), heights.end(), [](int d) { return d == 4; }));
    EXPECT_EQ(h->score(), 320 / 32);

    // 285 points per second: a step of 4.75 reports 4, so the score lags the distance.
    field->setDistance(5000);
    // Clears the log but not the score, so new reports add to the earlier 320. If all 64 steps
    // report 4, the sum is 576 and the score 18.
    h->listener().clear();
    h->step(64);
    heights = h->listener().heights();
    ASSERT_EQ(heights.size(), 64u);
    EXPECT_EQ(heights.front(), 4);
    const int sum = std::accumulate(heights.begin(), heights.end(), 0);
    EXPECT_EQ(h->score(), (320 + sum) / 32);
    EXPECT_LT(h->score(), int(field->getDistance() / 32));
}

TEST_F(FollowTest, ATouchAwayFromTheBallIsRefused) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // The points lie far above the ball, 60 points above its centre and off the left edge. Each
    // touch is ended before the next, so finger 0 always arrives afresh.
    for (Vec2 p : {Vec2{100, 900}, Vec2{320, 360}, Vec2{-50, 300}}) {
        take(p);
        h->touchEnd(p);
        h->step();
    }
    EXPECT_FALSE(field->isTouching());
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);
    EXPECT_EQ(hiddenTips(h->listener()), 0);
    EXPECT_TRUE(h->tipVisible());
}

TEST_F(FollowTest, ASecondFingerIsRefusedAndLiftingTheOwnerPauses) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    take(kBall, 0);
    ghost(field);
    take(kBall, 1);  // lands on the (hidden) ball, still refused
    EXPECT_EQ(h->listener().count("onVisibleDesc"), 1);
    h->touchEnd(kBall, 1);
    h->step();
    EXPECT_TRUE(field->isTouching()) << "the refused finger does not own the ball";
    // Counted before the lift, so the ten frames after it must add nothing, the one that handles
    // the lift included.
    const int frames = h->listener().count("onUpdateHeight");

    h->touchEnd(kBall, 0);
    h->step(10);
    EXPECT_FALSE(field->isTouching());
    EXPECT_TRUE(field->getBall()->isVisible());
    EXPECT_TRUE(h->listener().last("onVisibleDesc")->visible) << "the resume hint shows";
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames) << "paused from the frame the finger is up";

    take();  // holding it again resumes
    EXPECT_FALSE(h->listener().last("onVisibleDesc")->visible);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames + 1);
}

TEST_F(FollowTest, TheBallFollowsTheFingerInsideThePlayfieldOnly) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    take();
    h->drag(kBall, {300, 250}, 5);
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(300, 250));
    // The body has to move with the picture, or crashes would be judged away from where the ball
    // is seen. Physics uses 128 points to the unit: 300 points become 2.34375.
    const b2Vec2 body = field->getBall()->getBody()->GetPosition();
    EXPECT_FLOAT_EQ(body.x, 300 / 128.0f);
    EXPECT_FLOAT_EQ(body.y, 250 / 128.0f);
    h->touchMove({300, -40});
    h->step();
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(300, 250)) << "a finger below the screen leaves it";
}

TEST_F(FollowTest, DraggingIntoTheFrameEndsTheGameExactlyOnce) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->storeInt(KEY_HIGH_SCORED, 100000);  // no cheer over the crash
    take();
    h->drag(kBall, {4, 300}, 8);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/crash.mp3");

    // The finger is still down and slides along the wall for 20 frames. A contact handled twice
    // would raise onGameOver to 2, and a running update would add reports.
    const int reports = h->listener().count("onUpdateHeight");
    h->drag({4, 300}, {4, 600}, 20);
    h->step(120);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), reports) << "the update stays paused";

    h->touchEnd({4, 600});
    h->step();
    EXPECT_TRUE(field->getBall()->isVisible());
    EXPECT_FALSE(h->listener().last("onVisibleDesc")->visible) << "no resume hint after the end";
    take(field->getBall()->getPosition());
    EXPECT_FALSE(field->isTouching()) << "touches are refused once the game is over";
}

TEST_F(FollowTest, GameOverStoresTheScoreAndBestAndPostsToTheFollowBoard) {
    const ModeRecord* follow = findModeRecord(0);
    if (!follow || !follow->create) GTEST_SKIP() << "the catalogue does not make FOLLOW yet";
    // The two values cover both outcomes: a score of about 25 beats 3 and becomes the best, while
    // 100000 stays. The board is sent the best, not the score just made.
    for (int storedBest : {3, 100000}) {
        SCOPED_TRACE("best before " + std::to_string(storedBest));
        GameContainer* field = start(Hosting::Scene);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(h->hostedInScene());
        h->storeInt(KEY_HIGH_SCORED, storedBest);
        take();
        ghost(field);
        h->step(199);  // 200 frames of about 4 points: score 25
        // The ball must collide again, or the drag would carry it through the wall without a
        // crash.
        ghost(field, false);
        h->drag(kBall, {4, 300}, 4);
        ASSERT_TRUE(field->isGameOver());
        const int score = h->storedInt(KEY_SCORED);
        EXPECT_GE(score, 25);
        EXPECT_LT(score, 30);
        const int best = std::max(score, storedBest);
        EXPECT_EQ(h->storedInt(KEY_HIGH_SCORED), best);
        const harness::HostCall* post = h->host().last("postScore");
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->text(0), kFollowBoard);
        EXPECT_EQ(post->integer(1), best);
        EXPECT_FALSE(h->tipVisible());
    }
}

TEST_F(FollowTest, RetryRebuildsTheTrackFrom468AtTheStartingSpeed) {
    ProbeFollow* field = startProbe();
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->anchors.empty());
    // A first segment of type 4 is anchored 100 points higher than one of another type, and the
    // type is random, so the expected height depends on the recorded one.
    EXPECT_FLOAT_EQ(field->anchors.front(), field->kinds.front() == 4 ? 568.0f : 468.0f);

    take();
    ghost(field);
    field->setDistance(120000);  // top speed
    h->step(30);
    // 20 points a frame is 1200 points per second, five times the starting speed, so a distance
    // kept through the retry would show in the first report after it.
    EXPECT_EQ(h->listener().heights().back(), 20);
    ghost(field, false);
    h->drag(kBall, {4, 300}, 6);
    ASSERT_TRUE(field->isGameOver());
    h->touchEnd({4, 300});
    h->step();

    // Both lists are emptied together, so their fronts again describe one segment, now the first
    // of the rebuilt track.
    field->anchors.clear();
    field->kinds.clear();
    h->listener().clear();
    h->retry();
    EXPECT_EQ(h->sceneLayer()->getPosition(), Vec2(0, 0));
    ASSERT_FALSE(field->anchors.empty());
    EXPECT_FLOAT_EQ(field->anchors.front(), field->kinds.front() == 4 ? 568.0f : 468.0f);
    EXPECT_GE(field->anchors.size(), 2u);
    EXPECT_EQ(h->listener().count("onResetGame"), 1);
    EXPECT_TRUE(h->listener().last("onVisibleTip")->visible);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(field->getDistance(), 0);

    take();
    EXPECT_EQ(h->listener().heights().back(), 4) << "back at 240 points per second";
    EXPECT_EQ(h->listener().count("onGameOver"), 0);
}

TEST_F(FollowTest, AFingerHeldThroughARetryDoesNotOfferToResume) {
    GameContainer* field = start(Hosting::Minimal);
    ASSERT_NE(field, nullptr);
    take();
    h->drag(kBall, {4, 300}, 8);
    ASSERT_TRUE(field->isGameOver());
    // The finger from the crash is still down here. The log is cleared after the retry, so the
    // count below covers the lift alone.
    h->retry();
    h->listener().clear();
    h->touchEnd({4, 300});
    h->step();
    EXPECT_EQ(h->listener().count("onVisibleDesc"), 0) << "the new game was never taken";
    take();
    EXPECT_TRUE(field->isTouching()) << "the ball can be taken as usual";
}

TEST_F(FollowTest, SegmentsAreBuiltAheadAndRemovedOnceTheyLeaveTheScreen) {
    GameContainer* field = start();
    ASSERT_NE(field, nullptr);
    b2World* world = field->getWorld();
    take();
    ghost(field);
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        h->step(30);
        most = std::max(most, world->GetBodyCount());
        float top = 0;
        for (const auto& child : field->getChildren()) top = std::max(top, child->getPositionY());
        // 2272 is twice the screen height of 1136, so a full screen of track waits above the view.
        // The 5 allows for about one frame's scroll.
        EXPECT_GE(top, 2272.0f - 5) << "the track is built ahead";
    }
    EXPECT_LT(most, 40) << "passed segments are destroyed";
    EXPECT_FALSE(field->isGameOver());
}

}  // namespace

namespace {

// What the player sees: a black ball on the white field, the frame and the track in the style colour.
TEST(FollowPicture, BlackBallOnWhiteWithFrameAndTrackInTheStyleColour) {
    harness::ModeHarness h(harness::Options{harness::RendererKind::Offscreen, Hosting::Auto});
    h.storeInt(KEY_CURRENT_STYLE, 7);  // (33,203,177)
    auto* field = dynamic_cast<GameContainer*>(h.startMode(0));
    ASSERT_NE(field, nullptr);
    h.touchBegin(kBall);
    h.step();
    h.drag(kBall, {300, 240}, 6);
    // A held ball is hidden, so the finger is lifted before the picture is read. Lifting also
    // pauses play, which leaves the ball at (300, 240).
    h.touchEnd({300, 240});
    h.step(2);

    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.renderer()->readPixels(rgba, w, ht));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(ht, 1136);
    auto at = [&](int x, int y) {
        // The picture is stored top row first while y counts up from the bottom, so the row is
        // flipped, and a pixel takes four bytes. For (4, 568) the row is 567 and the index (567 x
        // 640 + 4) x 4 = 1451536.
        const size_t i = (size_t(ht - 1 - y) * size_t(w) + size_t(x)) * 4;
        return engine::Color3B(rgba[i], rgba[i + 1], rgba[i + 2]);
    };
    auto near = [](engine::Color3B a, engine::Color3B b) {
        return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
    };
    // The style colour darkened to stand out 3:1 on white.
    const engine::Color3B style(28, 167, 146), white(255, 255, 255), black(0, 0, 0);
    EXPECT_TRUE(near(at(300, 240), black)) << "the ball";
    EXPECT_TRUE(near(at(150, 120), white)) << "the field below the track";
    EXPECT_TRUE(near(at(4, 568), style)) << "the left wall of the frame";
    EXPECT_TRUE(near(at(635, 900), style)) << "the right wall of the frame";
    // Somewhere on the lowest segment the style colour shows.
    GamePhysicsCCSprite* piece = harness::lowestObstacle(field);
    ASSERT_NE(piece, nullptr);
    const engine::Rect box = piece->getBoundingBox();
    int styled = 0;
    // The x range stops short of both side walls, because they share the style colour and would be
    // counted as track.
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); y += 2)
        for (int x = std::max(12, int(box.getMinX())); x < std::min(628, int(box.getMaxX())); x += 2)
            styled += near(at(x, y), style);
    EXPECT_GT(styled, 20);
    if (const char* out = std::getenv("OS_FOLLOW_SCREENSHOT")) {
        EXPECT_TRUE(h.saveScreenshot(out));
    }
}

}  // namespace
