// SPDX-License-Identifier: MIT
// BRAIN played through the mode harness: hold for a circle, let go for a square, meet each shape alike.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "catalogue/ModeCatalogue.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/BrainGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/GameLayer.h"

namespace {

using harness::ModeHarness;

// Plays BRAIN, where a token circles a ring and must have the same form as each shape it meets: a
// circle while the finger is down, a square otherwise. The tests set up meetings by replacing the
// drawn first shape with one at a known angle ahead of the token, then step until a point or the
// end. Because the direction of travel is drawn for every game, angles are turned by isBackwards()
// before they are compared. The last tests look at contrast and at where the prompt stands.
constexpr int kMode = 25;

using harness::onScreen;
using harness::promptBox;

// Touches count wherever they land, so one point serves for all of them.
constexpr engine::Vec2 kAnywhere{320, 200};

// Collects squares, circles and matched shapes, but not the token, whose tags differ. A matched
// shape stays a child of the field for a moment after its meeting, so callers that want the next
// shape have to pass over it.
std::vector<GamePhysicsCCSprite*> shapes(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (const auto& child : field->getChildren())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get());
            s &&
            (s->getTag() == kTagSquareShape || s->getTag() == kTagCircleShape || s->getTag() == kTagMatched))
            out.push_back(s);
    return out;
}

class BrainTest : public harness::ModeFieldTest<BrainGameContainer, kMode> {
  protected:
    // A clock of 0 means that the harness keeps its own time; another value is set before the
    // field starts.
    BrainGameContainer* start(harness::Hosting hosting = harness::Hosting::Auto, int64_t clock = 0) {
        return ModeFieldTest::start(harness::Options{harness::RendererKind::Null, hosting},
                                    [clock](ModeHarness& harness) {
                                        if (clock) harness.clock().setNow(clock);
                                    });
    }
    // Playing, with the first shape taken away and one shape of `square` form `ahead` degrees ahead.
    GamePhysicsCCSprite* startWithShapeAhead(bool square, float ahead = 30) {
        if (!start()) return nullptr;
        // Just past the first delay, so play has begun and the first shape exists to be removed.
        h->runSeconds(BrainGameContainer::kFirstDelay + 0.02f);
        // shapes() returns a list of its own, so destroying the sprites does not disturb this
        // loop.
        for (GamePhysicsCCSprite* s : shapes(field)) s->destroyBrick();
        // Ahead means a growing rotation in one direction and a falling one in the other.
        const float dir = field->isBackwards() ? -1.0f : 1.0f;
        return field->createShape(field->getToken()->getRotation() + dir * ahead, square);
    }
    // Frames until the token has met its shape (a point or the end), at most two seconds.
    int framesToMeet() {
        // A shape 30 degrees ahead is at most 15 frames away at the starting 2 degrees a frame;
        // 120 is just a stop for a meeting that never comes.
        int frames = 0;
        while (h->score() == 0 && !field->isGameOver() && frames < 120) h->step(), ++frames;
        return frames;
    }
};

TEST_F(BrainTest, TheTokenWaitsASecondAsASquareThenCirclesFromTheTop) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "HOLD CIRCLE SHAPE\nRELEASE SQUARE SHAPE");
    GamePhysicsCCSprite* token = field->getToken();
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->isVisible());
    EXPECT_EQ(token->getTag(), kTagTokenSquare);
    EXPECT_NEAR(token->getPositionX(), 320, 0.01f);
    // The ring's centre is at 650 and its radius is 200.
    EXPECT_NEAR(token->getPositionY(), 850, 0.01f) << "the top of the ring";
    harness::tap(*h, kAnywhere);
    EXPECT_FALSE(field->isHolding()) << "no touch before play";
    // Still short of the one-second wait even with the tap's frames added; the 0.15 s that follow
    // complete it.
    h->runSeconds(0.85f);
    EXPECT_FALSE(field->isPlaying());
    EXPECT_TRUE(shapes(field).empty());
    h->runSeconds(0.15f);
    ASSERT_TRUE(field->isPlaying());
    ASSERT_EQ(shapes(field).size(), 1u);
    const float first = shapes(field)[0]->getRotation();
    EXPECT_GE(first, 180);
    EXPECT_LT(first, 210);
    EXPECT_TRUE(h->tipVisible()) << "the prompt stays until the first touch";
    // 30 frames at 2 degrees make 60. The absolute value is taken because the direction is drawn.
    const float r0 = token->getRotation();
    h->step(30);
    EXPECT_NEAR(std::abs(token->getRotation() - r0), 60, 0.01f) << "120 degrees a second";
}

