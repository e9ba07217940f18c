// SPDX-License-Identifier: MIT
// The start menu: pages, the stored page, locks, the store link, the one-time theme guide, modality.
#include <thread>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialog_fixture.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/GameStartDialog.h"
#include "dialogs/GuideForThemeDialog.h"
#include "dialogs/ModeBtn.h"
#include "dialogs/UnlockDialog.h"
#include "host/HostCallbacks.h"

using namespace engine;
using dialogs_test::ProbeLayer;

namespace {

// Whether the game can make the mode's playfield yet; the menu only starts those.
bool playable(int index) {
    // A record without a create function counts as not playable, and so does an index with no
    // record.
    const ModeRecord* mode = findModeRecord(index);
    return mode && mode->create;
}
// Finds the lowest free mode that does or does not have a playfield. It returns -1 when there is
// none, and callers must check for that before using the result as an index.
int firstMode(bool wantPlayable) {
    for (int i = 0; i < kModeCount; ++i) {
        // Not checked for null: every index below kModeCount must have a record.
        const ModeRecord* mode = findModeRecord(i);
        if (mode->access == ModeAccess::Free && playable(i) == wantPlayable) return i;
    }
    return -1;
}

// Counts what the menu asks of the scene: to start a game, to show the style page or to show the
// ball list. Nothing is opened in answer, so a test sees the menu's own behaviour alone.
struct MenuListener : GameStartDialogListener {
    void onStart() override { ++starts; }
    void onShowSetColor() override { ++colours; }
    void onShowBallList() override { ++balls; }
    int starts = 0, colours = 0, balls = 0;
};

class StartMenuTest : public dialogs_test::DialogFixture {
  protected:
    // Most cases are about the menu itself, so the guide is taken as already seen.
    void open(bool guideSeen = true) {
        // Written before show(), which decides whether the guide appears. Passing false does not
        // clear the mark, it only leaves the stored value as it is; the reopening in the guide
        // test relies on that.
        if (guideSeen) MyCCUserDefault::saveIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        GameStartDialog::show(root.get(), 203, &listener);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(GameStartDialog::sIsShowing);
        ASSERT_NE(GameStartDialog::sInstance, nullptr);
        frames(1);
    }
    // Read from sInstance each time, because a pointer kept across hide() and open() would belong
    // to the old menu.
    static GameStartDialog* menu() { return GameStartDialog::sInstance; }
    // Looks through every page, shown or not, so finding a button does not mean that a tap can
    // reach it. The cast passes over children that are not mode buttons.
    static ModeBtn* button(int index) {
        for (auto& page : menu()->getModeLayers())
            for (auto& child : page->getChildren())
                if (auto* b = dynamic_cast<ModeBtn*>(child.get()); b && b->getIndex() == index) return b;
        return nullptr;
    }
    static Vec2 centreOf(ModeBtn* b) { return b->convertToWorldSpace(Vec2(75, 40)); }
    // Taps where the button is now, so its page must already be showing: call goToPageOf first for
    // a mode beyond the first twelve.
    void pressMode(int index) {
        ModeBtn* b = button(index);
        ASSERT_NE(b, nullptr) << index;
        tap(centreOf(b));
    }
    // Shows the page holding `index` by the arrows, as a player would.
    void goToPageOf(int index) {
        while (menu()->getCurrentIndex() < index / 12) tap(worldPos(menu()->getNextBtn()));
        // Lets the slide finish before a button is measured or tapped. The loop only pages
        // forward: mode 26 gives 26 / 12 = page 2, but a mode on an earlier page than the current
        // one would stay out of reach.
        frames(20);
    }
    // Two images may share a texture, so the rectangle has to match as well.
    static bool showsImage(Sprite* s, const std::string& name) {
        auto ref = dialogs::createSprite(name);
        return ref && s->getTexture() == ref->getTexture() && s->getTextureRect() == ref->getTextureRect();
    }
    MenuListener listener;
};

// Checks that no mode is left out, that the last page holds just the remainder, and that the grid
// runs in rows of three.
TEST_F(StartMenuTest, PagesHoldEveryModeTwelveToAPageAndTheRestOnTheLast) {
    open();
    ASSERT_EQ(menu()->getModeLayers().size(), size_t(kModePageCount));
    for (int i = 0; i < kModeCount; ++i) ASSERT_NE(button(i), nullptr) << i;
    EXPECT_EQ(button(0)->getTitleLabel()->getString(), "FOLLOW");
    EXPECT_EQ(button(26)->getTitleLabel()->getString(), "LEVEL");
    EXPECT_FLOAT_EQ(button(38)->getTitleLabel()->getFontSize(), 20);
    EXPECT_FLOAT_EQ(button(43)->getTitleLabel()->getFontSize(), 25);
    EXPECT_EQ(menu()->getModeLayers().back()->getChildrenCount(),
              size_t(kModeCount - 12 * (kModePageCount - 1)));
    // Indexes run across a row first; centres 155, 320 and 485 points from the design's left edge.
    EXPECT_EQ(centreOf(button(1)), Vec2(320, 422.5f + 340));
    // Rows are 95 points apart. Mode 3 starts the second row at 340 - 95 = 245, and mode 11 ends
    // the fourth at 340 - 3 * 95 = 55.
    EXPECT_EQ(centreOf(button(3)), Vec2(155, 422.5f + 245));
    EXPECT_EQ(centreOf(button(11)), Vec2(485, 422.5f + 55));
}

// Follows the page through the arrows, the stored setting, the layer positions and the dots, then
// through closing and reopening.
TEST_F(StartMenuTest, ArrowsPageAndTheMenuReopensOnTheStoredPage) {
    open();
    EXPECT_EQ(menu()->getCurrentIndex(), 0);
    EXPECT_TRUE(showsImage(menu()->getPoints()[0], "point_focus.png"));
    EXPECT_TRUE(showsImage(menu()->getPoints()[1], "point.png"));

    tap(worldPos(menu()->getPrevBtn()));  // nothing before page 0: nothing stored
    // The stored text is read because a page 0 written by this tap would be a failure, and as a
    // number it could look like nothing stored.
    EXPECT_EQ(MyCCUserDefault::getDataForKey("", kSettingModePage), "");

    // Two taps more than there are pages to turn: the index must stop at 3, the last page.
    for (int i = 0; i < 5; ++i) tap(worldPos(menu()->getNextBtn()));
    frames(20);
    EXPECT_EQ(menu()->getCurrentIndex(), 3);
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingModePage), 3);
    EXPECT_EQ(menu()->getModeLayers()[3]->getPosition(), Vec2(320, 620));
    // Pages lie side by side, 640 points apart, and move together: with page 3 in the middle, page
    // 0 is three widths to the left, at 320 - 1920 = -1600.
    EXPECT_EQ(menu()->getModeLayers()[0]->getPosition(), Vec2(320 - 3 * 640, 620));
    EXPECT_TRUE(showsImage(menu()->getPoints()[3], "point_focus.png"));
    EXPECT_TRUE(showsImage(menu()->getPoints()[0], "point.png"));

    tap(worldPos(menu()->getPrevBtn()));
    frames(20);
    EXPECT_EQ(MyCCUserDefault::getIntForKey(kSettingModePage), 2);

    GameStartDialog::hide();
    open();
    EXPECT_EQ(menu()->getCurrentIndex(), 2);
    // Only the one frame of open() has run, so the stored page must be in place at once rather
    // than slide in.
    EXPECT_EQ(menu()->getModeLayers()[2]->getPosition(), Vec2(320, 620));
    EXPECT_TRUE(showsImage(menu()->getPoints()[2], "point_focus.png"));
    // A stored page outside 0..3 shows the first page.
    MyCCUserDefault::saveIntForKey(kSettingModePage, 9);
    // There is no hide() before this open(), so a menu is still up when show() is called again,
    // and the stored page must be read anew all the same.
    open();
    EXPECT_EQ(menu()->getCurrentIndex(), 0);
}

