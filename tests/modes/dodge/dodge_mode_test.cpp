// SPDX-License-Identifier: MIT
// DODGE played through the mode harness: the barrier's two places, which columns it blocks at each,
// scoring a passed ball once, the fall speed, the colours, the start 0.3 s after the prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "base/MyCCUserDefault.h"
#include "engine/audio.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/DodgeGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

// Drives the DODGE container frame by frame through the harness and reads back the barrier, the
// falling balls and the recorded listener calls. Each test starts a field, brings it into play if
// it needs to, places or tracks balls, steps a known number of frames and compares positions or
// counts. The numbers hang together through the frame rate: at 60 frames a second the opening
// speed of 240 points per second is 4 points a frame, and many step counts below are chosen from
// that. Balls are looked up afresh from the field's children, so a changed tag or a new ball shows
// at once.
constexpr int kMode = 6;
// Neighbouring columns are 57 points apart, the same distance the barrier shifts (320 to 377). One
// shift therefore moves it by exactly one column and swaps the blocked columns with the open ones.
const float kColumns[] = {120.5f, 177.5f, 234.5f, 291.5f, 348.5f, 405.5f, 462.5f, 519.5f};

// Collects balls under both tags, since a ball changes its tag when it passes but goes on falling.
// The pointers are borrowed from the field, so take a new list after stepping if balls may have
// come or gone.
std::vector<GamePhysicsCCSprite*> fallingBalls(Container* field) {
    std::vector<GamePhysicsCCSprite*> out;
    for (const auto& child : field->getChildren())
        if (auto* s = dynamic_cast<GamePhysicsCCSprite*>(child.get());
            s && (s->getTag() == kTagBall || s->getTag() == kTagPassedBall))
            out.push_back(s);
    // Sorted upwards: front() is the lowest ball, the next to reach the barrier, and back() is the
    // newest, highest one. The tests depend on this order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    return out;
}

class DodgeTest : public harness::ModeTest<DodgeGameContainer, kMode> {
  protected:
    DodgeGameContainer* start(int style = 0) { return startWith(KEY_CURRENT_STYLE, style); }
    // Playing, with one ball put at (x, y) and every other one far above the screen.
    GamePhysicsCCSprite* playWithOneBall(DodgeGameContainer* field, Vec2 at) {
        // 0.35 s is just past the 0.3 s wait, so play has begun but the balls have fallen only a
        // few frames.
        h->runSeconds(0.35f);
        auto balls = fallingBalls(field);
        if (!field->isPlaying() || balls.empty()) return nullptr;
        // Every ball goes up first and the chosen one is then brought down. At 4 points a frame,
        // 5000 points keep the others out of the way for far longer than any test here steps.
        for (auto* b : balls) b->setPositionFromSprite({b->getPositionX(), b->getPositionY() + 5000});
        balls.front()->setPositionFromSprite(at);
        return balls.front();
    }
    // Asks the harness for the playfield on each call instead of keeping a pointer, so it also
    // reads the right barrier after a retry.
    float barrierX() { return h->playfield<DodgeGameContainer>()->getBarrier()->getPositionX(); }
};

TEST_F(DodgeTest, TapsShiftTheBarrierBetweenTwoPlacesFromTheStartAndPlayBeginsAfterPointThreeSeconds) {
    DodgeGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "TAP MOVE BARRIER");
    EXPECT_FLOAT_EQ(barrierX(), 320);

    harness::tap(*h, {100, 800});  // 2 frames, still waiting
    EXPECT_FALSE(field->isPlaying());
    EXPECT_FLOAT_EQ(barrierX(), 377);
    EXPECT_FALSE(h->tipVisible()) << "the first tap hides the prompt";
    for (float expected : {320.0f, 377.0f, 320.0f}) {
        harness::tap(*h, {500, 200});
        EXPECT_FLOAT_EQ(barrierX(), expected);
    }
    // 8 frames so far; the start step comes 0.3 s (18 frames) after the start.
    auto* lowest = fallingBalls(field).front();
    const float y0 = lowest->getPositionY();
    // The four taps used 8 frames, so this reaches frame 17, one short of the start at 18. The two
    // frames after it reach 19, leaving a frame of margin on both sides.
    h->step(9);
    EXPECT_FALSE(field->isPlaying());
    EXPECT_FLOAT_EQ(lowest->getPositionY(), y0);
    h->step(2);
    EXPECT_TRUE(field->isPlaying());
    const float y1 = lowest->getPositionY();
    h->step();
    EXPECT_FLOAT_EQ(y1 - lowest->getPositionY(), 4) << "240 points per second at the start";
}

