// SPDX-License-Identifier: MIT
// JUMP played through the mode harness: one ball beside the wall, leaps on its own half, swaps on the other.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/JumpGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 12;
// Both points share one height and lie 160 points either side of the middle line at x = 320, so a
// tap's side is the one thing that varies between them.
constexpr Vec2 kLeftHalf{160, 600}, kRightHalf{480, 600};

class JumpTest : public harness::ModeTest<JumpGameContainer, kMode> {
  protected:
    // Through the countdown, with a ball no block can touch.
    JumpGameContainer* startPlaying() {
        // The countdown takes 222 frames, 3.7 s at 60 a second, and two more steps put the field
        // past the frame in which play begins. The balls are ghosted last, so a test that needs a
        // real collision cannot start from here. A failed start and a field that is not yet
        // playing both come back as null, which the callers assert on.
        JumpGameContainer* f = start();
        if (!f) return nullptr;
        h->runSeconds(3.7f);
        h->step(2);
        harness::ghostBalls(f);
        return f->isPlaying() ? f : nullptr;
    }
    float ballX() { return h->container()->getBall()->getPositionX(); }
};

// The waits fall between the changes at 1.6, 2.4, 3.2 and 3.7 s. The clock stands at 1.5 s for the
// prompt, 1.7 s for the "2", 3.3 s for "GO!" and at least 3.8 s once play must have begun.
TEST_F(JumpTest, ThePromptHoldsTwoStepsAndPlayBeginsHalfASecondAfterGo) {
    JumpGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h->tipText(), "LEFT TAP TO  RIGHT TAP TO\nJUMP OR SWAP  JUMP OR SWAP");
    EXPECT_FLOAT_EQ(ballX(), 355.0f) << "the ball starts right of the wall";
    EXPECT_TRUE(f->getBall()->isVisible());
    h->runSeconds(1.5f);
    EXPECT_EQ(h->tipText(), "LEFT TAP TO  RIGHT TAP TO\nJUMP OR SWAP  JUMP OR SWAP");
    h->runSeconds(0.2f);
    EXPECT_EQ(h->tipText(), "2");
    h->runSeconds(1.6f);
    EXPECT_EQ(h->tipText(), "GO!");
    harness::tap(*h, kLeftHalf);
    EXPECT_FLOAT_EQ(ballX(), 355.0f) << "taps are refused until play begins";
    h->runSeconds(0.5f);
    EXPECT_TRUE(f->isPlaying());
    EXPECT_FALSE(h->tipVisible());
    // Play has already run for some frames here, so the height is measured as a difference: ten
    // frames at 420 / 60 = 7 points give 70.
    const int height = h->listener().height;
    h->step(10);
    EXPECT_EQ(h->listener().height - height, 70) << "420 points per second, 7 a frame";
    // 420 + 0.012 * 40000 = 900, so this is the distance at which the speed first reaches its cap.
    EXPECT_FLOAT_EQ(JumpGameContainer::kSpeed.at(40000), 900);
}

TEST_F(JumpTest, TheWallRunsUpTheMiddleInTheStyleColourAndFollowsAStyleChange) {
    JumpGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    // 309 plus half of 22 is 320, so the wall is centred, and it runs from the bottom edge up to
    // 1136, the top of the screen.
    const engine::Rect wall = f->getWall()->getBoundingBox();
    EXPECT_FLOAT_EQ(wall.origin.x, 309);
    EXPECT_FLOAT_EQ(wall.size.width, 22);
    EXPECT_FLOAT_EQ(wall.origin.y, 0);
    EXPECT_FLOAT_EQ(wall.size.height, 1136);
    // A recolour has to reach pieces that already exist, the wall as well as a block placed
    // earlier. Both take the killer colour derived from the style colour, not the style colour
    // itself.
    f->setGameColor(engine::Color3B(33, 121, 203));
    EXPECT_EQ(f->getWall()->getColor(), getKillerColor({33, 121, 203}));
    EXPECT_EQ(f->newestBlock()->getColor(), getKillerColor({33, 121, 203}));
}

