// SPDX-License-Identifier: MIT
// PANEL played through the mode harness: the panel as the prompt, the finger's x on the panel, lifting
// to pause, the crash and the retry, and a stretched panel on a wide screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/director.h"
#include "harness/ModeHarness.h"
#include "harness/ModePlays.h"
#include "harness/ModeTest.h"
#include "modes/PanelGameContainer.h"
#include "playfield/GamePhysicsCCSprite.h"

namespace {

using engine::Vec2;
using harness::ModeHarness;

// The tests put a finger on the panel and compare the ball's x with the finger's, while the ball's
// y has to stay at 450. A touch on the panel starts or resumes play and lifting pauses it; reports
// from onUpdateHeight serve as a count of the frames that scrolled. Tests that go on steering for
// long call ghostBalls() first. The wide-screen and language tests build their own harness,
// because their settings must be in place before the field is created.
constexpr int kMode = 2;
constexpr Vec2 kOnPanel{320, 250};

class PanelTest : public harness::ModeTest<PanelGameContainer, kMode> {
  protected:
    // The step belongs to the touch: the ball's new place and the first scroll are read right
    // after this call, with no further frame between.
    void touch(Vec2 at) {
        h->touchBegin(at);
        h->step();
    }
    void lift(Vec2 at) {
        h->touchEnd(at);
        h->step();
    }
    Vec2 ball() { return h->container()->getBall()->getPosition(); }
};

TEST_F(PanelTest, ThePanelIsThePromptAndOnlyATouchOnItStartsPlay) {
    PanelGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->getPanel(), nullptr) << "the panel picture loads";
    EXPECT_TRUE(field->getPanel()->isVisible());
    EXPECT_FALSE(h->tipVisible());
    EXPECT_FALSE(h->descVisible());
    EXPECT_EQ(ball(), Vec2(320, 450));
    EXPECT_TRUE(field->getBall()->isVisible());

    // Above and below the panel's band (y 120 to 380) and far up the screen: refused.
    for (Vec2 p : {Vec2{200, 100}, Vec2{200, 400}, Vec2{320, 800}}) {
        // Each refused touch is also lifted, so that the next one is again a first finger.
        touch(p);
        lift(p);
    }
    EXPECT_FALSE(field->isPlaying());
    EXPECT_EQ(h->listener().count("onUpdateHeight"), 0);
    EXPECT_EQ(ball(), Vec2(320, 450));

    // The lowest obstacle serves as a marker: the distance it comes down in one frame is the
    // scroll.
    GamePhysicsCCSprite* marker = harness::lowestObstacle(field);
    ASSERT_NE(marker, nullptr);
    const float y0 = marker->getPositionY();
    touch({250, 300});
    EXPECT_TRUE(field->isPlaying());
    EXPECT_EQ(ball(), Vec2(250, 450)) << "the ball jumps to the finger's x at once, never up or down";
    // 210 / 60 is 3.5 points in the one frame that touch() ran. The report below carries whole
    // points, so it shows 3.
    EXPECT_NEAR(y0 - marker->getPositionY(), 3.5f, 0.001f) << "210 points per second at the start";
    EXPECT_EQ(h->listener().heights().back(), 3);

    h->drag({250, 300}, {400, 150}, 5);
    // The finger also moved down from y 300 to 150, but only its x reaches the ball.
    EXPECT_EQ(ball(), Vec2(400, 450));
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(PanelTest, LiftingPausesWithoutAHintAndATouchOnThePanelResumesWhereItIs) {
    PanelGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    touch(kOnPanel);
    harness::ghostBalls(field);
    h->step(10);
    lift(kOnPanel);
    // Counted after the lifting frame, so equality later means that not one of the next 30 frames
    // scrolled.
    const int frames = h->listener().count("onUpdateHeight");
    h->step(30);
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames) << "paused from the frame the finger is up";
    for (const auto& call : h->listener().calls)
        EXPECT_FALSE(call.name == "onVisibleDesc" && call.visible) << "lifting shows no hint";

