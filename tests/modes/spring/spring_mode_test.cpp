// SPDX-License-Identifier: MIT
// SPRING played through the mode harness: hops that drop the stack, the drift between hops, the misses.
#include <gtest/gtest.h>

#include <memory>

#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "engine/label.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/SpringGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/GameLayer.h"

namespace {

using engine::Vec2;

constexpr int kMode = 20;
constexpr Vec2 kTapAt{320, 700};

// The tests use the field member, which the base fixture supplies once a game has been started, so
// each of them begins with start(), startPlaying() or startWith().
class SpringTest : public harness::ModeFieldTest<SpringGameContainer, kMode> {
  protected:
    // Play opens 252 frames after a first start, which is 4.2 s. The 4.4 s leave 12 frames to
    // spare.
    SpringGameContainer* startPlaying() { return playAfter(4.4f); }
    // Moves a piece sideways, sprite and body, as if it had been made there.
    void placeAt(GamePhysicsCCSprite* piece, float x) {
        // Only x changes. The height is passed back as it is, so a piece can also be moved in the
        // middle of a hop without disturbing its way down.
        piece->setPositionFromSprite({x, piece->getPositionY()});
    }
    // Pieces rest 250 apart from 170 upwards: the base at 170, the first bar at 420, the next at
    // 670. It holds only between hops.
    void expectStackAtRest() {
        for (int slot = 0; slot < SpringGameContainer::kSlots; ++slot) {
            GamePhysicsCCSprite* piece = field->getPiece(slot);
            // A failed ASSERT leaves this helper only, and the calling test goes on after it.
            ASSERT_NE(piece, nullptr) << "slot " << slot;
            EXPECT_FLOAT_EQ(piece->getPositionY(), 170.0f + 250.0f * static_cast<float>(slot))
                << "slot " << slot;
            // Compares two conditions, so it fails both when slot 0 is not the base and when a
            // higher slot is.
            EXPECT_EQ(piece->getTag() == SpringGameContainer::kTagBase, slot == 0) << "slot " << slot;
        }
    }
};

TEST_F(SpringTest, TheFirstHopAfterTheCountdownPassesTheCentredBarAndDropsTheStackOneStep) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO JUMP\nLET BLOCK THROUGH THE GAP");
    expectStackAtRest();
    EXPECT_FLOAT_EQ(field->getPiece(1)->getPositionX(), 320) << "the first bar stands over the ball";
    // The ball rests 40 points above the centre of the base at 170.
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(320, 210));

    harness::tap(*h, kTapAt);  // during the countdown: refused
    h->runSeconds(4.4f);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "GO!") << "\"GO!\" stays up until the first hop";
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);

    // Read before the hop, because the hop renumbers the stack: what is in slot 2 now is in slot 1
    // afterwards.
    const float nextGap = field->getPiece(2)->getPositionX();
    harness::tap(*h, kTapAt);
    EXPECT_FALSE(h->tipVisible());
    EXPECT_TRUE(field->isHopping());
    // If this tap counted, the score below would be 2 and the stack would have dropped two steps.
    harness::tap(*h, kTapAt);  // during the hop: refused
    // 36 frames, long enough for the hop to end and the stack to settle.
    h->runSeconds(0.6f);
    EXPECT_FALSE(field->isHopping());
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(h->score(), 1);
    expectStackAtRest();
    EXPECT_FLOAT_EQ(field->getPiece(1)->getPositionX(), nextGap) << "the stack moved down one slot";
    // Slot 5 is the top one and was filled during the hop. Its gap is drawn within 190 points of
    // the centre: 320 - 190 = 130 up to 320 + 190 = 510.
    const float newGap = field->getPiece(5)->getPositionX();
    EXPECT_GE(newGap, 130);
    EXPECT_LT(newGap, 510);
    // Only the height is compared, since the ball may already be drifting sideways towards the
    // next gap.
    EXPECT_FLOAT_EQ(field->getBall()->getPositionY(), 210);
}