TEST_F(JumpTest, ATapOnTheBallsHalfLeapsOutwardOnTheOtherHalfSwaps) {
    // The ball rests 35 points from the middle, at 285 or 355. A leap goes 150 points further out
    // and returns, 355 to 505 or 285 to 135. A swap only crosses to the other resting place, so
    // its farthest point is also its end.
    struct Case {
        bool startLeft;
        Vec2 tap;
        float farthest;  // the x the move reaches
        float end;
        bool endLeft;
    };
    const Case cases[] = {
        {false, kRightHalf, 505, 355, false},  // leap out to the right and back
        {false, kLeftHalf, 285, 285, true},    // swap to the left of the wall
        {true, kLeftHalf, 135, 285, true},     // leap out to the left and back
        {true, kRightHalf, 355, 355, false},   // swap back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ball " << (c.startLeft ? "left" : "right") << ", tap at " << c.tap.x);
        JumpGameContainer* f = startPlaying();
        ASSERT_NE(f, nullptr);
        // The ball starts on the right, so the left cases first swap it over and wait ten frames
        // for that move to finish. A tap sent while it was still moving would be refused.
        if (c.startLeft) {
            harness::tap(*h, kLeftHalf);
            h->step(10);
            ASSERT_TRUE(f->isOnLeft());
        }
        const float startY = f->getBall()->getPositionY();
        h->touchBegin(c.tap);
        h->step();
        h->touchEnd(c.tap);
        // The x farthest from the middle is kept, whichever side it is on. For a swap this first
        // reading must already be nearer than 35 points, because the strict comparison below would
        // otherwise keep 355 against an equally distant 285.
        float far = ballX();
        for (int i = 0; i < 24; ++i) {
            h->step();
            if (std::abs(ballX() - 320) > std::abs(far - 320)) far = ballX();
        }
        // Positions are read once a frame, so a leap's turning point can fall between two
        // readings; the 8 points of slack allow for that.
        EXPECT_NEAR(far, c.farthest, 8);
        EXPECT_FLOAT_EQ(ballX(), c.end);
        EXPECT_FLOAT_EQ(f->getBall()->getPositionY(), startY) << "moves are sideways only";
        EXPECT_EQ(f->isOnLeft(), c.endLeft);
        EXPECT_FALSE(f->isMoving()) << "the move ended within 0.35 s";
    }
}

TEST_F(JumpTest, OneMoveAtATimeEvenWithTwoFingersInOneFrame) {
    JumpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    // Both halves at once: the first finger leaps, the second is refused.
    h->touchBegin(kRightHalf, 0);
    // The order of the fingers matters: with the ball on the right, the right finger leaps, and a
    // left finger taken as well would show up as a change of side.
    h->touchBegin(kLeftHalf, 1);
    h->step();
    h->touchEnd(kRightHalf, 0);
    h->touchEnd(kLeftHalf, 1);
    EXPECT_TRUE(f->isMoving());
    EXPECT_FALSE(f->isOnLeft()) << "no swap";
    harness::tap(*h, kLeftHalf);
    EXPECT_FALSE(f->isOnLeft()) << "a tap during the leap is refused";
    h->step(20);
    EXPECT_FLOAT_EQ(ballX(), 355.0f);
    EXPECT_FALSE(f->isMoving());
    harness::tap(*h, kLeftHalf);
    // No further frames are stepped after the tap, so the side must have changed by the time the
    // tap helper returns.
    EXPECT_TRUE(f->isOnLeft()) << "the next tap after the move is taken";
}

