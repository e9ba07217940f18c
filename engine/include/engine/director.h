// SPDX-License-Identifier: MIT
#pragma once
// Runs the scene: design resolution, the frame loop, input delivery and tasks from other threads.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "engine/types.h"

namespace engine {

class Renderer;

enum class ResolutionPolicy { FixedHeight, ShowAll, ExactFit };

class Director {
  public:
    static Director& getInstance();

    // Window (or headless frame) size in pixels.
    void setFrameSize(float widthPx, float heightPx);
    Size getFrameSize() const { return mFrameSize; }
    // Fixed height: the design height always fills the frame; the visible width follows its aspect.
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return mDesign; }
    Size getVisibleSize() const;    // in design points
    Vec2 getVisibleOrigin() const;  // lower-left corner of the visible area in design points
    // FixedHeight on a screen narrower than the design: the design's width fills the screen instead,
    // and the visible area reaches above and below the design's height.
    bool isNarrowerThanDesign() const;
    Size getWinSize() const { return getVisibleSize(); }
    float getContentScale() const;  // pixels per design point
    // Window pixels (origin top left, y down) to design points (origin bottom left, y up).
    Vec2 convertPixelToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds) { mInterval = seconds; }
    double getAnimationInterval() const { return mInterval; }
    void startAnimation() { mAnimating = true; }
    void stopAnimation() { mAnimating = false; }
    bool isAnimating() const { return mAnimating; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return mRunningScene.get(); }
    // Asks the program to quit after this frame; the scene is torn down by reset().
    void end() { mEndRequested = true; }
    bool isEndRequested() const { return mEndRequested; }
    // Tears down the running scene, input handlers and pending tasks (end of program, between tests).
    void reset();

    // One frame of dt seconds: queued input, scheduler and actions, posted tasks, then drawing (when a
    // renderer is set). Does nothing but run posted tasks while animation is stopped.
    void step(float dt);
    uint64_t getFrameCount() const { return mFrames; }

    // Input arrives from the host program and is delivered at the start of the next step().
    void queueTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void queueAcceleration(const Acceleration& a);
    void queueBackKey();
    void queueMenuKey();

    // Thread-safe: runs `task` once on the main thread during the next step().
    void post(std::function<void()> task);

    Scheduler& getScheduler() { return *mScheduler; }
    TouchDispatcher& getTouchDispatcher() { return *mTouchDispatcher; }
    void setRenderer(Renderer* r) { mRenderer = r; }  // not owned; null = draw nothing
    Renderer* getRenderer() const { return mRenderer; }

    // Layers that asked for the accelerometer or keys register here while running.
    void addAccelerometerLayer(Layer* l);
    void removeAccelerometerLayer(Layer* l);
    void addKeypadLayer(Layer* l);
    void removeKeypadLayer(Layer* l);

    Director();
    ~Director();

  private:
    void dispatchQueuedInput();
    void runPostedTasks();

    Size mFrameSize{640, 1136}, mDesign{640, 1136};
    ResolutionPolicy mPolicy = ResolutionPolicy::FixedHeight;
    double mInterval = 1.0 / 60;
    bool mAnimating = true, mEndRequested = false;
    uint64_t mFrames = 0;
    Ptr<Scene> mRunningScene;
    Ptr<Scene> mNextScene;  // a replacement asked for during a frame, swapped in at the next one
    bool mInStep = false;
    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<TouchDispatcher> mTouchDispatcher;
    Renderer* mRenderer = nullptr;

    struct QueuedInput;
    std::vector<std::unique_ptr<QueuedInput>> mInput;
    std::vector<Layer*> mAccelLayers, mKeyLayers;

    std::mutex mTaskMutex;
    std::vector<std::function<void()>> mTasks;
};

}  // namespace engine
