// SPDX-License-Identifier: MIT
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core_internal.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace engine {

namespace {
// One counter for the whole program so that reordering keeps "last arrived goes last" among equal z.
uint64_t gNextArrival = 1;

// Fetched through the Director on each call instead of being cached. The destructor goes through
// detail::liveScheduler() instead, because a node may die when there is no scheduler left to
// reach.
Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
}  // namespace

Node::Node() = default;

// A child can outlive this node when something else holds a reference to it, so its back pointer
// is cleared here. Otherwise a later walk up mParent would read freed memory.
Node::~Node() {
    if (Scheduler* s = detail::liveScheduler()) {
        s->unscheduleAll(this);
        s->removeAllActions(this);
    }
    for (auto& c : mChildren) c->mParent = nullptr;
}

Ptr<Node> Node::create() {
    Ptr<Node> n(new Node());
    if (!n->init()) return nullptr;
    return n;
}

// --- children ---------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Null is passed on rather than handled here, so that the three-argument overload is the one
    // place that warns about it.
    addChild(child, child ? child->mZOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->mTag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logWarning("addChild: null child ignored");
        return;
    }
    if (child->mParent || child == this) {
        logWarning("addChild: the node already has a parent; ignored");
        return;
    }
    // An ancestor as a child would make a loop: endless drawing and nodes that are never freed.
    for (const Node* p = mParent; p; p = p->mParent) {
        if (p == child) {
            logWarning("addChild: a node cannot hold one of its own ancestors; ignored");
            return;
        }
    }
    // Holds a reference until the function returns, so a child whose onEnter removes it from this
    // node again is not freed in the middle of that call.
    Ptr<Node> keep(child);
    child->mParent = this;
    child->mTag = tag;
    child->mZOrder = zOrder;
    child->mOrderOfArrival = gNextArrival++;
    // upper_bound lands behind siblings of equal z, so the newest is drawn last among them. With z
    // values 0, 0, 5 a new child of z 0 goes to index 2, just before the 5.
    auto at = std::upper_bound(mChildren.begin(), mChildren.end(), zOrder,
                               [](int z, const Ptr<Node>& n) { return z < n->mZOrder; });
    mChildren.insert(at, keep);
    // Comes after the insertion so that onEnter already sees the child in its place in the tree. A
    // parent that is not running leaves this to its own onEnter.
    if (mRunning) child->onEnter();
}

// The order is exit, then cleanup, then unlink, so both hooks can still reach the parent. Without
// cleanup the child's actions and timers stay registered, which suits a node that will be added
// again.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->mParent != this) return;
    auto it = std::find_if(mChildren.begin(), mChildren.end(),
                           [child](const Ptr<Node>& n) { return n.get() == child; });
    if (it == mChildren.end()) return;
    Ptr<Node> keep(child);  // the child may only die once everything below is done with it
    if (child->mRunning) child->onExit();
    if (cleanup) child->cleanup();
    child->mParent = nullptr;
    // onExit may have reshuffled the children; look the child up again before erasing.
    it = std::find_if(mChildren.begin(), mChildren.end(),
                      [child](const Ptr<Node>& n) { return n.get() == child; });
    // The second search may find nothing if onExit or cleanup already took the child out; erasing
    // at end() would be undefined.
    if (it != mChildren.end()) mChildren.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr<Node>> old;
    // The list is emptied before the hooks run, so a hook that adds children fills a fresh list
    // and cannot disturb this loop. Those new children survive the call. The references in old
    // keep the removed nodes alive until the function ends.
    old.swap(mChildren);
    for (auto& c : old) {
        if (c->mRunning) c->onExit();
        if (cleanup) c->cleanup();
        c->mParent = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

// Taking the child out and putting it back moves it behind its equals even when z does not change:
// with A and B both at 0, reordering A to 0 gives B, A. It neither exits nor enters.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->mParent != this) return;
    auto it = std::find_if(mChildren.begin(), mChildren.end(),
                           [child](const Ptr<Node>& n) { return n.get() == child; });
    if (it == mChildren.end()) return;
    // The list may hold the last reference, so one is kept across the erase.
    Ptr<Node> keep = *it;
    mChildren.erase(it);
    child->mZOrder = zOrder;
    child->mOrderOfArrival = gNextArrival++;
    auto at = std::upper_bound(mChildren.begin(), mChildren.end(), zOrder,
                               [](int z, const Ptr<Node>& n) { return z < n->mZOrder; });
    mChildren.insert(at, keep);
}

