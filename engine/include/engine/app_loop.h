// SPDX-License-Identifier: MIT
#pragma once
// The app's frame loop on SDL, shared by the desktop window and the phone: SDL events become touches,
// tilt, the back and menu keys, background and foreground and a restored graphics context; each frame is
// one director step with the frame's real time, which draws and presents.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/finger_pool.h"
#include "engine/touch.h"
#include "engine/types.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Renderer;

class AppLoop {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // A frame's real time is kept to this range: a stall (a debugger, a slow first frame) is not a jump.
    static constexpr double kMinFrameSeconds = 0.001, kMaxFrameSeconds = 0.1;

    // What the program around the loop adds to it.
    class Program {
      public:
        virtual ~Program() = default;
        virtual void enterBackground() = 0;
        virtual void enterForeground() = 0;
        // The back key; by default it goes to the game.
        virtual void backKey();
        // An event the loop leaves to the program (mouse, keyboard, gamepad, window focus, ...).
        virtual void otherEvent(const SDL_Event& /*event*/) {}
        // Every finger was let go (the app went to the background): forget what the program holds.
        virtual void fingersCancelled() {}
    };

    // `window` and `renderer` may be null (headless: the loop then only steps and takes input calls).
    AppLoop(Program& program, SDL_Window* window, Renderer* renderer);

    // Starts the device's accelerometer through SDL's sensor API, when there is one.
    void openAccelerometer();
    void closeAccelerometer();

    // ---- events in ------------------------------------------------------------------------------------
    void pollEvents();
    // Sleeps until an event comes or `timeoutMs` passes, and handles it (the app in the background).
    void waitForEvent(int timeoutMs);
    void handle(const SDL_Event& event);

    // A reading of SDL's accelerometer (m/s^2, device axes) as the game's tilt: in g, x positive when the
    // phone held upright is tilted to the right, lying flat face up reads z = -1.
    static Acceleration tiltFromSensor(const float data[3], double timestampSeconds);

    // Touches in design points; the pool hands ids to what is not the mouse.
    void touch(TouchPhase phase, int id, Vec2 designPoint);
    void holdFinger(int64_t source, Vec2 at);
    void moveFinger(int64_t source, Vec2 at);
    void releaseFinger(int64_t source, Vec2 at, TouchPhase phase = TouchPhase::Ended);
    void cancelAllFingers();
    // A pixel of the frame (origin top left) in design points.
    static Vec2 pixelToDesign(float x, float y);

    // Background: fingers let go, the game's background step, the store flushed. Each only once.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return mInBackground; }

    // ---- one frame ------------------------------------------------------------------------------------
    // Real seconds since the last frame, clamped; the first frame takes one frame interval.
    double measureFrame();
    // Forgets the time spent asleep, so the next frame does not count it.
    void restartFrameClock();
    // One director step: queued input, callbacks and actions, then drawing and presenting.
    void step(double dt);
    // Sleeps out what is left of the director's frame interval.
    void pace() const;
    // Whether the accelerometer reported since the last step.
    bool tiltReadSinceStep() const { return mTiltReadings > 0; }

    // The whole loop, as the phone runs it: until SDL quits or the game ends. False when it stopped
    // because the graphics could not be restored. `beforeFrame` runs before each frame's events are read.
    bool run(const std::function<void()>& beforeFrame = {});

    bool quitRequested() const { return mQuit; }
    void requestQuit() { mQuit = true; }
    bool failed() const { return mFailed; }

    // The drawable's size in pixels and the window's in the units the mouse reports (they differ on a
    // high-density screen); measured at start and at every size change, which also sets the frame size.
    void measure();
    int pixelWidth() const { return mPixelW; }
    int pixelHeight() const { return mPixelH; }
    int windowWidth() const { return mWinW; }
    int windowHeight() const { return mWinH; }
    void setPixelSize(int w, int h);  // headless: the frame the game draws

  private:
    void finger(const SDL_Event& event);
    void key(const SDL_Event& event);
    void sensor(const SDL_Event& event);
    void restoreGraphics(bool deviceLost);

    Program& mProgram;
    SDL_Window* mWindow = nullptr;
    Renderer* mRenderer = nullptr;
    void* mAccelerometer = nullptr;  // SDL_Sensor*
    FingerPool mPool;
    std::map<int, Vec2> mDown;  // every finger the game believes is down, with its last point
    bool mInBackground = false, mQuit = false, mFailed = false;
    int mTiltReadings = 0;
    uint64_t mLastCounter = 0, mFramesMeasured = 0;
    int mPixelW = 640, mPixelH = 1136, mWinW = 640, mWinH = 1136;
};

}  // namespace engine
