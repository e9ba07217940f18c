// SPDX-License-Identifier: MIT
#pragma once
// A clipped window onto a larger container node, dragged by one finger.
#include "engine/layer.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView;
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
};

class ScrollView : public Layer {
  public:
    // `container` may be null (an empty node is made); the view owns it as its only child.
    static Ptr<ScrollView> create(Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container);

    void setContainer(Node* container);
    Node* getContainer() const { return mContainer.get(); }
    void setViewSize(Size s);
    Size getViewSize() const { return mViewSize; }
    // The scrolled area is the container's content size.
    void setContentSize(Size s) override;
    Size getContentSize() const;
    void setDirection(ScrollDirection d) { mDirection = d; }
    ScrollDirection getDirection() const { return mDirection; }

    // The container's position relative to the view; clamped to [minContainerOffset, maxContainerOffset].
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // The distance of the most recent move of the current drag (0 when the touch has not moved).
    Vec2 getScrollDistance() const { return mScrollDistance; }
    bool isDragging() const { return mDragging; }
    bool isTouchMoved() const { return mTouchMoved; }
    void setBounceable(bool b) { mBounceable = b; }
    void setDelegate(ScrollViewDelegate* d) { mDelegate = d; }

    // Claims touches inside the view without swallowing them, so buttons inside still see them.
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool enabled) override;  // turning touches off ends a drag in progress
    void onExit() override;                       // drops a drag in progress
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    bool clipsChildren() const override { return true; }

  protected:
    ScrollView() = default;
    Vec2 clampOffset(Vec2 offset) const;
    void moveContainer(Vec2 offset);  // no clamping; tells the delegate
    void stopMotion();
    void tickMotion(float dt);
    Ptr<Node> mContainer;
    Size mViewSize;
    ScrollDirection mDirection = ScrollDirection::Both;
    Vec2 mScrollDistance;
    bool mDragging = false, mTouchMoved = false, mBounceable = false;
    Touch* mTouch = nullptr;
    ScrollViewDelegate* mDelegate = nullptr;
    // An offset animation (from setContentOffset/InDuration or a bounce back) or a glide after a fling.
    bool mAnimating = false, mGliding = false;
    Vec2 mAnimFrom, mAnimTo, mGlideVelocity;  // glide in points per second
    float mAnimElapsed = 0, mAnimDuration = 0;
};

}  // namespace engine