// A node with a parent must go through reorderChild, since the parent's list is kept sorted by z.
// Without a parent the value simply waits for addChild to read it.
void Node::setZOrder(int z) {
    if (mParent) {
        mParent->reorderChild(this, z);
    } else {
        mZOrder = z;
    }
}

void Node::sortChildrenIfNeeded() {
    // Children are inserted in place, so this only repairs order after a subclass edits z directly.
    if (!mChildrenDirty) return;
    // Equal z falls back to arrival order, which gives the same result as the in-place insertions.
    std::stable_sort(mChildren.begin(), mChildren.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->mZOrder != b->mZOrder) return a->mZOrder < b->mZOrder;
        return a->mOrderOfArrival < b->mOrderOfArrival;
    });
    mChildrenDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    // kInvalidTag marks a node without a tag, so looking it up finds nothing instead of some
    // arbitrary untagged child.
    if (tag == kInvalidTag) return nullptr;
    // Searches direct children alone. If several share a tag, the first in draw order wins.
    for (auto& c : mChildren)
        if (c->mTag == tag) return c.get();
    return nullptr;
}

// --- geometry ---------------------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    // A plain store is enough: nodeToParentTransform builds its matrix from the current fields on
    // each call, so nothing needs to be marked stale.
    mPosition = p;
}
void Node::setAnchorPoint(Vec2 anchor) {
    mAnchorPoint = anchor;
}
// The anchor is a fraction of the content size: 0.5, 0.5 on a 100 by 50 node gives the point 50,
// 25.
Vec2 Node::getAnchorPointInPoints() const {
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchor = ignore;
}
void Node::setContentSize(Size s) {
    mContentSize = s;
}
// The cached sine and cosine need no reset here, because nodeToParentTransform compares the angle
// they were made for.
void Node::setRotation(float degreesClockwise) {
    mRotation = degreesClockwise;
}
void Node::setScale(float s) {
    mScaleX = s;
    mScaleY = s;
}
void Node::setScaleX(float s) {
    mScaleX = s;
}
void Node::setScaleY(float s) {
    mScaleY = s;
}

// --- transforms -------------------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // translate(position) * rotate(-rotation) * scale * translate(-anchor); rotation is clockwise.
    float cs = 1, sn = 0;
    if (mRotation != 0) {
        // Sine and cosine are recomputed when the angle differs from the cached one. Written as a
        // negated equality, though != would behave alike: a NaN on either side also counts as
        // different. The cache is written from a const method.
        if (!(mTurnedFor == mRotation)) {
            float rad = mRotation * std::numbers::pi_v<float> / 180.0f;
            mTurnCos = std::cos(rad);
            mTurnSin = std::sin(rad);
            mTurnedFor = mRotation;
        }
        cs = mTurnCos;
        sn = mTurnSin;
    }
    AffineTransform t;
    // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees and scale 1 the
    // point 1, 0 goes to 0, -1, which is a clockwise turn with y pointing up.
    t.a = cs * mScaleX;
    t.b = -sn * mScaleX;
    t.c = sn * mScaleY;
    t.d = cs * mScaleY;
    Vec2 ap = getAnchorPointInPoints();
    // A node that ignores its anchor still turns and scales about it, but its position names its corner.
    Vec2 origin = mIgnoreAnchor ? mPosition + ap : mPosition;
    // Chosen so that the anchor lands on origin. With anchor point 50, 25, position 200, 100 and
    // no turn or scale, tx and ty are 150 and 75; if the anchor is ignored, origin is 250, 125 and
    // the corner sits at 200, 100.
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* p = mParent; p; p = p->mParent) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

// The result is in the parent's coordinates and covers this node's content size, not its children.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, mContentSize.width, mContentSize.height});
}

// A zero determinant means the node or an ancestor is flattened, for example by a scale of 0 on
// one axis, so its world transform has no inverse. Null counts as collapsed.
bool detail::isCollapsed(const Node* n) {
    if (!n) return true;
    AffineTransform t = n->nodeToWorldTransform();
    return t.a * t.d - t.b * t.c == 0;
}

// --- actions ----------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    scheduler().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    scheduler().removeAllActions(this);
}
void Node::stopAction(Action* action) {
    if (action) scheduler().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    scheduler().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return scheduler().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return scheduler().numberOfRunningActions(this);
}

// --- scheduling -------------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    // Interval 0 and repeat 0 leave the delay as the one timing value.
    scheduler().schedule(this, key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}