TEST_F(JumpTest, PatternsNeverRepeatAndTheFirstStandsAt800) {
    JumpGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    GamePhysicsCCSprite* lowest = nullptr;
    for (GamePhysicsCCSprite* s : harness::obstacles(f))
        if (!lowest || s->getPositionY() < lowest->getPositionY()) lowest = s;
    ASSERT_NE(lowest, nullptr);
    // Positions are centres, so half the height comes off to reach the lower edge.
    EXPECT_FLOAT_EQ(lowest->getPositionY() - lowest->getContentSize().height / 2, 800) << "its lower edge";
    // No frame is stepped in this loop. The blocks stay where they were made, and the heights of
    // successive patterns can be compared directly.
    for (int i = 0; i < 200; ++i) {
        const int before = f->getPattern();
        const float y = f->newestBlock()->getPositionY();
        ASSERT_NE(f->createRandomSprite(), nullptr);
        // Adding 5 keeps the result positive when the number wraps: 4 then 0 gives (0 - 4 + 5) % 5
        // = 1, and 4 then 1 gives 2. A repeated pattern would give 0.
        const int step = (f->getPattern() - before + 5) % 5;
        EXPECT_TRUE(step == 1 || step == 2) << before << " then " << f->getPattern();
        const float gap = f->newestBlock()->getPositionY() - y;
        // The gap is measured between centres, so one block height of 24 is added to a free space
        // of 250 up to 400: 274 passes, 424 does not.
        EXPECT_TRUE(gap >= 250 + 24 && gap < 400 + 24) << gap;
        // The pattern's blocks, by picture and x, all at the main block's height.
        std::set<std::pair<std::string, float>> row;
        // Patterns stand at least 274 points apart, so the tiny height tolerance picks out the
        // newest pattern alone. The set makes the order of the blocks irrelevant.
        for (GamePhysicsCCSprite* s : harness::obstacles(f))
            if (std::abs(s->getPositionY() - f->newestBlock()->getPositionY()) < 0.01f)
                row.insert({s->getFrameName(), s->getPositionX()});
        using Row = std::set<std::pair<std::string, float>>;
        // The first index is the pattern, the second one of its two mirrored layouts, left empty
        // where there is only one. 295 and 345 lie 25 points from the middle line, 235 and 405 lie
        // 85 points from it.
        const Row expected[5][2] = {
            {{{"jump_1.png", 295}}, {{"jump_1.png", 345}}},
            {{{"jump_1.png", 345}, {"jump_2.png", 235}}, {}},
            {{{"jump_2.png", 405}, {"jump_1.png", 295}}, {}},
            {{{"jump_1.png", 345}, {"jump_1.png", 295}}, {}},
            {{{"jump_2.png", 235}}, {{"jump_2.png", 405}}},
        };
        const Row* options = expected[f->getPattern()];
        // Without the check for an empty option, a row with no blocks at all would match a
        // pattern's absent second layout.
        EXPECT_TRUE(row == options[0] || (!options[1].empty() && row == options[1]))
            << "pattern " << f->getPattern() << ": " << row.size() << " blocks";
    }
}

TEST_F(JumpTest, TheCountdownFramesAtTheStartAndAfterARetry) {
    JumpGameContainer* f = start();
    ASSERT_NE(f, nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "start" : "retry");
        const harness::CountdownFrames c = harness::watchCountdown(*h, 260);
        // Two steps of 48 frames make 96, the next two end at 144 and 192, and play begins 30
        // frames after GO, at 222. The prompt must go in that same frame.
        EXPECT_EQ(c.two, 96) << "the prompt for two steps of 0.8 s";
        EXPECT_EQ(c.one, 144);
        EXPECT_EQ(c.go, 192);
        EXPECT_EQ(c.playing, 222);
        EXPECT_EQ(c.hidden, 222);
        // The run is ended by hand, since only the countdown matters here, and the retry then has
        // to produce the same frame numbers as the first start.
        f->showGameOver(f->getBall());
        h->step(90);
        h->retry();
    }
}

