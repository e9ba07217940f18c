// SPDX-License-Identifier: MIT
#include "engine/layer.h"

#include <algorithm>
#include <cmath>

#include "core_internal.h"
#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

namespace {
// Gives nodes a view-sized area and connects them to touch, accelerometer and keypad input. The
// setters store what a layer wants, while registration normally exists only as long as the layer
// runs: onEnter turns the stored flags into registrations, onExit withdraws them, and a setter
// called in between applies its change at once. The colour layer adds a filled quad, which it
// either draws or offers to the renderer as a veil; both routes use the same alpha rounding and
// corner order, so they describe the same shape.
TouchDispatcher& dispatcher() {
    return Director::getInstance().getTouchDispatcher();
}
}  // namespace

// --- Layer ------------------------------------------------------------------------------------------------

Layer::Layer() {
    // Position then names the lower-left corner, while rotation and scale still turn about the
    // centre given by the anchor.
    mIgnoreAnchor = true;
    mAnchorPoint = {0.5f, 0.5f};
}

Layer::~Layer() {
    // A layer normally unregisters on exit; this covers one destroyed while still registered.
    Director* d = detail::liveDirector();
    // Without a live Director there is no list left to leave.
    if (!d) return;
    d->getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    d->getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    d->removeAccelerometerLayer(this);
    d->removeKeypadLayer(this);
}

Ptr<Layer> Layer::create() {
    Ptr<Layer> l(new Layer());
    // On failure the Ptr lets go of the half-built layer and the caller gets null.
    if (!l->init()) return nullptr;
    return l;
}

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

// Reads mode, priority and swallow flag at the moment of the call, so they must be stored first.
// The swallow flag is passed on only in OneByOne mode.
void Layer::registerWithTouchDispatcher() {
    if (mTouchMode == TouchMode::OneByOne) {
        dispatcher().addTargetedDelegate(this, mTouchPriority, mSwallowsTouches);
    } else {
        dispatcher().addStandardDelegate(this, mTouchPriority);
    }
}

namespace {
// Removes both kinds of registration instead of asking mTouchMode, because setTouchMode has
// already overwritten the mode when it calls this.
void unregisterTouches(Layer* l) {
    dispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(l));
    dispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(l));
}
}  // namespace

