// SPDX-License-Identifier: MIT
#include "engine/director.h"

#include <algorithm>
#include <atomic>

#include "core_internal.h"
#include "engine/renderer.h"

namespace engine {

namespace {
// Drives the game frame by frame and maps window pixels to design units. An animated step swaps in
// a scene that was put off, delivers queued input, ticks the scheduler, runs posted tasks and then
// draws the running scene. A scene replaced by one of those callbacks stays until the next
// animated step, so the callback does not lose the objects it runs on. Posted tasks are guarded by
// a mutex; the input queue and layer lists have no lock. The pointer here tells other core code
// whether the director still exists.
std::atomic<Director*> gLiveDirector{nullptr};
}

Director* detail::liveDirector() {
    return gLiveDirector.load(std::memory_order_acquire);
}

Scheduler* detail::liveScheduler() {
    Director* d = gLiveDirector.load(std::memory_order_acquire);
    return d ? &d->getScheduler() : nullptr;
}

struct Director::QueuedInput {
    enum class Kind { Touches, Acceleration, Back, Menu } kind = Kind::Touches;
    TouchPhase phase = TouchPhase::Began;
    std::vector<std::pair<int, Vec2>> touches;
    Acceleration acceleration;
};

Director& Director::getInstance() {
    static Director instance;
    // The initialiser runs once, after the instance is built, so the pointer never names a
    // half-made director. Its release store pairs with the acquire loads above.
    static const bool registered = (gLiveDirector.store(&instance, std::memory_order_release), true);
    (void)registered;
    return instance;
}

Director::Director()
    : mScheduler(std::make_unique<Scheduler>()), mTouchDispatcher(std::make_unique<TouchDispatcher>()) {}

Director::~Director() {
    // Runs while the live pointer is still set, so nodes torn down here can reach the scheduler.
    // The pointer is cleared before the members themselves are destroyed.
    reset();
    Director* self = this;
    gLiveDirector.compare_exchange_strong(self, nullptr);
}

// --- resolution -------------------------------------------------------------------------------------------

void Director::setFrameSize(float widthPx, float heightPx) {
    if (widthPx > 0 && heightPx > 0) mFrameSize = {widthPx, heightPx};
}

// A size with a zero or negative side keeps the old design size, but the policy changes either
// way.
void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (w > 0 && h > 0) mDesign = {w, h};
    mPolicy = policy;
}

// Compares the two aspect ratios by cross-multiplying, which needs no division. A 600x800 frame
// with a 960x640 design gives 600 * 640 = 384000 < 960 * 800 = 768000, so it is narrower.
bool Director::isNarrowerThanDesign() const {
    return mPolicy == ResolutionPolicy::FixedHeight &&
           mFrameSize.width * mDesign.height < mDesign.width * mFrameSize.height;
}

Size Director::getVisibleSize() const {
    if (mPolicy != ResolutionPolicy::FixedHeight) return mDesign;
    // A screen narrower than the design shows the whole design width and more height, not a cut width.
    if (isNarrowerThanDesign()) return {mDesign.width, mDesign.width * mFrameSize.height / mFrameSize.width};
    // The height is fixed and the width follows the frame: a 960x640 design on a 1920x1080 frame
    // shows about 1138x640. The narrow case above turns a 600x800 frame into 960x1280.
    return {mDesign.height * mFrameSize.width / mFrameSize.height, mDesign.height};
}

Vec2 Director::getVisibleOrigin() const {
    // The extra height of a narrow screen is shared above and below the design's band.
    if (isNarrowerThanDesign()) return {0, -(getVisibleSize().height - mDesign.height) / 2};
    return {0, 0};
}

// One factor, in pixels per design unit. Under ExactFit the axes differ and this is the vertical
// one; convertPixelToDesign works out the horizontal one itself.
float Director::getContentScale() const {
    switch (mPolicy) {
        case ResolutionPolicy::FixedHeight:
            if (isNarrowerThanDesign()) return mFrameSize.width / mDesign.width;
            return mFrameSize.height / mDesign.height;
        case ResolutionPolicy::ShowAll:
            return std::min(mFrameSize.width / mDesign.width, mFrameSize.height / mDesign.height);
        case ResolutionPolicy::ExactFit:
            return mFrameSize.height / mDesign.height;
    }
    return 1;
}

Vec2 Director::convertPixelToDesign(Vec2 pixel) const {
    float sx = getContentScale(), sy = sx;
    float ox = 0, oy = 0;  // letterbox margins in pixels
    if (mPolicy == ResolutionPolicy::ExactFit) sx = mFrameSize.width / mDesign.width;
    if (mPolicy == ResolutionPolicy::ShowAll) {
        // At most one margin is above zero, since the smaller scale fills its own axis. A 960x640
        // design on 1920x1080 has scale 1.6875, so it is 1620 pixels wide and leaves 150 on either
        // side.
        ox = (mFrameSize.width - mDesign.width * sx) / 2;
        oy = (mFrameSize.height - mDesign.height * sy) / 2;
    }
    const Vec2 origin = getVisibleOrigin();
    // Pixel y grows downwards and design y upwards, hence the flip. For a 960x640 design on a
    // 600x800 frame the scale is 0.625 and the origin y is -320, so pixel (0, 800) becomes (0,
    // -320) and pixel (0, 0) becomes (0, 960).
    return {(pixel.x - ox) / sx + origin.x, (mFrameSize.height - pixel.y - oy) / sy + origin.y};
}

