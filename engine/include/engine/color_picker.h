// SPDX-License-Identifier: MIT
#pragma once
// Colour picker control: a hue ring around a saturation/brightness square. Each part is its own touch
// layer; the control reports colour changes through a value-changed callback.
#include <functional>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace engine {

struct HSV {
    float h = 0;  // degrees 0..360
    float s = 0;  // 0..1
    float v = 0;  // 0..1
};
HSV rgbToHsv(const Color3B& c);
Color3B hsvToRgb(const HSV& hsv);

class ColorPicker;

// The hue ring: dragging around it sets the hue.
class HuePicker : public Layer {
  public:
    static Ptr<HuePicker> create(ColorPicker* owner, float outerRadius);
    bool initWithOwner(ColorPicker* owner, float outerRadius);
    float getHue() const { return mHue; }
    void setHue(float degrees);
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;

  protected:
    HuePicker() = default;
    bool pick(Vec2 worldPoint, bool mustStartOnRing);
    ColorPicker* mOwner = nullptr;  // not owned
    float mHue = 0, mOuter = 0;
    Ptr<Sprite> mRing, mSlider;
};

// The square: x is saturation, y is brightness.
class SaturationBrightnessPicker : public Layer {
  public:
    static Ptr<SaturationBrightnessPicker> create(ColorPicker* owner, float side);
    bool initWithOwner(ColorPicker* owner, float side);
    float getSaturation() const { return mSat; }
    float getBrightness() const { return mBri; }
    void setSaturationBrightness(float s, float v);
    void updateWithHue(float hue);  // redraws the square for a new hue
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;

  protected:
    SaturationBrightnessPicker() = default;
    bool pick(Vec2 worldPoint);
    ColorPicker* mOwner = nullptr;
    float mSat = 0, mBri = 1, mSide = 0;
    Ptr<Sprite> mSquare, mSlider;
};

class ColorPicker : public Layer {
  public:
    static Ptr<ColorPicker> create();
    bool init() override;

    void setColor(const Color3B& c) override;  // moves both parts to show it (no event)
    Color3B getColorValue() const;
    void setValueChangedCallback(std::function<void(ColorPicker*)> cb) { mOnChange = std::move(cb); }
    virtual void setTouchPriority(int priority);  // the control's own priority
    HuePicker* getHuePicker() const { return mHue.get(); }
    SaturationBrightnessPicker* getColourPicker() const { return mSatBri.get(); }

    // Called by the parts when the player moves them.
    void partChanged();

  protected:
    ColorPicker() = default;
    Ptr<HuePicker> mHue;
    Ptr<SaturationBrightnessPicker> mSatBri;
    std::function<void(ColorPicker*)> mOnChange;
    HSV mHsv;
};

}  // namespace engine