TEST_F(JumpTest, TheBlocksComeDownAt420PointsASecondGaining0012PerPointUpTo900) {
    // The speed is 420 + 0.012 * distance: 10000 gives 540 and 25000 gives 720. The last distance
    // would give 1860 and shows that the cap of 900 holds.
    struct Case {
        float distance, perSecond;
    } cases[] = {{0, 420}, {10000, 540}, {25000, 720}, {40000, 900}, {120000, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        JumpGameContainer* f = startPlaying();
        ASSERT_NE(f, nullptr);
        f->setDistance(c.distance);
        GamePhysicsCCSprite* block = f->newestBlock();
        const float y = block->getPositionY();
        h->step();
        // One frame's drop times 60 is the speed a second, so 7 points in a frame read as 420.
        EXPECT_NEAR((y - block->getPositionY()) * 60, c.perSecond, 0.05f);
    }
}

TEST_F(JumpTest, ANewPatternComesWhenTheNewestComesUnder1136AndBlocksGoBelowTheirHeight) {
    JumpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    f->setDistance(1e6f);  // 15 points a frame
    // Held here, so it can still be read once the playfield has dropped it.
    const engine::Ptr<GamePhysicsCCSprite> low(harness::lowestFirst(harness::obstacles(f))[0]);
    int refills = 0, gone = -1;
    for (int i = 0; i < 20 * 60; ++i) {
        GamePhysicsCCSprite* was = f->newestBlock();
        const float wasY = was->getPositionY(), lowY = low->getPositionY();
        h->step();
        // Losing its parent marks the block as removed. Its height before and after the step shows
        // that it went in the first frame its centre was more than one block height below the
        // edge, neither earlier nor later.
        if (gone < 0 && !low->getParent()) {
            gone = i;
            EXPECT_LT(low->getPositionY(), -low->getContentSize().height);
            EXPECT_GE(lowY, -low->getContentSize().height) << "it went as soon as it was its height under";
        }
        if (f->newestBlock() == was) continue;
        ++refills;
        // The old newest block stood at 1136 or above before this step and below it afterwards, so
        // the refill came in the very frame of the crossing.
        EXPECT_GE(wasY, 1136);
        EXPECT_LT(was->getPositionY(), 1136);
    }
    // These two counts keep the checks in the loop from passing merely because no block was
    // dropped or no pattern was added.
    EXPECT_GE(gone, 0);
    EXPECT_GE(refills, 10);
}

TEST_F(JumpTest, BothLanesByTheWallBlockedOnlyALeapPasses) {
    for (bool leapIt : {false, true}) {
        SCOPED_TRACE(leapIt ? "leap" : "stay");
        JumpGameContainer* f = start();
        ASSERT_NE(f, nullptr);
        // The shared start is not used here because it ghosts the ball, and this test depends on
        // the ball being hit.
        h->runSeconds(3.7f);
        h->step(2);
        ASSERT_TRUE(f->isPlaying());
        // Build on until a pattern 3 comes, then keep only its pair, just above the ball.
        for (int i = 0; i < 50 && f->getPattern() != 3; ++i) f->createRandomSprite();
        ASSERT_EQ(f->getPattern(), 3);
        int pair = 0;  // the world lists its newest bodies first
        // Pattern 3 was built last, so its two blocks are the first bodies left once the ball and
        // the background are passed over. They go to height 400 in their own lanes, and the other
        // blocks go to 5000, too far up to arrive during the test.
        for (b2Body* b = f->getWorld()->GetBodyList(); b; b = b->GetNext()) {
            auto* s = dynamic_cast<GamePhysicsCCSprite*>(nodeForBody(b));
            if (!s || s->getTag() == kTagBall || s->getTag() == kTagContainerBg) continue;
            s->setPositionFromSprite({s->getPositionX(), pair++ < 2 ? 400.0f : 5000.0f});
        }
        if (leapIt) {
            // Three frames bring the pair down 21 points, from 400 to 379, before the ball moves
            // aside.
            h->step(3);  // 24 points high at 7 points a frame: the leap must be timed
            harness::tap(*h, kRightHalf);
        }
        // Twenty frames at 7 points bring the pair down another 140 points, past the ball's
        // height, so a ball that stayed must have been hit by then.
        h->step(20);
        EXPECT_EQ(f->isGameOver(), !leapIt);
    }
}

TEST_F(JumpTest, ARetryInMidLeapStartsStillOnTheRight) {
    JumpGameContainer* f = startPlaying();
    ASSERT_NE(f, nullptr);
    // The first tap swaps the ball to the left and ten frames let it settle, so the second tap on
    // that half is a leap. The game then ends with both the side and the move different from a
    // fresh start.
    harness::tap(*h, kLeftHalf);
    h->step(10);
    harness::tap(*h, kLeftHalf);  // leaping out to the left
    ASSERT_TRUE(f->isMoving());
    f->showGameOver(f->getBall());
    h->step(90);
    h->retry();
    EXPECT_FALSE(f->isMoving());
    EXPECT_FALSE(f->isOnLeft());
    EXPECT_FLOAT_EQ(ballX(), 355.0f);
    // Three seconds stay within the 3.7 s countdown, when no tap is taken, so a change of x could
    // only come from the leap that was cut short.
    h->runSeconds(3.0f);
    EXPECT_FLOAT_EQ(ballX(), 355.0f) << "nothing of the old leap moves the new ball";
}

// The mint style is pale on the white field: the blocks made in play still stand out 3:1.
TEST_F(JumpTest, InTheMintStyleNewBlocksStandOutFromTheField) {
    JumpGameContainer* field = startWith(KEY_CURRENT_STYLE, 1);
    ASSERT_NE(field, nullptr);
    const engine::Color3B killer = getKillerColor(getStyleTableColor(1));
    ASSERT_GE(contrastRatio(killer, {255, 255, 255}), kKillerContrast);
    // Blocks laid out at the start and blocks added later must both have the killer colour, so six
    // more patterns are made before looking at them.
    for (int i = 0; i < 6; ++i) ASSERT_NE(field->createRandomSprite(), nullptr);
    for (GamePhysicsCCSprite* block : harness::obstacles(field)) EXPECT_EQ(block->getColor(), killer);
}

}  // namespace