// Uses whichever free mode the catalogue can already make, so the test does not depend on one mode
// being finished.
TEST_F(StartMenuTest, FreeModeStartsAndClosesTheMenu) {
    const int mode = firstMode(true);
    if (mode < 0) GTEST_SKIP() << "no playfield in the catalogue yet";
    open();
    goToPageOf(mode);
    pressMode(mode);
    EXPECT_EQ(listener.starts, 1);
    EXPECT_FALSE(GameStartDialog::sIsShowing);
    // The choice is stored as well as reported: onStart carries no index, so the stored level is
    // what says which mode to start.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL), mode);
    frames(2);  // the closed menu is released after its handlers returned
}

// The counterpart of the test above: the mode is stored as the current level, but the menu stays
// and the listener hears nothing.
TEST_F(StartMenuTest, ModeWithoutAPlayfieldKeepsTheMenu) {
    const int mode = firstMode(false);
    if (mode < 0) GTEST_SKIP() << "every mode has its playfield";
    open();
    goToPageOf(mode);
    pressMode(mode);
    EXPECT_EQ(listener.starts, 0);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL), mode);
}

// The press shrinks the button to 0.9, and letting go elsewhere must restore it without choosing
// anything.
TEST_F(StartMenuTest, ReleasingOutsideTheButtonStartsNothing) {
    open();
    ModeBtn* b = button(4);
    touch(TouchPhase::Began, centreOf(b));
    EXPECT_FLOAT_EQ(b->getScale(), 0.9f);
    // Mode 4 is centred at 667.5, so 200 up gives 867.5, which is 105 above the centres of the top
    // row. The finger therefore ends on no other mode button either.
    touch(TouchPhase::Moved, centreOf(b) + Vec2(0, 200));
    touch(TouchPhase::Ended, centreOf(b) + Vec2(0, 200));
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    EXPECT_EQ(listener.starts, 0);
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_LEVEL, 1000), "");
    EXPECT_TRUE(GameStartDialog::sIsShowing);
}

