// SPDX-License-Identifier: MIT
// The ball skin list: initial scroll, choosing by tap (closes) and by drag (stays open), modality.
#include <climits>

#include "base/MyCCUserDefault.h"
#include "dialog_fixture.h"
#include "dialogs/BallBtn.h"
#include "dialogs/BallList.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/GameBallListDialog.h"

using namespace engine;
using dialogs_test::ProbeLayer;

namespace {

// Counts the calls by which the dialog tells its owner that it has closed. Both ways of closing
// tested here, a tap on a skin and home(), report through onHome, while a drag that chooses a skin
// must leave the count at 0.
struct HomeListener : GameBallListDialogListener {
    void onHome() override { ++homes; }
    int homes = 0;
};

class BallListTest : public dialogs_test::DialogFixture {
  protected:
    // Shows the dialog with the fixture's listener and runs one frame before handing it out. A
    // skin to be stored must be saved before this call, since the opening offset and the checked
    // background depend on it.
    GameBallListDialog* open() {
        GameBallListDialog::show(root.get(), 203, &listener);
        frames(1);
        return GameBallListDialog::sInstance;
    }
    // Works only while a dialog is open, as it goes through sInstance. The point is converted
    // afresh on each call, so it moves with the list when that scrolls.
    static Vec2 centreOf(int skin) {
        BallBtn* b = GameBallListDialog::sInstance->getBallList()->getBallBtn(skin);
        return b->convertToWorldSpace(Vec2(87, 57));
    }
    // Compares the texture and the rectangle within it, since sprites cut from one sheet share a
    // texture. An image that can't be created counts as not shown.
    static bool showsImage(Sprite* s, const std::string& name) {
        auto ref = dialogs::createSprite(name);
        return ref && s->getTexture() == ref->getTexture() && s->getTextureRect() == ref->getTextureRect();
    }
    HomeListener listener;
};

TEST_F(BallListTest, OpensOnTheStoredSkinsRow) {
    // An absurd stored skin opens at the top, as the first skin it is worn as.
    const std::pair<int, float> cases[] = {{0, -1429},       {1, -1429},       {7, -1149}, {48, 0},
                                           {INT_MIN, -1429}, {INT_MAX, -1429}, {49, -1429}};
    for (auto [skin, offset] : cases) {
        // Saved before open(), which turns it into a scroll offset.
        MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_BALL, skin);
        GameBallListDialog* d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getScrollView()->getContentOffset(), Vec2(0, offset)) << skin;
        // For the stored values 0, 49, INT_MIN and INT_MAX no s equals skin, so all 48 backgrounds
        // must be the plain one although the list opens at skin 1's row.
        for (int s = 1; s <= 48; ++s) {
            BallBtn* b = d->getBallList()->getBallBtn(s);
            ASSERT_NE(b, nullptr) << s;
            EXPECT_TRUE(showsImage(b->getBackground(), s == skin ? "lock_checked_bg.png" : "lock_bg.png"))
                << s;
        }
        // Closes this dialog so that the next case opens a new one with its own stored skin.
        GameBallListDialog::hide();
    }
}

// Three skins to a row, 203 points apart, with rows 134 points apart. Skin 46 is (46 - 1) / 3 =
// row 15, column 0, so its y is 2313 - 15 * 134 = 303.
TEST_F(BallListTest, GridRunsAcrossRows) {
    GameBallListDialog* d = open();
    const std::tuple<int, float, float> cases[] = {
        {1, 117, 2313}, {2, 320, 2313}, {3, 523, 2313}, {46, 117, 303}};
    for (auto [skin, x, y] : cases) EXPECT_EQ(d->getBallList()->getBallBtn(skin)->getPosition(), Vec2(x, y));
    Sprite* ball = d->getBallList()->getBallBtn(5)->getBall();
    // The height as drawn, image height times scale, must be 50 whatever the size of the image.
    EXPECT_NEAR(ball->getContentSize().height * ball->getScaleY(), 50, 0.01);
}

// A tap chooses, closes and reports once. The probe sits under the same root as the dialog and
// counts the touches that get past it.
TEST_F(BallListTest, TapChoosesTheSkinAndCloses) {
    auto probe = ProbeLayer::create(0);
    root->addChild(probe.get());
    open();
    tap({600, 1100});  // on the list's title band: nothing below reacts
    EXPECT_EQ(probe->began, 0);

    tap(centreOf(7));
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 7);
    EXPECT_FALSE(GameBallListDialog::sIsShowing);
    EXPECT_EQ(listener.homes, 1);
    // The dialog closed from inside a touch, so two more frames run to let any work put off until
    // later happen within the test.
    frames(2);
}

