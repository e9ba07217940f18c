// SPDX-License-Identifier: MIT
// The playfield base: colouring rule, crash effect and shake, mode 23's batch node.
#include <gtest/gtest.h>

#include "base/MyCCUserDefault.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "harness/ModeHarness.h"
#include "probe.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Builds frames, balls and pieces on the bare probe playfield and checks how the base colours
// them, shows a crash and clears them away. Stored settings are written after start(), which makes
// a new harness, and before the call that has to take them into account. burst() looks through the
// field's direct children for the crash effect, so null means that none was made or that it has
// already removed itself. Because each start() replaces the harness, pointers from an earlier
// field must not be used afterwards.
class ContainerTest : public ProbeTest {
  protected:
    engine::ParticleSystem* burst(Container* field) {
        for (const auto& child : field->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) return p;
        return nullptr;
    }
};

TEST_F(ContainerTest, StyleColourGoesToFrameAndObstaclesWhileBallsStayBlack) {
    ProbeContainer* field = start();
    ASSERT_NE(field, nullptr);
    GamePhysicsCCSprite* frame = field->createContainerBg();
    GamePhysicsCCSprite* ball = field->createBall({320, 300}, "ball_follow", 50);
    GamePhysicsCCSprite* wall = field->addPiece("line_3", {320, 700});
    GamePhysicsCCSprite* keeper = field->addPiece("line_3", {320, 900}, kTagKeepColor);
    ASSERT_TRUE(frame && ball && wall && keeper);
    // The colour is set by hand before the style is applied, so it survives only if the tag really
    // keeps the piece out of the colouring.
    keeper->setColor({1, 2, 3});
    EXPECT_EQ(frame->getTag(), kTagContainerBg);
    EXPECT_EQ(ball->getTag(), kTagBall);
    EXPECT_EQ(ball->getZOrder(), 101);
    // The last argument of createBall is the height the picture is scaled to, here 50 points.
    EXPECT_NEAR(ball->getBoundingBox().size.height, 50, 0.5f);

    const Color3B style(33, 121, 203);
    field->setGameColor(style);
    EXPECT_EQ(frame->getColor(), style);
    EXPECT_EQ(wall->getColor(), style);
    EXPECT_EQ(keeper->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(ball->getColor(), Color3B(0, 0, 0));
}

TEST_F(ContainerTest, MulticolouredSkinsKeepTheirColours) {
    struct Case {
        int skin;
        bool tinted;
    };
    // 38 and 39 lie on either side of the border between tinted and untinted skins, 48 is the
    // highest skin number and 1 the default.
    for (Case c : {Case{38, true}, Case{39, false}, Case{40, false}, Case{48, false}, Case{1, true}}) {
        ProbeContainer* field = start();
        ASSERT_NE(field, nullptr);
        h->storeInt(KEY_CURRENT_BALL, c.skin);
        GamePhysicsCCSprite* ball = field->createBall({320, 300}, "ball_follow", 50);
        ASSERT_NE(ball, nullptr) << c.skin;
        field->setGameColor({200, 10, 10});
        // The style colour is not black, so a ball painted with it by mistake would fail the
        // tinted cases instead of passing as black.
        EXPECT_EQ(ball->getColor() == Color3B(0, 0, 0), c.tinted) << "skin " << c.skin;
    }
}

TEST_F(ContainerTest, CrashBurstTakesTheTableColourAndTheSceneShakesBack) {
    ProbeContainer* field = start();
    ASSERT_NE(field, nullptr);
    h->storeInt(KEY_CURRENT_STYLE, 11);
    // With style 11 these stored components must not appear in the burst: the expected 173, 203
    // and 33 come from the colour table.
    h->storeInt(KEY_CURRENT_COLOR_R, 10);
    h->storeInt(KEY_CURRENT_COLOR_G, 20);
    h->storeInt(KEY_CURRENT_COLOR_B, 30);
    GamePhysicsCCSprite* ball = field->createBall({200, 300}, "ball_follow", 50);
    engine::Node* scene = h->sceneLayer();
    ASSERT_NE(scene, nullptr);
    // The shake is measured from the origin, so the scene is put there first.
    scene->setPosition(0, 0);

    field->showGameOver(ball);
    engine::ParticleSystem* p = burst(field);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->getStartColor().r, 173 / 255.0f, 1e-4);
    EXPECT_NEAR(p->getStartColor().g, 203 / 255.0f, 1e-4);
    EXPECT_NEAR(p->getEndColor().b, 33 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(p->getStartColor().a, 1.0f);
    EXPECT_EQ(p->getPosition(), ball->getPosition());
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/crash.mp3");

    // Three frames fall inside the shake. After 33 the scene must be back at its starting point,
    // or each crash would leave it a little further off.
    h->step(3);
    EXPECT_NE(scene->getPosition(), Vec2(0, 0)) << "shaking";
    h->step(30);
    EXPECT_NEAR(scene->getPosition().x, 0, 1e-3);
    EXPECT_NEAR(scene->getPosition().y, 0, 1e-3);
    // The burst outlives the shake, so it gets another ten seconds to finish and leave the field.
    h->step(600);
    EXPECT_EQ(burst(field), nullptr) << "the burst removes itself when done";
}

TEST_F(ContainerTest, GameOverWithoutASpriteOnlyShakes) {
    ProbeContainer* field = start();
    ASSERT_NE(field, nullptr);
    // This request stays the last one unless a crash sound follows, which is how the test sees
    // that none was played.
    engine::Audio::getInstance().playEffect("sound/click.mp3");
    field->showGameOver(nullptr);
    EXPECT_EQ(burst(field), nullptr);
    EXPECT_EQ(engine::Audio::getInstance().lastRequest(), "effect:sound/click.mp3");
    h->step(3);
    EXPECT_NE(h->sceneLayer()->getPosition(), Vec2(0, 0));
}

TEST_F(ContainerTest, OnlyTheDualLineModeHasABatchNode) {
    ProbeContainer* field = start(23);
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->getBatchNode(), nullptr);
    EXPECT_EQ(field->getContentSize(), engine::Size(640, 1136));
    // Starting again replaces the harness, so the field of mode 23 is finished with at this point.
    field = start(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getBatchNode(), nullptr);
}

TEST_F(ContainerTest, DestroyAllBricksEmptiesTheWorld) {
    ProbeContainer* field = start();
    ASSERT_NE(field, nullptr);
    field->createContainerBg();
    field->createBall({320, 300}, "ball_follow", 50);
    field->addPiece("line_3", {320, 700});
    field->destroyAllBricks();
    EXPECT_EQ(field->getWorld()->GetBodyCount(), 0);
    // The field's own ball and frame pointers must be cleared with the sprites; otherwise they
    // would point at objects that no longer exist.
    EXPECT_EQ(field->getBall(), nullptr);
    EXPECT_EQ(field->getContainerBg(), nullptr);
}

}  // namespace
