// SPDX-License-Identifier: MIT
#include "engine/joystick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core_internal.h"

namespace engine {

namespace {
// Follows one finger on a round stick and turns its offset from the node's origin into a stick
// position and a velocity between -1 and 1 on each axis. touchBegan claims a finger by storing its
// id, and moves or ends from other fingers are ignored until it is let go. The skinned base holds
// a background, a thumb and a stick as children, derives radii that were not given from the
// sprites' widths, and moves the thumb to the stick position on each update.
bool shownWithAncestors(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

Ptr<Joystick> Joystick::create() {
    Ptr<Joystick> j(new Joystick());
    if (!j->init()) return nullptr;
    return j;
}

bool Joystick::init() {
    if (!Layer::init()) return false;
    // The stick is a point with a radius around it, not an area of the screen.
    Node::setContentSize(Size());
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// The rectangle's origin becomes the stick's centre, not a corner, and only the width sets the
// radius: origin (100, 80) with size 120x90 gives centre (100, 80) and radius 60. An empty
// rectangle keeps the position and radius but still clears the state.
bool Joystick::initWithRect(const Rect& rect) {
    if (rect.size.width > 0 && rect.size.height > 0) {
        setPosition(rect.origin);
        mRadius = rect.size.width / 2;
        mRadiusSet = true;
    }
    mVelocity = mStick = Vec2();
    mPressed = false;
    mTouchId = -1;
    return true;
}

void Joystick::setJoystickRadius(float r) {
    // A radius of 0 makes touchBegan refuse all touches. It still counts as set, so the skinned
    // base will not replace it.
    mRadius = std::isfinite(r) && r > 0 ? r : 0;
    mRadiusSet = true;
}

void Joystick::updateVelocity(Vec2 offset) {
    float dSq = offset.x * offset.x + offset.y * offset.y;
    if (mRadius <= 0 || !std::isfinite(dSq)) {
        mVelocity = mStick = Vec2();
        return;
    }
    // The thumb still follows the finger here, but the velocity is zero. A zero offset lands here
    // even with a dead radius of 0, so a d-pad does not jump to the rim from the exact centre.
    if (dSq <= mDeadRadius * mDeadRadius) {
        mVelocity = Vec2();
        mStick = offset;
        return;
    }
    float angle = std::atan2(offset.y, offset.x);
    if (mIsDPad) {
        // Eight directions, the stick pushed to the rim.
        const float step = float(std::numbers::pi) / 4;
        // An offset at 50 degrees is 1.11 steps, which rounds to 1 and gives 45 degrees. With
        // radius 60 the stick goes to about (42.4, 42.4) and the velocity is about 0.71 on both
        // axes.
        angle = std::round(angle / step) * step;
    }
    float len = std::sqrt(dSq);
    if (mIsDPad || len > mRadius) len = mRadius;
    Vec2 stick{std::cos(angle) * len, std::sin(angle) * len};
    if (!mIsDPad && std::sqrt(dSq) <= mRadius) stick = offset;  // keep the finger's exact point
    mStick = stick;
    // The clamp catches rounding in the sine and cosine that could push a full deflection just
    // past 1.
    mVelocity = Vec2{std::clamp(stick.x / mRadius, -1.0f, 1.0f), std::clamp(stick.y / mRadius, -1.0f, 1.0f)};
}

bool Joystick::touchBegan(Touch* t) {
    // A second finger is turned away while one holds the stick, and so is a touch on a stick that
    // is hidden, flattened or without a radius.
    if (mTouchId >= 0 || mRadius <= 0 || !shownWithAncestors(this) || detail::isCollapsed(this)) return false;
    Vec2 p = convertTouchToNodeSpace(t);
    float dSq = p.x * p.x + p.y * p.y;
    if (dSq > mRadius * mRadius) return false;
    // Applies to the start of a touch only; a finger already holding the stick may slide through
    // the dead zone.
    if (mHasDeadzone && dSq < mDeadRadius * mDeadRadius) return false;
    mTouchId = t->getId();
    mPressed = true;
    updateVelocity(p);
    return true;
}

void Joystick::touchMoved(Touch* t) {
    if (t->getId() != mTouchId) return;
    updateVelocity(convertTouchToNodeSpace(t));
}

void Joystick::touchEnded(Touch* t) {
    if (t->getId() != mTouchId) return;
    mTouchId = -1;
    mPressed = false;
    if (mAutoCenter) {
        mVelocity = Vec2();
        mStick = Vec2();
    } else {
        // Without auto-centring the stick stays where the finger left it, and so does its
        // velocity.
        updateVelocity(convertTouchToNodeSpace(t));
    }
}

void Joystick::touchCancelled(Touch* t) {
    touchEnded(t);
}

// Lets go without a touch point, so a stick that does not centre itself keeps its last position
// and velocity.
void Joystick::letGo() {
    mTouchId = -1;
    mPressed = false;
    if (mAutoCenter) mVelocity = mStick = Vec2();
}

void Joystick::setTouchEnabled(bool enabled) {
    // The finger holding the stick would never report its end here.
    if (!enabled && mTouchId >= 0) letGo();
    Layer::setTouchEnabled(enabled);
}

void Joystick::onExit() {
    // A finger that was down when the stick left the screen never reports its end here.
    letGo();
    Layer::onExit();
}

// --- skinned base -------------------------------------------------------------------------------------

Ptr<JoystickSkinnedBase> JoystickSkinnedBase::create() {
    Ptr<JoystickSkinnedBase> b(new JoystickSkinnedBase());
    if (!b->init()) return nullptr;
    return b;
}

bool JoystickSkinnedBase::init() {
    if (!Layer::init()) return false;
    setContentSize(Size());
    return true;
}

void JoystickSkinnedBase::fitJoystickToBackground() {
    if (!mBackground) return;
    Size s = mBackground->getContentSize();
    setContentSize(
        Size(s.width * std::fabs(mBackground->getScaleX()), s.height * std::fabs(mBackground->getScaleY())));
    // The radius is not marked as set, so it follows later changes of the background's scale: 128
    // wide at scale -0.5 gives 32. The thumb radius is taken once, because it is no longer 0
    // afterwards.
    if (mJoystick && !mJoystick->mRadiusSet)
        mJoystick->mRadius = s.width * std::fabs(mBackground->getScaleX()) / 2;
    if (mJoystick && mThumb && mJoystick->mThumbRadius <= 0)
        mJoystick->mThumbRadius = mThumb->getContentSize().width * std::fabs(mThumb->getScaleX()) / 2;
}

void JoystickSkinnedBase::setBackgroundSprite(Sprite* s) {
    if (mBackground) removeChild(mBackground.get(), true);
    mBackground = s;
    if (s) {
        s->setPosition(Vec2());
        addChild(s, 0);
    }
    fitJoystickToBackground();
}

void JoystickSkinnedBase::setThumbSprite(Sprite* s) {
    if (mThumb) removeChild(mThumb.get(), true);
    mThumb = s;
    if (s) {
        // Starts at the current stick position, so a thumb swapped during a drag does not flash at
        // the centre.
        s->setPosition(mJoystick ? mJoystick->getStickPosition() : Vec2());
        addChild(s, 1);
    }
    fitJoystickToBackground();
}

void JoystickSkinnedBase::setJoystick(Joystick* j) {
    if (mJoystick) removeChild(mJoystick.get(), true);
    mJoystick = j;
    if (j) {
        j->setPosition(Vec2());
        addChild(j, 2);
    }
    fitJoystickToBackground();
}

void JoystickSkinnedBase::onEnter() {
    Layer::onEnter();
    fitJoystickToBackground();
    scheduleUpdate();
}

void JoystickSkinnedBase::update(float) {
    // The background's scale may change after it was attached.
    fitJoystickToBackground();
    if (mThumb && mJoystick) mThumb->setPosition(mJoystick->getStickPosition());
}

}  // namespace engine