TEST_F(DodgeTest, AtEachPlaceTheBarrierBlocksEveryOtherColumn) {
    for (bool shifted : {false, true}) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE(std::string(shifted ? "barrier at 377" : "barrier at 320") + ", column " +
                         std::to_string(column));
            DodgeGameContainer* field = start();
            ASSERT_NE(field, nullptr);
            if (shifted) harness::tap(*h, {320, 800});
            ASSERT_NE(playWithOneBall(field, {kColumns[column], 420}), nullptr);
            h->step(60);  // 240 points: from above the barrier to well below it
            // Unshifted, the even columns are blocked: column 0 gives true != false, blocked.
            // Shifted, the test turns round: column 0 gives true != true, open, and column 1 gives
            // false != true, blocked.
            const bool blocked = (column % 2 == 0) != shifted;
            EXPECT_EQ(field->isGameOver(), blocked);
            EXPECT_EQ(h->listener().count("onUpdateHeight"), blocked ? 0 : 1);
        }
    }
}

TEST_F(DodgeTest, APassedBallScoresOnceWithOneCoinAndNeverEndsTheGame) {
    DodgeGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // 291.5 is column 3, an odd one, which is open while the barrier stands at 320.
    GamePhysicsCCSprite* ball = playWithOneBall(field, {291.5f, 310});
    ASSERT_NE(ball, nullptr);
    // Puts a known request last in the audio log, so that the coin sound found later must come
    // from the ball passing.
    engine::Audio::getInstance().playEffect("marker");
    h->step(2);  // 310 -> 306 -> 302: not yet below the barrier's centre
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);
    // The third frame takes the ball from 302 to 298. That is the frame that retags it, reports 32
    // and asks for the coin sound.
    h->step();
    EXPECT_EQ(ball->getTag(), kTagPassedBall);
    ASSERT_EQ(h->listener().heights(), std::vector<int>{32});
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/coin.mp3");
    EXPECT_FLOAT_EQ(field->getTotal(), 32);

    // Shifting the barrier onto the ball that has passed ends nothing.
    engine::Audio::getInstance().playEffect("marker");
    // At 377 the barrier blocks the odd columns, this ball's among them. Only its passed tag keeps
    // the contact from ending the game.
    harness::tap(*h, {320, 800});
    h->step(30);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(h->listener().heights(), std::vector<int>{32});
    // The marker is still the last request, so neither the shift nor the 30 further frames played
    // a second coin sound.
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:marker");
}

TEST_F(DodgeTest, BallsComeThreeOrFourPictureHeightsApartInTheEightColumnsAndFallNoFasterThan600) {
    DodgeGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    const auto balls = fallingBalls(field);
    ASSERT_GE(balls.size(), 4u);
    EXPECT_GE(balls.back()->getPositionY(), 2272) << "built two screens ahead";
    EXPECT_FLOAT_EQ(balls.front()->getPositionY(), 1136);
    const std::set<float> columns(std::begin(kColumns), std::end(kColumns));
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(columns.count(balls[i]->getPositionX()), 1u) << "ball " << i;
        EXPECT_NEAR(balls[i]->getContentSize().height * balls[i]->getScaleY(), 50, 0.01f);
        if (i == 0) continue;
        // 288 is three picture heights of 96 and 384 is four; the gap follows the unscaled
        // picture, not the 50 points drawn.
        const float gap = balls[i]->getPositionY() - balls[i - 1]->getPositionY();
        // The skin picture is 96 points high, drawn at 50.
        EXPECT_TRUE(gap == 288 || gap == 384) << "gap " << gap;
    }
    EXPECT_FLOAT_EQ(DodgeGameContainer::speedForTotal(0), 240);
    // Just under the cap: 4 + 0.00012 * 49984 is 9.998 points a frame, about 599.9 per second. At
    // 60000 the same formula would give 672, so the next line proves the limit of 600.
    EXPECT_FLOAT_EQ(DodgeGameContainer::speedForTotal(49984), 60 * (4 + 0.00012f * 49984));
    EXPECT_FLOAT_EQ(DodgeGameContainer::speedForTotal(60000), 600);
}