TEST_F(BrainTest, HoldingMakesACircleAndLettingGoASquare) {
    ASSERT_NE(start(), nullptr);
    h->runSeconds(BrainGameContainer::kFirstDelay + 0.02f);
    // The two forms use different pictures, so the content height alone could differ; multiplied
    // by the scale it gives the size on screen.
    auto drawnHeight = [this] {
        return field->getToken()->getContentSize().height * field->getToken()->getScaleY();
    };
    const float size = drawnHeight();
    h->touchBegin(kAnywhere);
    h->step();
    EXPECT_FALSE(h->tipVisible());
    EXPECT_EQ(field->getToken()->getTag(), kTagTokenCircle);
    EXPECT_EQ(field->getToken()->getFrameName(), "ball.png");
    EXPECT_FLOAT_EQ(drawnHeight(), size) << "both forms are one size";
    EXPECT_FLOAT_EQ(size, 60);
    h->touchEnd(kAnywhere);
    h->step();
    EXPECT_EQ(field->getToken()->getTag(), kTagTokenSquare);
    EXPECT_EQ(field->getToken()->getFrameName(), "block_1.png");
}

TEST_F(BrainTest, MeetingAShapeInTheSameFormScoresAndInTheOtherEndsTheGame) {
    struct Case {
        bool holding, square, scores;
    };
    // All four pairings of token and shape: the two alike score, the two unlike end the game.
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{false, false, false},
                          Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.holding ? "circle" : "square") + " token, " +
                     (c.square ? "square" : "circle"));
        // The field drops a matched shape after 0.1 s, yet its tag, body and parent are still read
        // below.
        engine::Ptr<GamePhysicsCCSprite> shape(startWithShapeAhead(c.square));  // held past its removal
        ASSERT_NE(shape, nullptr);
        if (c.holding) h->touchBegin(kAnywhere);
        framesToMeet();
        EXPECT_EQ(field->isGameOver(), !c.scores);
        EXPECT_EQ(h->score(), c.scores ? 1 : 0);
        if (!c.scores) {
            EXPECT_EQ(h->listener().count("onGameOver"), 1);
            continue;
        }
        EXPECT_EQ(shape->getTag(), kTagMatched);
        EXPECT_EQ(shape->getBody(), nullptr) << "out of the world at once";
        // The next shape stands 90 to 179 degrees further on, in the direction of travel.
        GamePhysicsCCSprite* next = nullptr;
        // The matched shape is still on the field at this point, so it is passed over to find the
        // new one.
        for (GamePhysicsCCSprite* s : shapes(field))
            if (s != shape) next = s;
        ASSERT_NE(next, nullptr);
        // Measured along the travel. Going backwards, a step from -30 to -130 is -100 and turns
        // into 100.
        const float further = (next->getRotation() - shape->getRotation()) * (field->isBackwards() ? -1 : 1);
        EXPECT_GE(further, 90);
        EXPECT_LT(further, 180);
        h->step(3);
        EXPECT_EQ(h->score(), 1) << "a matched shape never scores again";
        const float r0 = field->getToken()->getRotation();
        // One match adds 2.88 degrees a second to the 120, and 122.88 / 60 is 2.048 a frame.
        h->step();
        EXPECT_NEAR(std::abs(field->getToken()->getRotation() - r0), 2.048f, 0.001f) << "faster by the point";
        // Nine frames have now passed since the match, more than the six that make 0.1 s.
        h->step(5);
        EXPECT_EQ(shape->getParent(), nullptr) << "gone 0.1 s later";
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(BrainTest, AHoldThatStartsOnTheFrameAShapeIsMetCounts) {
    // The frame a square token meets a square, found once; then the same meeting with other shapes.
    ASSERT_NE(startWithShapeAhead(true), nullptr);
    // Counted from the set-up, this frame is the same for every shape placed 30 degrees ahead, so
    // the cases below can aim at it.
    const int meet = framesToMeet();
    ASSERT_EQ(h->score(), 1);
    struct Case {
        bool square;
        int holdFrom;  // frames after the set-up; the finger is down from that frame on
        bool scores;
    };
    // On the meeting frame itself the hold already makes a circle: it saves the game against a
    // circle and loses it against a square. One frame later it is too late for the circle.
    for (const Case& c : {Case{false, meet, true}, Case{true, meet, false}, Case{false, meet + 1, false}}) {
        SCOPED_TRACE(std::string(c.square ? "square" : "circle") + ", hold from frame " +
                     std::to_string(c.holdFrom));
        ASSERT_NE(startWithShapeAhead(c.square), nullptr);
        // Stops one frame short, because the touch is delivered with the step that follows; that
        // step is then frame number holdFrom.
        h->step(c.holdFrom - 1);
        h->touchBegin(kAnywhere);  // delivered with the next frame, before that frame's meeting
        framesToMeet();
        EXPECT_EQ(h->score(), c.scores ? 1 : 0);
        EXPECT_EQ(field->isGameOver(), !c.scores);
    }
}

