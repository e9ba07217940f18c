// SPDX-License-Identifier: MIT
#pragma once
// The virtual joystick kit: a stick control reporting a velocity, and a skinned base that draws it.
#include "engine/layer.h"
#include "engine/sprite.h"

namespace engine {

class Joystick : public Layer {
  public:
    static Ptr<Joystick> create();
    bool init() override;  // a joystick of no radius: call initWithRect next
    // An empty rectangle is allowed: the radius then comes from the skinned base's background picture.
    bool initWithRect(const Rect& rect);

    void setJoystickRadius(float r);
    float getJoystickRadius() const { return mRadius; }
    void setThumbRadius(float r) { mThumbRadius = r; }
    float getThumbRadius() const { return mThumbRadius; }
    void setDeadRadius(float r) { mDeadRadius = r; }
    float getDeadRadius() const { return mDeadRadius; }
    void setHasDeadzone(bool on) { mHasDeadzone = on; }
    bool hasDeadzone() const { return mHasDeadzone; }
    void setAutoCenter(bool on) { mAutoCenter = on; }
    bool isAutoCenter() const { return mAutoCenter; }
    void setIsDPad(bool on) { mIsDPad = on; }
    bool isDPad() const { return mIsDPad; }

    // Offset of the stick from the centre divided by the radius, each component in -1..1; zero inside
    // the dead radius. Read it each frame.
    Vec2 getVelocity() const { return mVelocity; }
    Vec2 getStickPosition() const { return mStick; }  // points, relative to the centre
    bool isPressed() const { return mPressed; }

    // Own priority (default 1), swallowing the touches it claims (those inside its radius).
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    void setTouchEnabled(bool enabled) override;  // turning touches off lets go of the stick
    void onExit() override;                       // lets go of the stick

  protected:
    Joystick() = default;
    void updateVelocity(Vec2 offset);
    void letGo();
    float mRadius = 0, mThumbRadius = 0, mDeadRadius = 0;
    bool mHasDeadzone = false, mAutoCenter = true, mIsDPad = false, mPressed = false;
    bool mRadiusSet = false;  // by a non-empty rectangle or setJoystickRadius: the skin then leaves it alone
    int mTouchId = -1;        // the finger that holds the stick
    Vec2 mVelocity, mStick;

    friend class JoystickSkinnedBase;
};

// Draws a background and a thumb that follows the stick; attaching the joystick makes it a child whose
// radius follows the background's size (half its width times its scale) unless set before.
class JoystickSkinnedBase : public Layer {
  public:
    static Ptr<JoystickSkinnedBase> create();
    bool init() override;
    void setBackgroundSprite(Sprite* s);
    void setThumbSprite(Sprite* s);
    void setJoystick(Joystick* j);
    Sprite* getBackgroundSprite() const { return mBackground.get(); }
    Sprite* getThumbSprite() const { return mThumb.get(); }
    Joystick* getJoystick() const { return mJoystick.get(); }
    void update(float dt) override;  // moves the thumb to the stick
    void onEnter() override;

  protected:
    JoystickSkinnedBase() = default;
    void fitJoystickToBackground();
    Ptr<Sprite> mBackground, mThumb;
    Ptr<Joystick> mJoystick;
};

}  // namespace engine
