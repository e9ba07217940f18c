// SPDX-License-Identifier: MIT
// SPLIT played through the mode harness: the countdown, the first touch that starts the track, splitting
// and joining, and which contacts end the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/SplitGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;

constexpr int kMode = 9;

// Every obstacle, lowest first.
std::vector<GamePhysicsCCSprite*> obstacles(Container* field) {
    // Tests rely on this order: front() is the next obstacle to reach the balls, and neighbours in
    // the list are neighbours on the track.
    return harness::lowestFirst(harness::obstacles(field));
}

// The base fixture supplies the harness h. The two readers below fetch their ball again on each
// call, so they keep to the container in play after a restart.
class SplitTest : public harness::ModeTest<SplitGameContainer, kMode> {
  protected:
    // Through the countdown; the track still waits for the first touch.
    SplitGameContainer* running() { return playAfter(2.55f); }
    // The ball that getBall() returns is the left one, resting at 295. The right one has its own
    // getter and rests at 345.
    float leftX() { return h->container()->getBall()->getPositionX(); }
    float rightX() { return h->playfield<SplitGameContainer>()->getRightBall()->getPositionX(); }
};

// Follows one touch through its life: refused in the countdown, taken at "GO!", held to keep the
// balls apart, then lifted to join them. The obstacles are cleared before the accepted touch, so
// the moves can run to their ends without a contact.
TEST_F(SplitTest, GoStaysUntilTheFirstTouchWhichSplitsTheBallsAndStartsTheTrack) {
    SplitGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(h->tipText(), "TAP TO SPLIT BALL");
    // The balls rest 25 points either side of the centre line: 320 - 25 = 295 and 320 + 25 = 345.
    EXPECT_FLOAT_EQ(leftX(), 295);
    EXPECT_FLOAT_EQ(rightX(), 345);

    // Touches during the countdown are not taken.
    h->runSeconds(1.0f);
    harness::tap(*h, {320, 600});
    h->step(12);
    EXPECT_FLOAT_EQ(leftX(), 295);
    // About 1.2 s have run, past the first 0.8 s step and short of the second at 1.6 s, so the
    // countdown has gone on in spite of the tap.
    EXPECT_EQ(h->tipText(), "2");

    // Together with the 1.2 s above this makes more than 3 s, well past the 2.5 s at which touches
    // are let in.
    h->runSeconds(2.0f);
    ASSERT_TRUE(field->isPlaying());
    EXPECT_TRUE(h->tipVisible());
    EXPECT_EQ(h->tipText(), "GO!");
    EXPECT_FALSE(field->isStarted());
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0) << "nothing scrolls before the first touch";
    const float lowest = obstacles(field).front()->getPositionY();
    // At the starting speed these 30 frames would carry the track 300 points, so an unchanged
    // height shows it is standing still.
    h->step(30);
    EXPECT_FLOAT_EQ(obstacles(field).front()->getPositionY(), lowest);

    // Has to come after the lowest obstacle was read above, since front() needs a list that is not
    // empty.
    harness::clearObstacles(field);
    h->touchBegin({100, 200});
    h->step();
    EXPECT_TRUE(field->isStarted());
    EXPECT_FALSE(h->tipVisible());
    // One frame is 1/60 s, so the first report is 600 / 60 = 10 points.
    EXPECT_EQ(h->listener().heights().front(), 10) << "600 points per second from the start";
    // A split takes 0.15 s, which is 9 frames. With the step above, 11 have run, so both balls
    // have arrived.
    h->step(10);
    // Each ball moves 180 points outwards: 295 - 180 = 115 on the left and 345 + 180 = 525 on the
    // right.
    EXPECT_FLOAT_EQ(leftX(), 115);
    EXPECT_FLOAT_EQ(rightX(), 525);

    h->touchEnd({100, 200});
    h->step(10);
    EXPECT_FLOAT_EQ(leftX(), 295);
    EXPECT_FLOAT_EQ(rightX(), 345);
    EXPECT_FALSE(field->isGameOver()) << "the balls resting against each other are no miss";
}