TEST_F(SpringTest, TheCountdownKeepsThePromptUpForAStepBeforeTwoAndAfterARetryStepsHalfSeconds) {
    ASSERT_NE(start(), nullptr);
    // A first start steps once a second and spends two steps on the prompt: "2" at frame 120, "1"
    // at 180, "GO!" at 240.
    const harness::CountdownFrames first = harness::watchCountdown(*h, 240);
    EXPECT_EQ(first.two, 120) << "the prompt stays up for the first step";
    EXPECT_EQ(first.one, 180);
    EXPECT_EQ(first.go, 240);
    // The frames are counted from this call and not from the start, so 12 means 0.2 s after "GO!".
    EXPECT_EQ(harness::watchCountdown(*h, 60).playing, 12);
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "GO!") << "up until the first hop";
    // Puts the gap 180 points to the right of the ball, so that the hop runs into the bar and the
    // game ends.
    placeAt(field->getPiece(1), 500);
    harness::tap(*h, kTapAt);
    h->runSeconds(2);
    ASSERT_TRUE(field->isGameOver());
    h->retry();
    // Steps of 0.5 s are 30 frames. With the prompt again up for two of them, "2" comes at 60, "1"
    // at 90 and "GO!" at 120.
    const harness::CountdownFrames retry = harness::watchCountdown(*h, 120);
    EXPECT_EQ(retry.two, 60);
    EXPECT_EQ(retry.one, 90);
    EXPECT_EQ(retry.go, 120);
    EXPECT_EQ(harness::watchCountdown(*h, 60).playing, 12);
}

// The direction is chosen when a hop ends, from the distance between the ball and the gap of the
// bar then in slot 1. A distance of exactly 5 still counts as lined up, and 6 does not.
TEST_F(SpringTest, AfterAHopTheBallDriftsTowardsTheNextGapUnlessItIsWithinFivePoints) {
    struct Case {
        float gapFromBall;
        float drift;
    } cases[] = {{40, 2}, {-40, -2}, {6, 2}, {5, 0}, {-5, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapFromBall);
        ASSERT_NE(startPlaying(), nullptr);
        harness::tap(*h, kTapAt);
        // Moved after the tap but before the hop ends, while this bar still has number 2. The ball
        // hops straight up, so its x is still 320 and the offset is exact.
        placeAt(field->getPiece(2), 320 + c.gapFromBall);  // the bar that comes next once the hop ends
        h->runSeconds(0.6f);
        ASSERT_FALSE(field->isHopping());
        EXPECT_FLOAT_EQ(field->getDrift(), c.drift);
        const float x = field->getBall()->getPositionX();
        // 6 frames at 2 points each give 12 points. In the case of a gap 6 points away the ball
        // therefore runs on past it: the drift is not stopped at the gap.
        h->runSeconds(0.1f);
        EXPECT_NEAR(field->getBall()->getPositionX() - x, c.drift * 6, 0.5f) << "120 points a second";
        EXPECT_FALSE(field->isGameOver());
    }
}