TEST_F(DodgeTest, DuringPlayTheNextBallComesWhenTheNewestDropsBelowTheTopOfTheScreen) {
    DodgeGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // Nobody steers here, so the barrier is taken out of the collisions; otherwise a ball in a
    // blocked column would end the run before three new ones came.
    harness::ghost(field->getBarrier()->getBody());
    h->runSeconds(0.35f);
    ASSERT_TRUE(field->isPlaying());
    int built = 0;
    for (int f = 0; f < 60 * 20 && built < 3; ++f) {
        const float before = fallingBalls(field).back()->getPositionY();
        // Read before the frame, because the step uses the total reached so far and a ball passing
        // in that frame would raise it.
        const float step = DodgeGameContainer::speedForTotal(field->getTotal()) * harness::kFrame;
        h->step();
        const float top = fallingBalls(field).back()->getPositionY();
        // Without a new ball the highest one can only have fallen. A rise means that a ball was
        // added above it.
        if (top <= before) continue;
        ++built;
        SCOPED_TRACE("ball " + std::to_string(built));
        const float newest = before - step;  // where the old newest ball stands now
        EXPECT_LT(newest, 1136);
        EXPECT_GE(before, 1136) << "built in the first frame below 1136, not earlier";
        const float gap = top - newest;
        EXPECT_TRUE(std::abs(gap - 288) < 0.01f || std::abs(gap - 384) < 0.01f) << "gap " << gap;
    }
    EXPECT_EQ(built, 3);
}

TEST_F(DodgeTest, WithACustomColourTheBarrierTakesTheTableEntryDarkenedTo3To1AndTheRestTheCustomColour) {
    const engine::Color3B custom(10, 20, 30);
    DodgeGameContainer* field = startInCustomColour(custom);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getBarrier()->getColor(), engine::Color3B(135, 158, 26));  // 173,203,33 at 3:1
    EXPECT_EQ(field->getContainerBg()->getColor(), custom);
    for (auto* ball : fallingBalls(field)) EXPECT_EQ(ball->getColor(), custom);
    // Setting the game colour again must not pass the custom colour on to the barrier, which keeps
    // its darkened table colour.
    field->setGameColor(custom);  // as the scene recolours on a style change
    EXPECT_EQ(field->getBarrier()->getColor(), engine::Color3B(135, 158, 26));  // 173,203,33 at 3:1
}

TEST_F(DodgeTest, TapsAfterTheGameOverAreNotClaimedAndARetryPutsTheBarrierBack) {
    DodgeGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 800});
    // 177.5 is column 1, blocked only because the tap moved the barrier to 377.
    ASSERT_NE(playWithOneBall(field, {177.5f, 400}), nullptr);
    h->step(60);
    ASSERT_TRUE(field->isGameOver());
    harness::tap(*h, {320, 800});
    EXPECT_FLOAT_EQ(barrierX(), 377);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    EXPECT_FLOAT_EQ(barrierX(), 320);
    EXPECT_FALSE(field->isPlaying());
    harness::tap(*h, {320, 800});
    EXPECT_FLOAT_EQ(barrierX(), 377) << "the first tap of a new game goes right again";
}

}  // namespace