// Uses a harness of its own, hosted in a scene, because the preview belongs to the scene and
// appears before any game is started.
TEST_F(SplitTest, ThePreviewShowsTheRightBallAloneAndTheStartShowsBoth) {
    harness::ModeHarness preview(harness::Options{harness::RendererKind::Null, harness::Hosting::Scene});
    // The level has to be stored before the launch, because the scene decides from it which mode
    // to preview.
    preview.storeInt(KEY_CURRENT_LEVEL, kMode);
    ASSERT_TRUE(preview.launchScene());
    auto* field = preview.playfield<SplitGameContainer>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->getBall()->isVisible());
    EXPECT_TRUE(field->getRightBall()->isVisible());
    // The pointer is taken again from startMode, so the checks below look at the field that is
    // played and not at the one previewed.
    field = dynamic_cast<SplitGameContainer*>(preview.startMode(kMode));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->getBall()->isVisible());
    EXPECT_TRUE(field->getRightBall()->isVisible());
}

// In frames of 1/60 s, a 0.8 s step is 48 frames: "2" at 48, "1" at 96, "GO!" at 144. Touches are
// let in 0.1 s later, at 150.
TEST_F(SplitTest, TheCountdownStepsEvery0_8sAndGoLetsTouchesIn0_1sLaterAtTheStartAndAfterARetry) {
    SplitGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    // The second pass plays the game that the retry at the end of the first pass has begun, so the
    // order of the two names matters.
    for (const char* when : {"start", "retry"}) {
        SCOPED_TRACE(when);
        // The first pass leaves height reports behind, and the check further down expects none
        // before the touch.
        h->listener().clear();
        // Stops one frame short of "GO!", so that the next single step can show it arriving on
        // frame 144 exactly.
        const harness::CountdownFrames c = harness::watchCountdown(*h, 143);
        EXPECT_EQ(c.two, 48);
        EXPECT_EQ(c.one, 96);
        h->step();
        EXPECT_EQ(h->tipText(), "GO!");  // frame 144
        h->step(5);
        EXPECT_FALSE(field->isPlaying());
        h->step();
        EXPECT_TRUE(field->isPlaying());  // frame 150
        EXPECT_TRUE(h->tipVisible());
        EXPECT_EQ(h->tipText(), "GO!");
        h->step(30);
        EXPECT_EQ(h->listener().count("onUpdateHeight"), 0) << "the track waits for a touch";
        harness::tap(*h, {320, 600});
        // Nobody splits the balls after the tap, so an obstacle ends the run. The bound of 3600
        // frames, one minute, only keeps a failing run from looping for good.
        for (int i = 0; i < 60 * 60 && !field->isGameOver(); ++i) h->step();
        ASSERT_TRUE(field->isGameOver());
        h->step(120);  // the game over dialog is up
        h->retry();
    }
}

// The way back is timed afresh from wherever the balls are. It is not shortened to match the part
// of the split that was done.
TEST_F(SplitTest, ALiftBeforeTheSplitEndsTakesTheBallsBackInAFullMove) {
    SplitGameContainer* field = running();
    ASSERT_NE(field, nullptr);
    harness::clearObstacles(field);
    h->touchBegin({320, 600});
    // 4 of the 9 frames of a split, so the ball is strictly between its two ends. The checks ask
    // for no exact point and so do not depend on the shape of the movement.
    h->step(4);
    const float midway = leftX();
    EXPECT_LT(midway, 295);
    EXPECT_GT(midway, 115);
    h->touchEnd({320, 600});
    // The way out took 4 frames. If the way back took only as long, the ball would be home after
    // these 5.
    h->step(5);
    EXPECT_LT(leftX(), 295) << "the way back takes its own 0.15 s";
    // Makes 10 frames since the lift, one more than the 9 that 0.15 s needs.
    h->step(5);
    EXPECT_FLOAT_EQ(leftX(), 295);
    EXPECT_FLOAT_EQ(rightX(), 345);
}

TEST_F(SplitTest, TheTrackRunsFrom600To1500PointsPerSecond) {
    // The speed rises in a straight line and then holds: at 25000 it is 600 + 900 * 25000 / 50000
    // = 1050, and from 50000 on it stays at 1500.
    const struct {
        float distance, speed;
    } cases[] = {{0, 600}, {25000, 1050}, {50000, 1500}, {50001, 1500}, {500000, 1500}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SplitGameContainer::kSpeed.at(c.distance), c.speed) << c.distance;
}