// Five moves of 20 points scroll the list by 100, from -1429 to -1329. The button travels with the
// finger, so the drag ends on the skin where it began.
TEST_F(BallListTest, DragThatEndsOnASkinChoosesItAndStaysOpen) {
    GameBallListDialog* d = open();
    // Kept in a variable because centreOf(4) would give a different point once the list has
    // scrolled.
    const Vec2 start = centreOf(4);
    touch(TouchPhase::Began, start);
    for (int i = 1; i <= 5; ++i) touch(TouchPhase::Moved, start + Vec2(0, 20.0f * float(i)));
    EXPECT_EQ(d->getScrollView()->getContentOffset(), Vec2(0, -1429 + 100));
    touch(TouchPhase::Ended, start + Vec2(0, 100));
    frames(1);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 4);  // the list moved with the finger
    EXPECT_TRUE(GameBallListDialog::sIsShowing);
    EXPECT_EQ(listener.homes, 0);

    // Ending a drag off every skin changes nothing.
    touch(TouchPhase::Began, centreOf(8));
    // centreOf(8) is worked out again for each touch, so these offsets are from where the button
    // is by then, not from where the drag began.
    touch(TouchPhase::Moved, centreOf(8) + Vec2(0, 30));
    // Columns are 203 points apart, so 100 to the right is about midway between skins 8 and 9.
    touch(TouchPhase::Moved, centreOf(8) + Vec2(100, 30));
    touch(TouchPhase::Ended, centreOf(8) + Vec2(100, 30));
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 4);
    EXPECT_TRUE(GameBallListDialog::sIsShowing);
}

// A button scrolled out of the window still has a place on the screen, behind the title band, and
// must not take touches there.
TEST_F(BallListTest, SkinsScrolledOutOfTheWindowIgnoreTouches) {
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_BALL,
                                         48);  // opens at the bottom: rows 0 to 8 are hidden
    GameBallListDialog* d = open();
    const Vec2 hidden = centreOf(29);  // row 9, behind the title band
    // These two lines guard the test itself: the point must be above the list's window yet still
    // on the 1136-point screen, or the tap would prove nothing.
    ASSERT_GT(hidden.y, GameBallListDialog::kViewHeight);
    ASSERT_LT(hidden.y, 1136);
    tap(hidden);
    // Had the hidden button taken the tap, 29 would be stored here and the dialog would have
    // closed.
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 48);
    EXPECT_TRUE(GameBallListDialog::sIsShowing);
    tap({320, 1100});  // anywhere on the title band
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 48);
    EXPECT_TRUE(GameBallListDialog::sIsShowing);
    EXPECT_FALSE(d->getBallList()->getBallBtn(29)->isInView(hidden));
}

TEST_F(BallListTest, WideScreenKeepsTheListAndTitleInTheMiddle) {
    // Set before open(), so that the dialog is laid out for the wide screen.
    Director::getInstance().setFrameSize(852, 1136);  // W = 852 design points
    const float w = Director::getInstance().getVisibleSize().width;
    GameBallListDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(centreOf(2).x, w / 2);
    // With w = 852 the middle column is at 426 and the left one at 426 - 203 = 223.
    EXPECT_FLOAT_EQ(centreOf(1).x, w / 2 - 203);
    ASSERT_NE(d->getTitle(), nullptr);
    EXPECT_FLOAT_EQ(worldPos(d->getTitle()).x, w / 2);
    // The touch areas must have moved with the picture, so a tap at the new place has to choose
    // the skin.
    tap(centreOf(8));
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_BALL), 8);
}

// Closing by home() reports to the listener just as choosing does, but must not write a skin.
TEST_F(BallListTest, HomeButtonCloses) {
    GameBallListDialog* d = open();
    d->home();
    EXPECT_FALSE(GameBallListDialog::sIsShowing);
    EXPECT_EQ(listener.homes, 1);
    // Reads the stored text rather than a number, so that "never written" can't be mistaken for a
    // stored 0.
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_BALL, 1000), "");
}

}  // namespace