// The probe is in the tree before the menu opens. One tap is near the top right corner and one is
// low down the screen, and the menu must keep both from it.
TEST_F(StartMenuTest, NothingBelowTheOpenMenuReactsToTouches) {
    auto probe = ProbeLayer::create(0);
    root->addChild(probe.get(), 0);
    open();
    tap({600, 1100});
    tap({320, 200});
    EXPECT_EQ(probe->began, 0);
}

// Takes mode 3 through its lock: refused, pressed again, declined, then opened by the menu's own
// rate button.
TEST_F(StartMenuTest, JoystickIsLockedUntilTheRateButton) {
    open();
    pressMode(3);
    EXPECT_TRUE(UnlockDialog::sIsShowing);
    EXPECT_EQ(UnlockDialog::mUnlockType, UnlockDialog::kRate);
    // A locked mode is stored as the current level even though it does not start.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL), 3);
    EXPECT_EQ(listener.starts, 0);

    // A second press meets the open unlock dialog, which takes the touch: no second dialog, nothing else.
    UnlockDialog* first = UnlockDialog::sInstance;
    // Counted before the second press, because a dialog added twice could show up as an extra
    // child even if sInstance still held the first.
    const size_t children = menu()->getChildrenCount();
    pressMode(3);
    EXPECT_EQ(UnlockDialog::sInstance, first);
    EXPECT_EQ(menu()->getChildrenCount(), children);
    EXPECT_EQ(listener.starts, 0);

    tap({160, 350});  // "No,Thanks"
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    // Declining must leave no mark, or the next press would find the mode unlocked.
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_RATED_FOR_MODE_1, 1000), "");

    tap(worldPos(menu()->getRateBtn()));
    // Asking the host to open the rating page is enough to unlock: the mark is set with no answer
    // from the host.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_RATED_FOR_MODE_1), 1);
    EXPECT_EQ(host.count("rateApp"), 1);
    EXPECT_EQ(host.events("Click Rate"), 1);

    pressMode(3);
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    // Unlocked is not the same as playable: the press gets past the dialog, but a game starts only
    // if the mode has a playfield.
    EXPECT_EQ(listener.starts, playable(3) ? 1 : 0);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL), 3);
}

// The dialog's own button leads to the same unlock as the menu's, with one request and one event.
TEST_F(StartMenuTest, RateUnlockInTheDialogOpensJoystick) {
    open();
    pressMode(3);
    tap({480, 350});  // "Rate Unlock"
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    EXPECT_EQ(host.count("rateApp"), 1);
    EXPECT_EQ(host.events("Click Rate"), 1);
    EXPECT_EQ(listener.starts, 0);  // the player presses the mode again
    pressMode(3);
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    EXPECT_EQ(listener.starts, playable(3) ? 1 : 0);
}

// Unlike rating, sharing unlocks nothing when it is asked for. The mark is written only after
// onShareSuccess, so the test presses mode 23 before and after that call.
TEST_F(StartMenuTest, DuallineOpensOnlyAfterTheHostConfirmsAShare) {
    open();
    goToPageOf(23);
    pressMode(23);
    EXPECT_TRUE(UnlockDialog::sIsShowing);
    EXPECT_EQ(UnlockDialog::mUnlockType, UnlockDialog::kShare);

    tap({480, 350});  // "Share Unlock": the host is asked, but has not confirmed
    EXPECT_EQ(host.count("sendShareReq"), 1);
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_SHARED_FOR_MODE_1, 1000), "");
    pressMode(23);
    EXPECT_TRUE(UnlockDialog::sIsShowing);
    EXPECT_EQ(listener.starts, 0);
    // Dismisses the dialog, so that it can't take the last press.
    tap({160, 350});

    // The host may call back on a thread of its own, so the call is made from one here. The join
    // makes sure it has finished before the frame in which its effect is expected.
    std::thread hostThread([] { HostCallbacks::onShareSuccess(); });
    hostThread.join();
    frames(1);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_SHARED_FOR_MODE_1), 1);
    EXPECT_EQ(host.events("Share Success"), 1);

    pressMode(23);
    EXPECT_FALSE(UnlockDialog::sIsShowing);
    // One start at most over the whole test: the two presses made before the share was confirmed
    // must not have counted.
    EXPECT_EQ(listener.starts, playable(23) ? 1 : 0);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL), 23);
}