TEST_F(SplitTest, NoPictureComesTwiceInARowAndEachStandsOnItsGap) {
    SplitGameContainer* field = running();
    ASSERT_NE(field, nullptr);
    harness::tap(*h, {320, 600});
    // Ten seconds at 600 points a second or more scroll at least 6000 points, far beyond the
    // height the field is first built to, so obstacles added in play are checked too.
    for (int frames = 0; frames < 600; ++frames) {
        // Repeated before each step, so that obstacles which came in meanwhile cannot end the run
        // either.
        harness::ghostBalls(field);
        h->step();
    }
    ASSERT_FALSE(field->isGameOver());
    const auto all = obstacles(field);
    ASSERT_GT(all.size(), 3u);
    // An obstacle may sink until its centre is one scaled height below the bottom edge. Any lower
    // and it should have left the list.
    EXPECT_GE(all.front()->getPositionY(), -all.front()->getContentSize().height * 1.005f);
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_NE(all[i]->getFrameName(), all[i - 1]->getFrameName());
        // The opening between two neighbours: the lower edge of the upper one minus the upper edge
        // of the lower one, both without the 1.005 scale.
        const float gap = (all[i]->getPositionY() - all[i]->getContentSize().height / 2) -
                          (all[i - 1]->getPositionY() + all[i - 1]->getContentSize().height / 2);
        // The small allowance takes up the rounding that builds up while positions are moved frame
        // by frame.
        EXPECT_GE(gap, 100 - 0.01f);
        EXPECT_LT(gap, 200);
    }
}

TEST_F(SplitTest, TheFieldIsBuiltFrom800UpTo2272AndOneComesInOnceTheNewestIsBelow1136) {
    SplitGameContainer* field = running();
    ASSERT_NE(field, nullptr);
    const auto all = obstacles(field);
    ASSERT_GE(all.size(), 3u);
    EXPECT_FLOAT_EQ(all[0]->getPositionY() - all[0]->getContentSize().height / 2, 800) << "its lower edge";
    EXPECT_FLOAT_EQ(all[0]->getScale(), 1.005f);
    // Building stops with the first obstacle whose centre reaches 2272, twice the screen height of
    // 1136. So the last one is at or above that height and the one before it is still below.
    EXPECT_GE(all.back()->getPositionY(), 2272);
    EXPECT_LT(all[all.size() - 2]->getPositionY(), 2272);
    // The track has to be running, because before a touch nothing scrolls and the newest obstacle
    // would never come down to 1136.
    harness::tap(*h, {320, 600});
    // One comes in on the frame the newest has come below 1136, not before.
    EXPECT_GT(
        harness::refillsAt(
            *h, 1136, 240, [&] { return field->newestObstacle(); }, [&] { harness::ghostBalls(field); }),
        2);
}

TEST_F(SplitTest, EitherBallMeetingAnObstacleEndsTheGameOnce) {
    // Each side gets a new game from running(), so the count of one game over below belongs to
    // that side alone.
    for (bool right : {false, true}) {
        SplitGameContainer* field = running();
        ASSERT_NE(field, nullptr);
        harness::clearObstacles(field);
        harness::tap(*h, {320, 600});
        // The tap has already let go, so these frames see the balls joined again before the piece
        // is put in.
        h->step(10);
        // A small middle piece that only the joined ball of one side reaches, just above it.
        const float x = right ? 425 : 215;
        // The piece stands 80 points outside the resting ball of its side: 295 - 80 = 215 or 345 +
        // 80 = 425. The other ball is 130 points away from it.
        auto piece = GamePhysicsCCSprite::createWithType({x, 420}, "split_6.png", "split_6");
        ASSERT_NE(piece, nullptr);
        // Contacts are found between bodies, so without this the piece would be drawn and scroll
        // past the balls without effect.
        piece->addBodyToWorld(field->getWorld());
        field->addChild(piece, 101);
        h->step(60);
        EXPECT_TRUE(field->isGameOver()) << (right ? "right" : "left");
        // The frames left after the contact must not report the same ending again.
        EXPECT_EQ(h->listener().count("onGameOver"), 1);
    }
}

}  // namespace