// --- scenes -----------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (mRunningScene) {
        replaceScene(scene);
        return;
    }
    if (!scene) return;
    mRunningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == mRunningScene.get()) return;
    if (mInStep) {
        // Swapping scenes under a running callback would destroy its caller; do it at the next frame.
        mNextScene = scene;
        return;
    }
    // Held locally, so the old scene lasts through its exit and cleanup and is let go only after
    // the new one has entered.
    Ptr<Scene> old = std::move(mRunningScene);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    mRunningScene = scene;
    scene->onEnter();
}

// Takes the scene down first, while the dispatcher and scheduler still work, and then empties
// both. The renderer, frame size, design size and policy are kept.
void Director::reset() {
    mNextScene = nullptr;
    if (Ptr<Scene> old = std::move(mRunningScene)) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    mTouchDispatcher->removeAllDelegates();
    mTouchDispatcher->setDispatchEvents(true);
    mScheduler->removeAll();
    mScheduler->setTimeScale(1);
    mInput.clear();
    mAccelLayers.clear();
    mKeyLayers.clear();
    std::vector<std::function<void()>> dropped;  // destroyed outside the lock: they may hold nodes
    {
        std::lock_guard<std::mutex> lock(mTaskMutex);
        dropped.swap(mTasks);
    }
    dropped.clear();
    mAnimating = true;
    mEndRequested = false;
    mFrames = 0;
}

// --- the frame --------------------------------------------------------------------------------------------

void Director::step(float dt) {
    // While paused, posted tasks still run, but input stays queued, a waiting scene stays waiting
    // and no frame is counted.
    if (!mAnimating) {
        runPostedTasks();
        return;
    }
    mInStep = true;
    if (Ptr<Scene> next = std::move(mNextScene)) {
        // With the flag still set, replaceScene would only put the scene back in the queue.
        mInStep = false;
        replaceScene(next);
        mInStep = true;
    }
    dispatchQueuedInput();
    mScheduler->tick(dt);
    runPostedTasks();
    if (mRenderer && mRunningScene) {
        Ptr<Scene> scene = mRunningScene;
        mRenderer->beginFrame(Color4B(0, 0, 0, 255));
        scene->planVeil(*mRenderer);
        scene->visit(*mRenderer, AffineTransform::identity(), 1.0f);
        mRenderer->endFrame();
    }
    ++mFrames;
    mInStep = false;
}

void Director::queueTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
    auto q = std::make_unique<QueuedInput>();
    q->kind = QueuedInput::Kind::Touches;
    q->phase = phase;
    q->touches = touches;
    mInput.push_back(std::move(q));
}

void Director::queueAcceleration(const Acceleration& a) {
    auto q = std::make_unique<QueuedInput>();
    q->kind = QueuedInput::Kind::Acceleration;
    q->acceleration = a;
    mInput.push_back(std::move(q));
}

void Director::queueBackKey() {
    auto q = std::make_unique<QueuedInput>();
    q->kind = QueuedInput::Kind::Back;
    mInput.push_back(std::move(q));
}

void Director::queueMenuKey() {
    auto q = std::make_unique<QueuedInput>();
    q->kind = QueuedInput::Kind::Menu;
    mInput.push_back(std::move(q));
}

namespace {
// Delivers to a snapshot of the layers, skipping any that left the list or the scene meanwhile.
template <class Fn>
void deliver(const std::vector<Layer*>& live, Fn fn) {
    std::vector<Layer*> snapshot = live;
    for (Layer* l : snapshot) {
        // The list is searched before the layer is touched, so a pointer that an earlier handler
        // removed is not followed. Layers added during delivery are not in the snapshot and wait
        // for the next event.
        if (std::find(live.begin(), live.end(), l) == live.end() || !l->isRunning()) continue;
        // Keeps the layer alive until its own handler has returned, even if the handler drops it.
        Ptr<Layer> keep(l);
        fn(l);
    }
}
}  // namespace

void Director::dispatchQueuedInput() {
    std::vector<std::unique_ptr<QueuedInput>> input;
    input.swap(mInput);  // input queued by a handler waits for the next frame
    for (auto& q : input) {
        switch (q->kind) {
            case QueuedInput::Kind::Touches:
                mTouchDispatcher->dispatch(q->phase, q->touches);
                break;
            case QueuedInput::Kind::Acceleration: {
                Acceleration a = q->acceleration;
                deliver(mAccelLayers, [&a](Layer* l) { l->didAccelerate(a); });
                break;
            }
            case QueuedInput::Kind::Back:
                deliver(mKeyLayers, [](Layer* l) { l->keyBackClicked(); });
                break;
            case QueuedInput::Kind::Menu:
                deliver(mKeyLayers, [](Layer* l) { l->keyMenuClicked(); });
                break;
        }
    }
}

void Director::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mTaskMutex);
    mTasks.push_back(std::move(task));
}

void Director::runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mTaskMutex);
        // The tasks are taken under the lock but run without it, so a task may call post without a
        // deadlock. What it posts runs on the next call.
        tasks.swap(mTasks);
    }
    for (auto& t : tasks) t();
}

// --- layers that take the accelerometer and keys --------------------------------------------------------

void Director::addAccelerometerLayer(Layer* l) {
    // A second add is ignored, so an event reaches the layer once. The list holds plain pointers,
    // so a layer must be removed before it is destroyed; the keypad list works the same way.
    if (l && std::find(mAccelLayers.begin(), mAccelLayers.end(), l) == mAccelLayers.end())
        mAccelLayers.push_back(l);
}
void Director::removeAccelerometerLayer(Layer* l) {
    std::erase(mAccelLayers, l);
}
void Director::addKeypadLayer(Layer* l) {
    if (l && std::find(mKeyLayers.begin(), mKeyLayers.end(), l) == mKeyLayers.end()) mKeyLayers.push_back(l);
}
void Director::removeKeypadLayer(Layer* l) {
    std::erase(mKeyLayers, l);
}

}  // namespace engine