// This mode has a button but no game behind it here: pressing it sends the player to a store page
// and keeps the menu open.
TEST_F(StartMenuTest, LevelOpensTheStorePageAndLeavesModeZero) {
    open();
    goToPageOf(26);
    pressMode(26);
    const auto* call = host.last("showApp");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->text(0), "com.qmv.games.glintwarren");
    // Locked modes 3 and 23 store their own index when pressed. This one must not, or the current
    // level would be 26, which the menu never starts.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_LEVEL), 0);
    EXPECT_EQ(listener.starts, 0);
    EXPECT_TRUE(GameStartDialog::sIsShowing);
}

// The shop button goes to the listener, while the rank button goes to the host and depends on
// being signed in.
TEST_F(StartMenuTest, BottomButtonsReachTheScene) {
    open();
    tap(worldPos(menu()->getShopBtn()));
    EXPECT_EQ(listener.balls, 1);
    ASSERT_NE(menu()->getShopBall(), nullptr);
    // Image height times scale, so the spinning ball is about 40 points high whichever skin it
    // shows.
    EXPECT_NEAR(menu()->getShopBall()->getContentSize().height * menu()->getShopBall()->getScaleY(), 40, 0.5);
    tap(worldPos(menu()->getRankBtn()));  // not signed in: the host is asked to sign in
    EXPECT_EQ(host.count("signIn"), 1);
    // The first press only asks for the sign-in. The leaderboard does not follow by itself and
    // needs a second press.
    EXPECT_EQ(host.count("showLeaderboards"), 0);
    host.answers["isSignedIn"] = true;
    tap(worldPos(menu()->getRankBtn()));
    // Checked for null first, as the next line reads the call's first argument. No mode has been
    // chosen in this test, and the board asked for is FOLLOW's, mode 0.
    ASSERT_NE(host.last("showLeaderboards"), nullptr);
    EXPECT_EQ(host.last("showLeaderboards")->text(0), "com.qmv.games.pathlumen.followmode.highscores");
}

// Runs the guide through its whole life: shown on the first opening, holding touches back, closed
// by the style button and absent from the next opening.
TEST_F(StartMenuTest, ThemeGuideIsShownOnceAndPassesTheStyleButtonThrough) {
    open(false);
    EXPECT_TRUE(GuideForThemeDialog::sIsShowing);
    // Marked as seen when it is shown, not when it is closed, so a player who quits while it is up
    // does not meet it again.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME), 1);
    const Vec2 style = worldPos(menu()->getMoreBtn());
    EXPECT_EQ(GuideForThemeDialog::sInstance->getPoint(), style);

    // Everything but the style button is held back while the guide is up.
    pressMode(0);
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_LEVEL, 1000), "");
    tap(worldPos(menu()->getShopBtn()));
    tap(style + Vec2(45, 0));  // 45 points off is not within reach
    // The counters only go up, so a sum of 0 means that none of the three was called.
    EXPECT_EQ(listener.starts + listener.balls + listener.colours, 0);
    EXPECT_TRUE(GuideForThemeDialog::sIsShowing);

    // 30 across and 30 down is about 42.4 points away, within reach where 45 to the side is not.
    // The one tap must both close the guide and press the button beneath it.
    tap(style + Vec2(30, -30));
    EXPECT_FALSE(GuideForThemeDialog::sIsShowing);
    EXPECT_EQ(listener.colours, 1);

    GameStartDialog::hide();
    open(false);
    EXPECT_FALSE(GuideForThemeDialog::sIsShowing);
}

// The guide is closed from outside here, not by a touch. Both statics must be cleared, or later
// code would take the guide for open and follow a pointer to a node that is gone.
TEST_F(StartMenuTest, ClosingTheMenuUnderTheGuideForgetsTheGuide) {
    open(false);
    ASSERT_TRUE(GuideForThemeDialog::sIsShowing);
    GameStartDialog::hide();
    frames(2);
    EXPECT_FALSE(GuideForThemeDialog::sIsShowing);
    EXPECT_EQ(GuideForThemeDialog::sInstance, nullptr);
}

}  // namespace