void Layer::setTouchEnabled(bool enabled) {
    // The early return also prevents a second registration when touch is enabled twice.
    if (mTouchEnabled == enabled) return;
    mTouchEnabled = enabled;
    // Before onEnter the flag alone is enough, since onEnter registers from it.
    if (!mRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches(this);
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mTouchMode == mode) return;
    mTouchMode = mode;
    if (mTouchEnabled && mRunning) {
        unregisterTouches(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (mTouchPriority == priority) return;
    mTouchPriority = priority;
    if (mTouchEnabled && mRunning) {
        // Priority is changed in place, without the unregister and register pair that a mode
        // change needs.
        dispatcher().setPriority(static_cast<TargetedTouchDelegate*>(this), priority);
        dispatcher().setPriority(static_cast<StandardTouchDelegate*>(this), priority);
    }
}

// Enabling comes last, so a running layer with touch off registers once, with its final mode,
// priority and swallow flag.
void Layer::enableTargetedTouches(int priority, bool swallow) {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority);
    setSwallowsTouches(swallow);
    setTouchEnabled(true);
}

void Layer::setSwallowsTouches(bool swallow) {
    if (mSwallowsTouches == swallow) return;
    mSwallowsTouches = swallow;
    // The dispatcher receives the flag only on registration, so a live OneByOne layer must
    // register again. In the other mode the flag is just stored.
    if (mTouchEnabled && mRunning && mTouchMode == TouchMode::OneByOne) {
        unregisterTouches(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (mAccelerometerEnabled == enabled) return;
    mAccelerometerEnabled = enabled;
    if (!mRunning) return;
    if (enabled) {
        Director::getInstance().addAccelerometerLayer(this);
    } else {
        Director::getInstance().removeAccelerometerLayer(this);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (mKeypadEnabled == enabled) return;
    mKeypadEnabled = enabled;
    if (!mRunning) return;
    if (enabled) {
        Director::getInstance().addKeypadLayer(this);
    } else {
        Director::getInstance().removeKeypadLayer(this);
    }
}

void Layer::onEnter() {
    // Registration comes before Node::onEnter, which sets mRunning and then enters the children.
    // In the reverse order, a child that enabled touch on this layer from its own onEnter would
    // cause a second registration here.
    if (mTouchEnabled) registerWithTouchDispatcher();
    if (mAccelerometerEnabled) Director::getInstance().addAccelerometerLayer(this);
    if (mKeypadEnabled) Director::getInstance().addKeypadLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (mTouchEnabled) unregisterTouches(this);
    if (mAccelerometerEnabled) Director::getInstance().removeAccelerometerLayer(this);
    if (mKeypadEnabled) Director::getInstance().removeKeypadLayer(this);
    Node::onExit();
}

// --- LayerColor -------------------------------------------------------------------------------------------

Ptr<LayerColor> LayerColor::create() {
    Ptr<LayerColor> l(new LayerColor());
    if (!l->init()) return nullptr;
    return l;
}

Ptr<LayerColor> LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getVisibleSize();
    return create(color, s.width, s.height);
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    Ptr<LayerColor> l(new LayerColor());
    if (!l->initWithColor(color, width, height)) return nullptr;
    return l;
}

bool LayerColor::init() {
    Size s = Director::getInstance().getVisibleSize();
    // Alpha 0 makes the default layer invisible: draw returns before it reaches the renderer.
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Negative sizes are refused, but zero is accepted and simply draws nothing.
    if (width < 0 || height < 0) return false;
    mColor = Color3B(color.r, color.g, color.b);
    // Alpha becomes the node's opacity, so visit multiplies it with what the parents pass down.
    // With alpha 128 under a passed opacity of 0.5, draw receives about 0.251 and ends at alpha
    // 64.
    mOpacity = color.a;
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float w) {
    setContentSize({w, mContentSize.height});
}
void LayerColor::changeHeight(float h) {
    setContentSize({mContentSize.width, h});
}
void LayerColor::changeWidthAndHeight(float w, float h) {
    setContentSize({w, h});
}

namespace {
uint8_t drawnAlpha(float opacity) {
    // Clamping first keeps the result within 0 to 255 for the narrowing cast. An opacity of 0.5
    // gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

// The order is zigzag, not around the edge: (0,0), (w,0), (0,h), (w,h). Corners 0 and 3 are
// therefore opposite each other.
void corners(const AffineTransform& nodeToWorld, Size size, Vertex quad[4]) {
    quad[0].pos = nodeToWorld.apply({0, 0});
    quad[1].pos = nodeToWorld.apply({size.width, 0});
    quad[2].pos = nodeToWorld.apply({0, size.height});
    quad[3].pos = nodeToWorld.apply({size.width, size.height});
}
}  // namespace

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (mContentSize.width <= 0 || mContentSize.height <= 0) return;
    const uint8_t alpha = drawnAlpha(opacity);
    if (alpha == 0) return;
    Color4B c(mColor.r, mColor.g, mColor.b, alpha);
    Vertex quad[4];
    corners(nodeToWorld, mContentSize, quad);
    for (auto& v : quad) v.color = c;
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

bool LayerColor::veils(const Renderer& renderer, const AffineTransform& nodeToWorld, float opacity,
                       Veil& veil) const {
    // Only a black layer with an area qualifies, so alpha and shape are enough to describe it.
    if (mContentSize.width <= 0 || mContentSize.height <= 0 || !(mColor == Color3B(0, 0, 0))) return false;
    veil.alpha = drawnAlpha(opacity);
    veil.holes.clear();
    corners(nodeToWorld, mContentSize, veil.quad);
    // The renderer has the last word; nothing is drawn here.
    return renderer.veilsFrame(veil);
}

// --- Scene ------------------------------------------------------------------------------------------------

Ptr<Scene> Scene::create() {
    Ptr<Scene> s(new Scene());
    if (!s->init()) return nullptr;
    return s;
}

bool Scene::init() {
    mIgnoreAnchor = true;
    mAnchorPoint = {0.5f, 0.5f};
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
