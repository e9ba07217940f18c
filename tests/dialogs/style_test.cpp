// SPDX-License-Identifier: MIT
// The colour style page and the custom colour picker.
#include "base/MyCCUserDefault.h"
#include "base/StyleColors.h"
#include "dialog_fixture.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/ColorPickerDialog.h"

using namespace engine;
using dialogs_test::ProbeLayer;

namespace {

// Taps through the colour style page and its custom picker, and checks what is stored, ticked and
// reported. A preset swatch stores its style at once, whereas swatch 11 opens the picker, and only
// OK there stores the colour channels and selects style 11. The tests follow both paths through
// the user store, the ticked swatch and the change counter of this listener. Values a test wants
// the page to start with must be stored before open().
struct StyleListener : ChooseGameStyleListener {
    void onBack() override { ++backs; }
    void startGame() override {}
    void onBGColorChanged() override { ++changes; }
    int backs = 0, changes = 0;
};

class StyleTest : public dialogs_test::DialogFixture {
  protected:
    ChooseGameStyle* open() {
        ChooseGameStyle::show(root.get(), 203, &listener);
        frames(1);
        return ChooseGameStyle::sInstance;
    }
    // Needs an open page, as it reads the current instance without a check.
    static Vec2 swatchCentre(int style) {
        LayerColor* s = ChooseGameStyle::sInstance->getSwatch(style);
        return s->convertToWorldSpace(Vec2(60, 60));
    }
    // The tolerance applies to each channel by itself, so with 2 all three may be off by 2 at
    // once.
    static void expectNear(Color3B got, Color3B want, int tolerance) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }
    StyleListener listener;
};

TEST_F(StyleTest, FreshInstallTicksStyleZeroAndShowsTheDefaultCustomColour) {
    ChooseGameStyle* c = open();
    EXPECT_EQ(c->tickedStyle(), 0);
    EXPECT_EQ(c->getSwatch(11)->getColor(), Color3B(173, 203, 33));
    EXPECT_EQ(c->getSwatch(2)->getColor(), Color3B(253, 101, 114));
    EXPECT_EQ(swatchCentre(0), Vec2(320 - 228, 750));
    // Swatches are 152 points apart, four in a row. Number 11 is column 3 of row 2, so x is 320 -
    // 228 + 3 * 152 = 548 and y is 750 - 2 * 152 = 446.
    EXPECT_EQ(swatchCentre(11), Vec2(320 + 228, 750 - 304));
}

TEST_F(StyleTest, PresetSwatchSelectsAtOnce) {
    auto probe = ProbeLayer::create(0);
    root->addChild(probe.get());
    ChooseGameStyle* c = open();
    tap(swatchCentre(5));
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE), 5);
    EXPECT_EQ(c->tickedStyle(), 5);
    EXPECT_EQ(listener.changes, 1);
    tap({20, 20});  // off every swatch: nothing changes and nothing below reacts
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE), 5);
    EXPECT_EQ(probe->began, 0);
}

TEST_F(StyleTest, CustomColourWithAZeroChannelIsShownWithTheDefaultButAppliedAsStored) {
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_STYLE, 11);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_R, 255);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_G, 0);
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_COLOR_B, 0);
    ChooseGameStyle* c = open();
    EXPECT_EQ(c->tickedStyle(), 11);
    // Each zero channel is replaced separately: 255, 0, 0 takes only green and blue from the
    // default 173, 203, 33.
    EXPECT_EQ(c->getSwatch(11)->getColor(), Color3B(255, 203, 33));
    tap(swatchCentre(11));
    ASSERT_TRUE(ColorPickerDialog::sIsShowing);
    EXPECT_EQ(ColorPickerDialog::sInstance->getPreview()->getColor(), Color3B(255, 203, 33));
    expectNear(ColorPickerDialog::sInstance->getColorPicker()->getColorValue(), Color3B(255, 203, 33), 2);
    // Showing the page and the picker must not write the substituted channels back, so the colour
    // in use is still pure red.
    EXPECT_EQ(getCurrentStyleColor(), Color3B(255, 0, 0));
}

TEST_F(StyleTest, PickerCancelKeepsEverythingAndOkSelectsTheCustomStyle) {
    ChooseGameStyle* c = open();
    tap(swatchCentre(11));
    ASSERT_TRUE(ColorPickerDialog::sIsShowing);
    // Opening the picker alone selects nothing; the empty text means that no style was ever
    // stored.
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_STYLE, 1000), "");
    tap(swatchCentre(3));  // the picker page covers the swatches
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_STYLE, 1000), "");

    const float w = Director::getInstance().getVisibleSize().width;
    tap({0.3f * w, 230});  // CANCEL
    EXPECT_FALSE(ColorPickerDialog::sIsShowing);
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_STYLE, 1000), "");
    EXPECT_EQ(MyCCUserDefault::getDataForKey(KEY_CURRENT_COLOR_R, 1000), "");
    EXPECT_EQ(c->tickedStyle(), 0);

    tap(swatchCentre(11));
    // The colour matches a preset on purpose: OK must still select style 11 and not jump to number
    // 10.
    ColorPickerDialog::sInstance->getColorPicker()->setColor(Color3B(33, 121, 203));  // equals preset 10
    // Read back from the picker before OK closes it, because the picker may not hold exactly the
    // colour it was given.
    const Color3B chosen = ColorPickerDialog::sInstance->getColorPicker()->getColorValue();
    tap({0.7f * w, 230});  // OK
    EXPECT_FALSE(ColorPickerDialog::sIsShowing);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_STYLE), 11);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_COLOR_R), chosen.r);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_COLOR_G), chosen.g);
    EXPECT_EQ(MyCCUserDefault::getIntForStringKey(KEY_CURRENT_COLOR_B), chosen.b);
    EXPECT_EQ(c->tickedStyle(), 11);
    EXPECT_EQ(c->getSwatch(11)->getColor(), chosen);
    // One change in all, so the cancelled round before reported none.
    EXPECT_EQ(listener.changes, 1);
}

TEST_F(StyleTest, StartClosesAndGoesBack) {
    open();
    tap({320, 230});
    EXPECT_FALSE(ChooseGameStyle::sIsShowing);
    EXPECT_EQ(listener.backs, 1);
    frames(2);
}

}  // namespace