TEST_F(SpringTest, ABarOffTheGapEndsTheGameOnceAndARetryRebuildsTheStack) {
    ASSERT_NE(startPlaying(), nullptr);
    placeAt(field->getPiece(1), 500);
    harness::tap(*h, kTapAt);
    // Half of the 0.6 s the other tests allow for a whole hop, so the ball is caught in the air.
    h->runSeconds(0.3f);
    ASSERT_TRUE(field->isGameOver()) << "the bar met the ball in mid-hop";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    // The score is added at the take-off and not at the landing, so a hop that fails still counts.
    EXPECT_EQ(h->score(), 1) << "the hop scored when it began";
    const Vec2 frozen = field->getBall()->getPosition();
    EXPECT_GT(frozen.y, 210) << "over in the air";
    // One more second shows that neither the ball falls nor a second ending is reported, though
    // the bar and the ball still touch.
    h->runSeconds(1);
    EXPECT_EQ(field->getBall()->getPosition(), frozen) << "the ball and the stack stop where they are";
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    EXPECT_EQ(field->getBall()->getPosition(), Vec2(320, 210));
    EXPECT_FALSE(field->isHopping());
    expectStackAtRest();
    // After a retry play opens at frame 132, which is 2.2 s. This runs 138 frames.
    h->runSeconds(2.3f);  // a retry counts down every 0.5 s
    ASSERT_TRUE(field->isPlaying());
    harness::tap(*h, kTapAt);
    h->runSeconds(0.6f);
    // One hop since the retry and a score of 1, so the point from the failed run is gone.
    EXPECT_EQ(h->score(), 1);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(SpringTest, DriftingIntoTheFrameEndsTheGame) {
    ASSERT_NE(startPlaying(), nullptr);
    // The first bar is centred over the ball, so this hop succeeds and leaves the ball free to
    // drift.
    harness::tap(*h, kTapAt);
    placeAt(field->getPiece(2), -400);  // a gap beyond the left wall: the ball drifts until it meets it
    h->runSeconds(0.6f);
    ASSERT_FLOAT_EQ(field->getDrift(), -2);
    // At 2 points a frame, 180 frames allow 360 points of drift. From 320 the ball needs 280 to
    // come below 40, where the wall stops it.
    h->runSeconds(3);
    EXPECT_TRUE(field->isGameOver());
    EXPECT_LT(field->getBall()->getPositionX(), 40);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
}

TEST_F(SpringTest, PassedPiecesGoAndOnAPaleStyleTheBarsTakeTheKillerColourAndTheBaseTheStyleColour) {
    const engine::Color3B mint(186, 239, 209);
    // The style has to be set for the start itself, since the stack is coloured while it is laid
    // out.
    ASSERT_NE(startWith(KEY_CURRENT_STYLE, 1), nullptr);
    EXPECT_EQ(field->getPiece(0)->getColor(), mint) << "the base laid out";
    EXPECT_EQ(field->getPiece(1)->getColor(), getKillerColor(mint));
    h->runSeconds(4.4f);
    ASSERT_TRUE(field->isPlaying());
    // Taken as the reference for the loop: each hop adds a bar at the top and drops a base at the
    // bottom, so the number must not grow.
    const int bodies = field->getWorld()->GetBodyCount();  // frame, ball, base and five bars
    for (int hop = 0; hop < 3; ++hop) {
        SCOPED_TRACE(hop);
        // New gaps are drawn at random and the ball drifts, so the bar is lined up with the ball
        // before each hop to keep the run going.
        placeAt(field->getPiece(1), field->getBall()->getPositionX());
        harness::tap(*h, kTapAt);
        h->runSeconds(0.6f);
        ASSERT_FALSE(field->isGameOver());
        // Leaves the base that has sunk off the screen time to be destroyed before the bodies are
        // counted.
        h->step(2);
        EXPECT_EQ(field->getWorld()->GetBodyCount(), bodies) << "the base passed below the screen is gone";
        expectStackAtRest();
        // The piece that comes down into slot 0 must show the style colour, although it stood in
        // the stack in the killer colour before.
        EXPECT_EQ(field->getPiece(0)->getColor(), mint) << "the base carries the ball";
        for (int slot = 1; slot < SpringGameContainer::kSlots; ++slot)
            EXPECT_EQ(field->getPiece(slot)->getColor(), getKillerColor(mint)) << "slot " << slot;
    }
    EXPECT_EQ(field->getContainerBg()->getColor(), getKillerColor(mint)) << "the frame ends the game too";
}

// The prompt, as the scene draws it (its pale backing included), stands over neither the resting ball nor
// a piece of the stack. The scene's usual place, 400, would cover the first bar and its gap.
TEST_F(SpringTest, ThePromptsPlaceLeavesTheBallAndEveryBarInSight) {
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(h->gameLayer(), nullptr);
    // The label drawn by the scene is measured, because the overlap depends on the real size of
    // the text.
    engine::Label* label = h->gameLayer()->getTipLabel();
    ASSERT_TRUE(label && label->isVisible());
    const engine::Size text = label->getContentSize();
    // Works out the backing for a prompt at any height without moving the label, so that two
    // places can be compared.
    const auto promptAt = [&](float y) {
        const Vec2 centre = label->getParent()->convertToWorldSpace({label->getPositionX(), y});
        // The backing reaches 14 points beyond the text on the left and right and 6 above and
        // below, hence 28 and 12 in all.
        return engine::Rect(centre.x - text.width / 2 - 14, centre.y - text.height / 2 - 6, text.width + 28,
                            text.height + 12);
    };
    // A bounding box is given in the coordinates of the parent, here the field. Its origin is
    // converted so that it can be compared with the prompt, and the size is taken over unchanged.
    const auto worldBox = [&](engine::Node* piece) {
        const engine::Rect box = piece->getBoundingBox();
        const Vec2 origin = field->convertToWorldSpace(box.origin);
        return engine::Rect(origin.x, origin.y, box.size.width, box.size.height);
    };
    // A check of the method itself: the first bar rests at 420, so a prompt at 400 must be found
    // to cover it. Otherwise the checks below could pass for the wrong reason.
    EXPECT_TRUE(promptAt(400).intersectsRect(worldBox(field->getPiece(1))))
        << "the usual place hides the bar";
    const engine::Rect prompt = promptAt(SpringGameContainer::kPromptY);
    EXPECT_FALSE(prompt.intersectsRect(worldBox(field->getBall()))) << "the ball";
    for (int slot = 0; slot < SpringGameContainer::kSlots; ++slot)
        EXPECT_FALSE(prompt.intersectsRect(worldBox(field->getPiece(slot)))) << "slot " << slot;
}

}  // namespace
