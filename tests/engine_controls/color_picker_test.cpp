// SPDX-License-Identifier: MIT
#include "engine/color_picker.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"

using namespace engine;
using controls_test::RecordingLayer;

namespace {

// What the colour style dialog does: the parts follow the control's priority.
class PartsPicker : public ColorPicker {
  public:
    // Construction is in two steps, and a picker whose init() fails is not handed out: the caller
    // gets null and has to check for it, as SetUp does.
    static Ptr<PartsPicker> create() {
        Ptr<PartsPicker> p(new PartsPicker());
        if (!p->init()) return nullptr;
        return p;
    }
    // Touches are taken by the hue ring and the square, so a priority set on the control alone
    // would leave the parts at their old place in the order. The null checks allow a call made
    // before the parts exist.
    void setTouchPriority(int priority) override {
        ColorPicker::setTouchPriority(priority);
        if (getHuePicker()) getHuePicker()->setTouchPriority(priority);
        if (getColourPicker()) getColourPicker()->setTouchPriority(priority);
    }
};

TEST(ColorConversion, EightBitColoursSurviveTheRoundTrip) {
    // The steps 15, 17 and 5 all divide 255, so both ends of each channel are covered: 18 x 16 x
    // 52 = 14976 colours. The comparison is exact, so a rounding error of one in either conversion
    // fails.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 5) {
                Color3B c{uint8_t(r), uint8_t(g), uint8_t(b)};
                ASSERT_EQ(hsvToRgb(rgbToHsv(c)), c) << r << "," << g << "," << b;
            }
    EXPECT_EQ(hsvToRgb(HSV{120, 1, 1}), Color3B(0, 255, 0));
    // Hue wraps around the circle: -120 is the same as 240, pure blue.
    EXPECT_EQ(hsvToRgb(HSV{-120, 1, 1}), Color3B(0, 0, 255));
    // A brightness below 0 counts as 0, which is black whatever the hue and saturation are.
    EXPECT_EQ(hsvToRgb(HSV{720, 2, -1}), Color3B(0, 0, 0));
}

class ColorPickerTest : public controls_test::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        picker = PartsPicker::create();
        ASSERT_NE(picker.get(), nullptr);
        picker->setScale(2);
        picker->setPosition(320, 668);  // by its centre
        // Lower numbers are offered a touch first, so the picker at -142 comes just before the
        // layer at -141 and can keep touches from it.
        picker->setTouchPriority(-142);
        picker->setValueChangedCallback([this](ColorPicker*) { ++changes; });
        behind = RecordingLayer::create(-141, true);  // the modal dialog under the picker
        scene->addChild(behind.get());
        scene->addChild(picker.get());
    }
    Ptr<PartsPicker> picker;
    Ptr<RecordingLayer> behind;
    int changes = 0;
};

TEST_F(ColorPickerTest, SetColourShowsItWithoutAnEvent) {
    // Black and grey have no hue of their own, so they check that the colour itself comes back and
    // not one rebuilt from a stale hue.
    const Color3B colours[] = {{173, 203, 33}, {255, 203, 33}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}};
    for (const Color3B& c : colours) {
        picker->setColor(c);
        EXPECT_EQ(picker->getColorValue(), c);
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorPickerTest, DraggingTheRingChangesTheHueAndSwallowsTheTouch) {
    picker->setColor(Color3B(255, 0, 0));
    float ringMid = (54 - 7) * 2;                  // control radius minus half the ring, scaled
    // (54 - 7) * 2 = 94, so the touch lands at y = 762, in the middle of the ring's band.
    touch(TouchPhase::Began, 320, 668 + ringMid);  // the top of the ring is hue 90
    EXPECT_EQ(behind->began, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(picker->getHuePicker()->getHue(), 90, 0.5);
    // This point lies over the square, but the ring claimed the touch and goes on reading its
    // angle: straight left is 180, which at full saturation and brightness is cyan.
    touch(TouchPhase::Moved, 320 - 10, 668);  // any direction from the centre steers once claimed
    EXPECT_NEAR(picker->getHuePicker()->getHue(), 180, 0.5);
    EXPECT_EQ(picker->getColorValue(), Color3B(0, 255, 255));
    touch(TouchPhase::Ended, 320 - 10, 668);
    // One change for the start and one for the move; lifting the finger adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(ColorPickerTest, TheSquareSetsSaturationAndBrightness) {
    picker->setColor(Color3B(255, 0, 0));
    // Lower-left corner of the 52-point square: no saturation, no brightness.
    touch(TouchPhase::Began, 320 - 52 + 1, 668 - 52 + 1);
    EXPECT_EQ(behind->began, 0);
    // The touch is one point inside the corner of a square 104 points wide on screen, about 0.01
    // of the way along, hence the tolerance.
    EXPECT_NEAR(picker->getColourPicker()->getSaturation(), 0, 0.05);
    EXPECT_NEAR(picker->getColourPicker()->getBrightness(), 0, 0.05);
    touch(TouchPhase::Moved, 320 + 500, 668 + 500);  // clamped to the far corner
    // The far corner is full saturation and brightness, and the hue is still the 0 set at the
    // start, so the result is red again.
    EXPECT_EQ(picker->getColorValue(), Color3B(255, 0, 0));
    touch(TouchPhase::Ended, 320 + 500, 668 + 500);
    EXPECT_EQ(changes, 2);
}

TEST_F(ColorPickerTest, TouchesOffThePartsPassThrough) {
    touch(TouchPhase::Began, 320, 200);
    touch(TouchPhase::Ended, 320, 200);
    // Between the square and the ring.
    touch(TouchPhase::Began, 320 + 2 * 31, 668);
    // 62 screen points are 31 unscaled: past the square's half side of 26 and short of the ring's
    // inner edge at 54 - 14 = 40.
    touch(TouchPhase::Ended, 320 + 2 * 31, 668);
    EXPECT_EQ(behind->began, 2);
    EXPECT_EQ(changes, 0);
    picker->setVisible(false);
    touch(TouchPhase::Began, 320, 668);
    // The hidden picker gives up even a touch at its centre, which takes the count from 2 to 3.
    EXPECT_EQ(behind->began, 3);
}

}  // namespace
