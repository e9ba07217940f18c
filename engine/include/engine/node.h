// SPDX-License-Identifier: MIT
#pragma once
// The scene graph node: transform, children in stable z order, tags, colour, actions and schedules.
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Action;
class Renderer;
class Touch;
struct Veil;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    static Ptr<Node> create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- children -------------------------------------------------------------------------------------
    // Children are kept sorted by z; equal z keeps insertion order. Adding or removing children while the
    // engine iterates them (from an update, action or touch callback) is safe.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);  // `cleanup` also stops the node's actions and schedules
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Ptr<Node>>& getChildren() const { return mChildren; }
    size_t getChildrenCount() const { return mChildren.size(); }
    Node* getParent() const { return mParent; }

    // --- geometry -------------------------------------------------------------------------------------
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { setPosition({x, mPosition.y}); }
    void setPositionY(float y) { setPosition({mPosition.x, y}); }

    virtual void setAnchorPoint(Vec2 anchor);  // fractions of the content size
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When ignored, the node's position is its lower-left corner whatever the anchor (layers do this).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchor; }

    virtual void setContentSize(Size s);
    const Size& getContentSize() const { return mContentSize; }

    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return mRotation; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return mScaleX; }  // the x scale; use getScaleX/Y when they differ
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }

    virtual void setVisible(bool v) { mVisible = v; }
    bool isVisible() const { return mVisible; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }
    int getZOrder() const { return mZOrder; }
    void setZOrder(int z);  // reorders within the parent
    void setUserData(void* p) { mUserData = p; }
    void* getUserData() const { return mUserData; }
    void setName(const std::string& n) { mName = n; }
    const std::string& getName() const { return mName; }

    // --- colour (every node has one; sprites, labels and colour layers draw with it) --------------------
    virtual void setColor(const Color3B& c) { mColor = c; }
    const Color3B& getColor() const { return mColor; }
    virtual void setOpacity(uint8_t o) { mOpacity = o; }
    uint8_t getOpacity() const { return mOpacity; }
    // Children's drawn opacity is multiplied by the parent's when cascading is on (off by default).
    void setCascadeOpacityEnabled(bool on) { mCascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }

    // --- transforms -----------------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Rect getBoundingBox() const;  // content rectangle in the parent's space

    // --- actions --------------------------------------------------------------------------------------
    // Actions and schedules of a node only run while it is in the running scene and not paused.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling -----------------------------------------------------------------------------------
    // Per-frame update(dt), called every frame in the order nodes were scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Interval callbacks are named by `key` (one per key per node; scheduling a key again replaces it).
    // interval 0 = every frame. `repeat` extra runs after the first (kRepeatForever = until unscheduled);
    // `delay` before the first run. A callback fires at most once per frame with the elapsed time.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();  // callbacks and update
    bool isScheduled(const std::string& key) const;

    // Pauses this node's own callbacks and actions only; its children keep running.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    bool isSchedulerAndActionsPaused() const { return mPaused; }

    // --- life cycle -----------------------------------------------------------------------------------
    virtual void onEnter();  // the node (and its subtree) became part of the running scene
    virtual void onExit();
    bool isRunning() const { return mRunning; }
    virtual void cleanup();  // stops actions and schedules of this node and all its children

    // --- drawing --------------------------------------------------------------------------------------
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/, float /*opacity*/) {}
    // Before this node (the root) is visited for a frame: finds the last node in draw order that dims the
    // whole frame with black and hands it to the renderer, which then folds it into what lies under it.
    void planVeil(Renderer& renderer);

  protected:
    Node();
    void sortChildrenIfNeeded();
    // Whether this node draws its children under a clip (a cover there dims only part of the frame).
    virtual bool clipsChildren() const { return false; }
    // Whether this node, drawn with `nodeToWorld` and `opacity`, would be such a cover; fills `veil` then.
    virtual bool veils(const Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/,
                       float /*opacity*/, Veil& /*veil*/) const {
        return false;
    }

    std::vector<Ptr<Node>> mChildren;
    Node* mParent = nullptr;
    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mRotation = 0, mScaleX = 1, mScaleY = 1;
    bool mVisible = true, mIgnoreAnchor = false, mRunning = false, mPaused = false;
    bool mCascadeOpacity = false, mChildrenDirty = false;
    int mTag = kInvalidTag, mZOrder = 0;
    uint64_t mOrderOfArrival = 0;
    Color3B mColor;
    uint8_t mOpacity = 255;
    void* mUserData = nullptr;
    std::string mName;

  private:
    // The cosine and sine of the last rotation turned: a frame walks every node's transform once or twice
    // and most turned nodes keep their angle between frames.
    mutable float mTurnedFor = 0, mTurnCos = 1, mTurnSin = 0;
    struct VeilSearch;
    void findVeil(VeilSearch& search, const AffineTransform& parentToWorld, float parentOpacity,
                  bool clipped);
};

}  // namespace engine