void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAll(this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

// Sets the flag on this node alone; children keep their own.
void Node::pauseSchedulerAndActions() {
    mPaused = true;
}
void Node::resumeSchedulerAndActions() {
    mPaused = false;
}

// --- life cycle -------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their onEnter calls is entered
    // by addChild. The mRunning test below then keeps it from entering twice.
    mRunning = true;
    std::vector<Ptr<Node>> kids = mChildren;  // onEnter of a child may add or remove siblings
    for (auto& c : kids)
        if (c->mParent == this && !c->mRunning) c->onEnter();
}

// Children leave before their parent is marked as stopped, the reverse of onEnter. The copied list
// and the parent check skip children that a sibling's onExit has already removed.
void Node::onExit() {
    std::vector<Ptr<Node>> kids = mChildren;
    for (auto& c : kids)
        if (c->mParent == this && c->mRunning) c->onExit();
    mRunning = false;
}

// Works down the whole subtree but leaves the nodes linked and their running state as it was.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Ptr<Node>> kids = mChildren;
    for (auto& c : kids) c->cleanup();
}

// --- drawing ----------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Returning here hides the whole subtree, not just this node.
    if (!mVisible) return;
    sortChildrenIfNeeded();
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    float shown = parentOpacity * (mOpacity / 255.0f);
    // Without cascading the children start again from full opacity, dropping the ancestors' share
    // too. With it, a parent value of 0.5 and mOpacity 51 pass on 0.1.
    float passed = mCascadeOpacity ? shown : 1.0f;
    // Nothing below a fully transparent node that passes its opacity on can show.
    const bool quick = renderer.quickDrawing();
    if (quick && mCascadeOpacity && !(shown > 0)) return;
    // Indexes are re-checked each turn and each child is held, so a draw that edits the tree is safe.
    size_t i = 0;
    // Children with negative z lie behind this node, so they are drawn first. The index carries
    // over to the second loop, which draws the rest on top.
    for (; i < mChildren.size() && mChildren[i]->mZOrder < 0; ++i) {
        Ptr<Node> c = mChildren[i];
        c->visit(renderer, world, passed);
    }
    // In quick mode a transparent node that does not cascade skips its own draw, yet its children
    // are still visited.
    if (!quick || shown > 0) {
        if (this != renderer.veilCover()) {
            draw(renderer, world, shown);
        } else {
            const int holes = renderer.reachVeil();
            for (int h = 0; h < holes; ++h) {  // the cover shows only in its holes
                // Each hole pushed must be matched by one popClip, or the clip would stay in force
                // for later nodes.
                renderer.pushVeilHole(h);
                draw(renderer, world, shown);
                renderer.popClip();
            }
        }
    }
    for (; i < mChildren.size(); ++i) {
        Ptr<Node> c = mChildren[i];
        c->visit(renderer, world, passed);
    }
}

// Carries the best candidate so far through the recursion; cover stays null when no node
// qualifies.
struct Node::VeilSearch {
    const Renderer& renderer;
    Node* cover = nullptr;
    Veil veil;
};

// Starts from the identity and full opacity, so the plan fits a later visit of this node with the
// same starting values.
void Node::planVeil(Renderer& renderer) {
    if (!renderer.quickDrawing() || !renderer.foldsVeils()) return;
    VeilSearch search{renderer, nullptr, Veil{}};
    findVeil(search, AffineTransform::identity(), 1.0f, false);
    if (search.cover) renderer.setVeil(search.cover, search.veil);
}

// Walks as visit draws: the same order, visibility and opacity.
void Node::findVeil(VeilSearch& search, const AffineTransform& parentToWorld, float parentOpacity,
                    bool clipped) {
    if (!mVisible) return;
    sortChildrenIfNeeded();
    // A clipping node rules out itself as well as everything below it.
    clipped = clipped || clipsChildren();
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    const float shown = parentOpacity * (mOpacity / 255.0f);
    const float passed = mCascadeOpacity ? shown : 1.0f;
    // Needs no quick test as in visit, because planVeil has already returned if quick drawing is
    // off.
    if (mCascadeOpacity && !(shown > 0)) return;
    size_t i = 0;
    for (; i < mChildren.size() && mChildren[i]->mZOrder < 0; ++i)
        mChildren[i]->findVeil(search, world, passed, clipped);
    Veil veil;
    // Later matches overwrite earlier ones, and the walk follows drawing order, so the cover drawn
    // nearest the front wins.
    if (!clipped && shown > 0 && veils(search.renderer, world, shown, veil)) {
        search.cover = this;
        search.veil = std::move(veil);
    }
    for (; i < mChildren.size(); ++i) mChildren[i]->findVeil(search, world, passed, clipped);
}

}  // namespace engine
