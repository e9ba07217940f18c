// SPDX-License-Identifier: MIT
// The dialogs inside the real game scene, as a new player meets them: the guide, the style page, the
// ball list, a game of FOLLOW, game over, retry and back to the menu.
#include <gtest/gtest.h>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/BallBtn.h"
#include "dialogs/BallList.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameStartDialog.h"
#include "dialogs/GuideForThemeDialog.h"
#include "dialogs/ModeBtn.h"
#include "harness/ModeHarness.h"
#include "shell/GameLayer.h"

using namespace engine;

namespace {

Vec2 worldPos(const Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

void tap(harness::ModeHarness& h, Vec2 p) {
    h.touchBegin(p);
    h.step();
    h.touchEnd(p);
    h.step(2);
}

TEST(SceneFlowTest, GuideStylePageAndBallList) {
    harness::ModeHarness h;
    ASSERT_TRUE(h.launchScene());
    h.step();
    ASSERT_TRUE(GameStartDialog::sIsShowing);
    ASSERT_TRUE(GuideForThemeDialog::sIsShowing);

    // The guide lets the style button through; the style page replaces the menu.
    tap(h, worldPos(GameStartDialog::sInstance->getMoreBtn()));
    EXPECT_FALSE(GuideForThemeDialog::sIsShowing);
    ASSERT_TRUE(ChooseGameStyle::sIsShowing);
    EXPECT_FALSE(GameStartDialog::sIsShowing);
    tap(h, ChooseGameStyle::sInstance->getSwatch(2)->convertToWorldSpace(Vec2(60, 60)));
    EXPECT_EQ(h.gameLayer()->getBgLayer()->getColor(), Color3B(253, 101, 114));
    tap(h, {320, 230});  // START
    EXPECT_FALSE(ChooseGameStyle::sIsShowing);
    ASSERT_TRUE(GameStartDialog::sIsShowing);

    // Ball list: skin 7 by a tap, and the menu spins it.
    tap(h, worldPos(GameStartDialog::sInstance->getShopBtn()));
    ASSERT_TRUE(GameBallListDialog::sIsShowing);
    BallBtn* seven = GameBallListDialog::sInstance->getBallList()->getBallBtn(7);
    tap(h, seven->convertToWorldSpace(Vec2(87, 57)));
    EXPECT_FALSE(GameBallListDialog::sIsShowing);
    EXPECT_EQ(h.storedInt(KEY_CURRENT_BALL), 7);
    ASSERT_TRUE(GameStartDialog::sIsShowing);
    ASSERT_NE(GameStartDialog::sInstance->getShopBall(), nullptr);
    ASSERT_NE(GameStartDialog::sInstance->getShopBall()->getDisplayFrame(), nullptr);
    EXPECT_EQ(GameStartDialog::sInstance->getShopBall()->getDisplayFrame()->getName(), "c_ball007.png");
}

TEST(SceneFlowTest, FollowGameOverRetryAndBackToTheMenu) {
    const ModeRecord* follow0 = findModeRecord(0);
    if (!follow0 || !follow0->create) GTEST_SKIP() << "FOLLOW is not in the catalogue yet";
    harness::ModeHarness h;
    h.storeInt(KEY_HAS_SHOWED_GUIDE_THEME, 1);
    ASSERT_TRUE(h.launchScene());
    h.step();
    ASSERT_TRUE(GameStartDialog::sIsShowing);

    // FOLLOW from its button; a crash; the game over dialog; retry; again; back to the menu.
    tap(h, {155, 422.5f + 340});
    EXPECT_FALSE(GameStartDialog::sIsShowing);
    Container* follow = h.container();
    ASSERT_NE(follow, nullptr);
    h.gameLayer()->onUpdateHeight(32 * 3);
    follow->showGameOver(nullptr);
    h.runSeconds(1.0f);
    ASSERT_TRUE(GameOverDialog::sIsShowing);
    EXPECT_EQ(GameOverDialog::sInstance->getScoreLabel()->getString(), "3");
    EXPECT_EQ(GameOverDialog::sInstance->getBestScoreLabel()->getString(), "3");
    EXPECT_EQ(GameOverDialog::sInstance->getModeLabel()->getString(), "FOLLOW MODE");

    tap(h, worldPos(GameOverDialog::sInstance->getRetryBtn()));
    EXPECT_FALSE(GameOverDialog::sIsShowing);
    EXPECT_EQ(h.container(), follow);
    follow->showGameOver(nullptr);
    h.runSeconds(1.0f);
    ASSERT_TRUE(GameOverDialog::sIsShowing);
    EXPECT_EQ(GameOverDialog::sInstance->getScoreLabel()->getString(), "0");
    EXPECT_EQ(GameOverDialog::sInstance->getBestScoreLabel()->getString(), "3");

    tap(h, worldPos(GameOverDialog::sInstance->getMenuBtn()));
    EXPECT_FALSE(GameOverDialog::sIsShowing);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    EXPECT_FALSE(GuideForThemeDialog::sIsShowing);
}

}  // namespace