TEST_F(BrainTest, TheDirectionIsDrawnAnewForEveryGame) {
    std::set<bool> seen;
    // Every start gets a different clock value, and the loop ends as soon as both directions have
    // turned up. Twelve tries without the second one fail the test.
    for (int64_t i = 0; i < 12 && seen.size() < 2; ++i) {
        ASSERT_NE(start(harness::Hosting::Minimal, 1'700'000'000'000'000 + i * 1'234'567), nullptr);
        seen.insert(field->isBackwards());
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(BrainTest, AMismatchPostsTheScoreOnceToTheBrainBoard) {
    // The whole scene is hosted here, since the check is on what reaches the host and not just the
    // field's listener.
    ASSERT_NE(start(harness::Hosting::Scene), nullptr);
    h->runSeconds(BrainGameContainer::kFirstDelay + 0.02f);
    for (GamePhysicsCCSprite* s : shapes(field)) s->destroyBrick();
    const float dir = field->isBackwards() ? -1.0f : 1.0f;
    field->createShape(field->getToken()->getRotation() + dir * 30, false);  // a circle met as a square
    framesToMeet();
    ASSERT_TRUE(field->isGameOver());
    // Two more seconds, in which a second report or a second post would show up.
    h->step(120);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    ASSERT_EQ(h->host().count("postScore"), 1);
    EXPECT_EQ(h->host().last("postScore")->text(0), "com.qmv.games.pathlumen.brainmode.highscores");
}

TEST_F(BrainTest, ARetryPutsTheSquareTokenBackAtTheTopAndPlaysAgainAfterAThirdOfASecond) {
    ASSERT_NE(start(), nullptr);
    int frames = 0;
    while (!field->isPlaying() && frames < 120) h->step(), ++frames;
    EXPECT_EQ(frames, 60) << "1 s";
    h->touchBegin(kAnywhere);
    h->step(40);
    // The distance of 20 matches at 32 each, which raises the speed to 177.6 degrees a second. A
    // retry that kept it would be seen in the turn measured at the end.
    field->setScoreDistance(640);
    // Circles go on scoring while the finger is down; the first square ends the game.
    for (int i = 0; i < 10 * 60 && !field->isGameOver(); ++i) h->step();  // a circle token meets a square
    ASSERT_TRUE(field->isGameOver());
    h->touchEnd(kAnywhere);
    h->step(60);
    h->retry();
    EXPECT_EQ(h->tipText(), "HOLD CIRCLE SHAPE\nRELEASE SQUARE SHAPE");
    EXPECT_FALSE(field->isPlaying());
    EXPECT_FLOAT_EQ(field->getScoreDistance(), 0);
    EXPECT_EQ(field->getToken()->getTag(), kTagTokenSquare);
    EXPECT_NEAR(field->getToken()->getPositionY(), 850, 0.01f);
    EXPECT_TRUE(shapes(field).empty());
    frames = 0;
    while (!field->isPlaying() && frames < 120) h->step(), ++frames;
    // A retry waits 18 frames, where the first game waited 60.
    EXPECT_EQ(frames, 18) << "0.3 s";
    ASSERT_EQ(shapes(field).size(), 1u);
    EXPECT_GE(shapes(field)[0]->getRotation(), 180);
    const float r0 = field->getToken()->getRotation();
    h->step(30);
    // At the speed of the game before, these 30 frames would turn the token by 88.8 degrees or
    // more.
    EXPECT_NEAR(std::abs(field->getToken()->getRotation() - r0), 60, 0.01f) << "back to 120 degrees a second";
}

TEST_F(BrainTest, EachNextShapeStands90To179DegreesOnFromTheMatchedOne) {
    ASSERT_NE(start(), nullptr);
    for (int i = 0; i < 120 && !field->isPlaying(); ++i) h->step();
    // Starts at the top speed to keep the run short: even a gap of 179 degrees takes about 18
    // frames, so 40 matches fit well within the 3600 allowed.
    field->setScoreDistance(167 * 32);  // 10 degrees a frame
    float fewest = 360, most = 0;
    int matches = 0;
    for (int frame = 0; frame < 60 * 60 && matches < 40 && !field->isGameOver(); ++frame) {
        std::vector<engine::Ptr<GamePhysicsCCSprite>> waiting;  // held, so a fading one can be read
        for (GamePhysicsCCSprite* s : shapes(field)) {
            // A shape already met keeps its tag; giving it a square's tag again would make it look
            // like one still waiting.
            if (s->getTag() == kTagMatched) continue;
            s->setTag(kTagSquareShape);  // every shape fits the square token
            waiting.emplace_back(s);
        }
        const int score = h->score();
        h->step();
        // The score moves only on a match, so an unchanged one means that there is nothing to
        // measure in this frame.
        if (h->score() == score) continue;
        ++matches;
        GamePhysicsCCSprite* matched = nullptr;
        // Of the shapes that were waiting before the step, the one now tagged as matched is the
        // one just met.
        for (auto& s : waiting)
            if (s->getTag() == kTagMatched) matched = s.get();
        ASSERT_NE(matched, nullptr);
        GamePhysicsCCSprite* next = nullptr;
        for (GamePhysicsCCSprite* s : shapes(field))
            if (s->getTag() != kTagMatched) next = s;
        ASSERT_NE(next, nullptr);
        const float further =
            (next->getRotation() - matched->getRotation()) * (field->isBackwards() ? -1 : 1);
        EXPECT_GE(further, 90);
        EXPECT_LT(further, 180);
        fewest = std::min(fewest, further);
        most = std::max(most, further);
    }
    EXPECT_EQ(matches, 40);
    // Being inside the range is not enough. Across 40 draws the gaps must also come near both
    // ends, which a fixed distance would fail.
    EXPECT_LT(fewest, 100);
    EXPECT_GE(most, 170);
}

TEST_F(BrainTest, TheSpeedReachesItsCapAfter167Matches) {
    struct Case {
        int matches;
        float speed;
    };
    // Speed is 120 + 2.88 for each match, and a match is 32 in score distance. 166 matches give
    // 598.08; 167 would give 600.96 and are held at 600.
    for (const Case& c : {Case{0, 120}, Case{100, 408}, Case{166, 598.08f}, Case{167, 600}, Case{400, 600}})
        EXPECT_NEAR(BrainGameContainer::speedForScore(32.0f * c.matches), c.speed, 0.01f) << c.matches;
}

// The mint style is pale on the white field: the ring the shapes sit on and the shapes stand out 3:1.
TEST_F(BrainTest, InTheMintStyleTheRingAndTheShapesStandOutFromTheField) {
    // Drawn offscreen rather than with the null renderer that start() asks for, because the pixels
    // are read back below.
    ASSERT_NE(ModeFieldTest::start(harness::Options{harness::RendererKind::Offscreen, harness::Hosting::Auto},
                                   [](ModeHarness& harness) { harness.storeInt(KEY_CURRENT_STYLE, 1); }),
              nullptr);
    const engine::Color3B white(255, 255, 255);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    ASSERT_GE(contrastRatio(killer, white), kKillerContrast);
    GamePhysicsCCSprite* shape = field->createShape(90, true);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getColor(), killer);

    h->step();
    std::vector<uint8_t> rgba;
    int w = 0, ht = 0;
    ASSERT_TRUE(h->renderer()->readPixels(rgba, w, ht));
    ASSERT_EQ(w, 640);
    // Across the ring's left side at the centre's height, the ring line is the darkest.
    double most = 1;
    // The ring's left side lies at 320 - 200 = 120, so the scan reaches 20 points to either side
    // of it.
    for (int x = 100; x <= 140; ++x) {
        // Pixel rows run from the top while heights run from the bottom, so height 650 is row ht -
        // 1 - 650. Each pixel takes four bytes.
        const size_t i = (size_t(ht - 1 - 650) * size_t(w) + size_t(x)) * 4;
        most = std::max(most, contrastRatio({rgba[i], rgba[i + 1], rgba[i + 2]}, white));
    }
    // The best contrast found stands for the line itself; the small allowance covers slight
    // differences in the drawn colour.
    EXPECT_GE(most, kKillerContrast - 0.05);
}

TEST_F(BrainTest, ThePromptCoversNeitherTheRingNorTheFirstShape) {
    ASSERT_NE(ModeFieldTest::start(harness::Hosting::Scene), nullptr);
    // No touch has been made, so the prompt is still up while the first shape is already on the
    // ring, the one moment when they could overlap.
    h->runSeconds(BrainGameContainer::kFirstDelay + 0.2f);
    ASSERT_TRUE(h->tipVisible());
    const engine::Rect box = promptBox(*h);
    // An empty box would overlap nothing and let the checks below pass without a prompt.
    ASSERT_GT(box.size.height, 0);
    ASSERT_EQ(shapes(field).size(), 1u);
    EXPECT_FALSE(box.intersectsRect(onScreen(shapes(field).front())));
    // Centre 650, less the radius of 200, less 30 for half a shape: the top of the prompt must
    // stay below 420.
    EXPECT_LT(box.origin.y + box.size.height, 650 - 200 - 30) << "under the ring and the shapes on it";
}

}  // namespace