    touch({180, 200});
    EXPECT_EQ(ball(), Vec2(180, 450));
    // Exactly one more report shows that play resumed within the frame of the touch itself.
    EXPECT_EQ(h->listener().count("onUpdateHeight"), frames + 1);

    // A second finger while one steers is refused and does not move the ball.
    h->touchBegin({500, 250}, 1);
    h->step();
    EXPECT_EQ(ball().x, 180);
}

TEST_F(PanelTest, SteeringIntoTheFrameEndsTheGameOnceAndARetryBuildsANewPanel) {
    PanelGameContainer* field = start();
    ASSERT_NE(field, nullptr);
    touch(kOnPanel);
    h->drag(kOnPanel, {640, 250}, 4);
    h->step();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(h->listener().count("onGameOver"), 1);
    EXPECT_FALSE(field->getPanel()->isVisible()) << "the panel goes with the game over";
    // The finger is still down from the drag, so this tests a move after the end and not a new
    // touch.
    h->touchMove({300, 250});
    h->step(30);
    EXPECT_GT(ball().x, 600) << "a finger after the end moves nothing";
    lift({300, 250});
    // A new touch on the panel must not restart or end the run again; only retry() brings the
    // field back.
    touch(kOnPanel);
    EXPECT_EQ(h->listener().count("onGameOver"), 1);

    h->retry();
    engine::Sprite* panel = field->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    int panels = 0;
    // The panel is recognised by its z-order of 200, so an old panel left behind would make the
    // count 2.
    for (const auto& child : field->getChildren()) panels += child->getZOrder() == 200;
    EXPECT_EQ(panels, 1) << "one panel after a retry, not two";
    EXPECT_EQ(ball(), Vec2(320, 450));
    EXPECT_FALSE(field->isPlaying());
}

TEST_F(PanelTest, OnAWideScreenTheStretchedPanelCoversTheWholePlayfield) {
    // A new harness replaces the fixture's. The frame size is set after the scene is launched and
    // before the mode starts, so that the field and its panel are built for the wide screen.
    h = std::make_unique<ModeHarness>();
    ASSERT_TRUE(h->launchScene());
    engine::Director::getInstance().setFrameSize(852, 1136);
    auto* field = dynamic_cast<PanelGameContainer*>(h->startMode(kMode));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(engine::Director::getInstance().getVisibleSize().width, 852);
    EXPECT_FLOAT_EQ(field->getPanel()->getScaleX(), 852.0f / 640);
    // The later cases put the ball against the frame, which ends a normal run; the loop needs the
    // run to go on to its last case.
    harness::ghostBalls(field);

    // Screen x: the left edge, the middle and the right edge of an 852-point screen.
    const struct { float screenX, ballX; } cases[] = {{426, 320}, {0.5f, 0.5f * 640 / 852}, {852, 640}};
    for (const auto& c : cases) {
        touch({c.screenX, 250});
        EXPECT_NEAR(ball().x, c.ballX, 0.01f) << "finger at screen x " << c.screenX;
        lift({c.screenX, 250});
    }
}

}  // namespace

namespace {

// This is a plain TEST with a local harness, since the options are passed at construction and the
// fixture's harness would already exist. Starting play proves that this panel also takes touches,
// not just that its picture loads.
TEST(PanelLanguage, AChineseUserGetsThePanelWithTheChineseInstructionAndCanPlay) {
    harness::ModeHarness h(
        harness::Options{harness::RendererKind::Null, harness::Hosting::Auto, 1'700'000'000'000'000, true});
    auto* field = dynamic_cast<PanelGameContainer*>(h.startMode(kMode));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->getPanel(), nullptr) << "touchpanel_cn.png loads";
    h.touchBegin(kOnPanel);
    h.step();
    EXPECT_TRUE(field->isPlaying());
}

}  // namespace
