// SPDX-License-Identifier: MIT
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "core_internal.h"
#include "engine/renderer.h"

namespace engine {

namespace {
constexpr const char* kMotionKey = "engine.scrollview.motion";
constexpr float kAnimatedDuration = 0.15f;
// Finger jitter below this many points from where the touch began is still a tap, not a drag.
constexpr float kDragThreshold = 8;
constexpr float kMinGlideSpeed = 30;  // points per second

bool shownWithAncestors(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

Ptr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
    Ptr<ScrollView> v(new ScrollView());
    if (!v->initWithViewSize(viewSize, container)) return nullptr;
    return v;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    setContainer(container);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    stopMotion();
    Ptr<Node> next = container ? Ptr<Node>(container) : Node::create();
    if (mContainer == next) return;
    if (mContainer) removeChild(mContainer.get(), true);
    mContainer = next;
    // The offset is the container's lower-left corner, whatever anchor it was made with.
    mContainer->ignoreAnchorPointForPosition(false);
    mContainer->setAnchorPoint(Vec2());
    addChild(mContainer.get());
}

void ScrollView::setViewSize(Size s) {
    mViewSize = Size(std::max(0.0f, s.width), std::max(0.0f, s.height));
    Node::setContentSize(mViewSize);
}

void ScrollView::setContentSize(Size s) {
    // Layer::init sizes the layer before the container exists; the view size is set right after.
    if (mContainer) mContainer->setContentSize(s);
}

Size ScrollView::getContentSize() const {
    return mContainer ? mContainer->getContentSize() : Size();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!mContainer) return Vec2();
    Size c = mContainer->getContentSize();
    return Vec2{mViewSize.width - c.width * mContainer->getScaleX(),
                mViewSize.height - c.height * mContainer->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    // Content smaller than the view stays at the view's top (and left): min and max then agree.
    Vec2 lo = minContainerOffset();
    return Vec2{std::max(0.0f, lo.x), std::max(0.0f, lo.y)};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    if (!std::isfinite(o.x)) o.x = getContentOffset().x;
    if (!std::isfinite(o.y)) o.y = getContentOffset().y;
    return Vec2{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

Vec2 ScrollView::getContentOffset() const {
    return mContainer ? mContainer->getPosition() : Vec2();
}

void ScrollView::moveContainer(Vec2 offset) {
    if (!mContainer) return;
    mContainer->setPosition(offset);
    if (mDelegate) mDelegate->scrollViewDidScroll(this);
}

void ScrollView::stopMotion() {
    mAnimating = mGliding = false;
    if (isScheduled(kMotionKey)) unschedule(kMotionKey);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) return setContentOffsetInDuration(offset, kAnimatedDuration);
    stopMotion();
    moveContainer(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return setContentOffset(offset, false);
    stopMotion();
    mAnimating = true;
    mAnimFrom = getContentOffset();
    mAnimTo = clampOffset(offset);
    mAnimElapsed = 0;
    mAnimDuration = seconds;
    schedule(kMotionKey, [this](float dt) { tickMotion(dt); });
}

void ScrollView::tickMotion(float dt) {
    if (mAnimating) {
        mAnimElapsed += dt;
        float t = std::min(1.0f, mAnimElapsed / mAnimDuration);
        moveContainer(mAnimFrom + (mAnimTo - mAnimFrom) * t);
        if (t >= 1) mAnimating = false;
    } else if (mGliding) {
        Vec2 next = getContentOffset() + mGlideVelocity * dt;
        Vec2 clamped = clampOffset(next);
        moveContainer(clamped);
        mGlideVelocity = mGlideVelocity * std::pow(0.95f, dt * 60);
        if (!(clamped == next) || mGlideVelocity.length() < kMinGlideSpeed) mGliding = false;
    }
    if (!mAnimating && !mGliding) stopMotion();
}

static Vec2 masked(Vec2 v, ScrollDirection d) {
    if (d == ScrollDirection::Vertical) v.x = 0;
    if (d == ScrollDirection::Horizontal) v.y = 0;
    return v;
}

bool ScrollView::touchBegan(Touch* t) {
    if (mTouch || !mContainer || !shownWithAncestors(this) || detail::isCollapsed(this)) return false;
    Vec2 p = convertTouchToNodeSpace(t);
    if (!Rect(Vec2(), mViewSize).containsPoint(p)) return false;
    stopMotion();
    mTouch = t;
    mDragging = true;
    mTouchMoved = false;
    mScrollDistance = Vec2();
    return true;
}

void ScrollView::touchMoved(Touch* t) {
    if (t != mTouch || !mContainer) return;
    Vec2 now = convertToNodeSpace(t->getLocation());
    Vec2 step;
    if (!mTouchMoved) {
        // Follow the finger from where it went down once it has clearly left that point.
        Vec2 fromStart = masked(now - convertToNodeSpace(t->getStartLocation()), mDirection);
        if (fromStart.length() < kDragThreshold) return;
        mTouchMoved = true;
        step = fromStart;
    } else {
        step = masked(now - convertToNodeSpace(t->getPreviousLocation()), mDirection);
    }
    mScrollDistance = step;
    Vec2 next = getContentOffset() + step;
    moveContainer(mBounceable ? next : clampOffset(next));
}

void ScrollView::touchEnded(Touch* t) {
    if (t != mTouch) return;
    mTouch = nullptr;
    mDragging = false;
    Vec2 offset = getContentOffset();
    if (!(clampOffset(offset) == offset)) {
        setContentOffsetInDuration(offset, kAnimatedDuration);  // bounce back inside
    } else if (mTouchMoved && mScrollDistance.length() >= 2) {
        // A fling keeps moving and slows down; one move is about one frame.
        mGliding = true;
        mGlideVelocity = mScrollDistance * 60;
        schedule(kMotionKey, [this](float dt) { tickMotion(dt); });
    }
}

void ScrollView::touchCancelled(Touch* t) {
    if (t != mTouch) return;
    mTouch = nullptr;
    mDragging = false;
    Vec2 offset = getContentOffset();
    if (!(clampOffset(offset) == offset)) setContentOffsetInDuration(offset, kAnimatedDuration);
}

void ScrollView::registerWithTouchDispatcher() {
    // Buttons inside the view must see the same touches, so this handler never swallows.
    mTouchMode = TouchMode::OneByOne;
    mSwallowsTouches = false;
    Layer::registerWithTouchDispatcher();
}

void ScrollView::setTouchEnabled(bool enabled) {
    // The drag in progress would never see its end and the view would refuse every later touch.
    if (!enabled && mTouch) touchCancelled(mTouch);
    Layer::setTouchEnabled(enabled);
}

void ScrollView::onExit() {
    mTouch = nullptr;
    mDragging = false;
    stopMotion();
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    renderer.pushClip(world.applyToRect(Rect(Vec2(), mViewSize)));
    Layer::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
