// SPDX-License-Identifier: MIT
#include "engine/app_loop.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/user_default.h"

namespace engine {

namespace {

// Touchscreen fingers are pool sources far above the desktop's key-held fingers (which are below zero).
constexpr int64_t kTouchSourceBase = int64_t(1) << 52;

}  // namespace

// Reached from key() on the first press of the back key, not on its repeats or release, nor in the
// background.
void AppLoop::Program::backKey() {
    Director::getInstance().queueBackKey();
}

AppLoop::AppLoop(Program& program, SDL_Window* window, Renderer* renderer)
    : mProgram(program), mWindow(window), mRenderer(renderer) {
    // The Director needs a frame size before the first step; without a window it has to come from
    // setPixelSize().
    if (mWindow) measure();
}

// Tries the accelerometers in SDL's order and keeps the first that opens. On failure
// mAccelerometer stays null, so a later call tries again.
void AppLoop::openAccelerometer() {
    if (mAccelerometer) return;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        logInfo(std::string("no sensors: ") + SDL_GetError());
        return;
    }
    // Only an opened sensor reports, so every SDL_SENSORUPDATE the loop sees is this accelerometer's.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        mAccelerometer = SDL_SensorOpen(i);
        if (mAccelerometer) return;
        logWarning(std::string("cannot start the accelerometer: ") + SDL_GetError());
    }
}

void AppLoop::closeAccelerometer() {
    if (mAccelerometer) SDL_SensorClose(static_cast<SDL_Sensor*>(mAccelerometer));
    mAccelerometer = nullptr;
}

void AppLoop::pollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);
}

// Handles at most one event; others still queued are taken by pollEvents() on the next pass of
// run().
void AppLoop::waitForEvent(int timeoutMs) {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, timeoutMs)) handle(ev);
}

void AppLoop::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            mQuit = true;
            break;
        case SDL_APP_TERMINATING:
            // Saved at once, because the system may end the process before run() gets to return.
            UserDefault::getInstance().flush();
            mQuit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_RENDER_TARGETS_RESET:
            restoreGraphics(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            restoreGraphics(true);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(ev);
            break;
        case SDL_SENSORUPDATE:
            sensor(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(ev);
            break;
        case SDL_WINDOWEVENT:
            // Measured before the event is passed on, so the program already finds the new size in
            // place.
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) measure();
            mProgram.otherEvent(ev);
            break;
        default:
            mProgram.otherEvent(ev);
            break;
    }
}

Acceleration AppLoop::tiltFromSensor(const float data[3], double timestampSeconds) {
    // SDL reports the force holding the phone up, so a phone tilted right reads negative x.
    Acceleration a;
    // Dividing by standard gravity turns m/s² into g: a phone lying face up reads z = +9.8, which
    // becomes -1.
    a.x = -data[0] / SDL_STANDARD_GRAVITY;
    a.y = -data[1] / SDL_STANDARD_GRAVITY;
    a.z = -data[2] / SDL_STANDARD_GRAVITY;
    a.timestamp = timestampSeconds;
    return a;
}

void AppLoop::sensor(const SDL_Event& ev) {
    if (mInBackground) return;
    ++mTiltReadings;
    Director::getInstance().queueAcceleration(
        tiltFromSensor(ev.sensor.data, currentClock().nowMicros() / 1e6));
}

void AppLoop::finger(const SDL_Event& ev) {
    if (mInBackground) return;
    const SDL_TouchFingerEvent& f = ev.tfinger;
    // SDL gives finger positions as fractions of the window: x = 0.5 on a 1080 pixel wide output
    // is pixel 540, which is then converted to design points.
    const Vec2 at = pixelToDesign(f.x * float(mPixelW), f.y * float(mPixelH));
    // The mask keeps 48 bits, so the sum never goes below the base or turns negative: finger 3
    // becomes 2^52 + 3.
    const int64_t source = kTouchSourceBase + (int64_t(f.fingerId) & 0xFFFFFFFFFFFF);
    if (f.type == SDL_FINGERDOWN) {
        holdFinger(source, at);
    } else if (f.type == SDL_FINGERMOTION) {
        moveFinger(source, at);
    } else {
        releaseFinger(source, at);
    }
}

void AppLoop::key(const SDL_Event& ev) {
    const SDL_KeyboardEvent& k = ev.key;
    const bool back = k.keysym.scancode == SDL_SCANCODE_AC_BACK;
    const bool menu = k.keysym.scancode == SDL_SCANCODE_MENU;
    if (!back && !menu) return mProgram.otherEvent(ev);
    // Releases and repeats of these two keys stop here and are not passed to otherEvent().
    if (k.type != SDL_KEYDOWN || k.repeat || mInBackground) return;
    if (back) {
        mProgram.backKey();
    } else {
        Director::getInstance().queueMenuKey();
    }
}

// When restoring fails, mQuit ends the loop and mFailed makes run() return false.
void AppLoop::restoreGraphics(bool deviceLost) {
    if (!mRenderer) return;
    logInfo(deviceLost ? "graphics device lost: restoring every texture"
                       : "render targets lost: restoring every texture");
    if (mRenderer->restoreTextures(deviceLost)) return;
    mFailed = true;
    mQuit = true;
}

// Keeps mDown in step with what the Director was told: the last point of each finger still down.
// cancelAllFingers() relies on it.
void AppLoop::touch(TouchPhase phase, int id, Vec2 designPoint) {
    Director::getInstance().queueTouches(phase, {{id, designPoint}});
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        mDown[id] = designPoint;
    } else {
        mDown.erase(id);
    }
}

// A finger that gets no id from the pool reaches neither the Director nor mDown.
void AppLoop::holdFinger(int64_t source, Vec2 at) {
    if (auto id = mPool.acquire(source)) touch(TouchPhase::Began, *id, at);
}

void AppLoop::moveFinger(int64_t source, Vec2 at) {
    if (auto id = mPool.find(source)) touch(TouchPhase::Moved, *id, at);
}

void AppLoop::releaseFinger(int64_t source, Vec2 at, TouchPhase phase) {
    if (auto id = mPool.release(source)) touch(phase, *id, at);
}

// Cancels the held fingers in one batch, each at its last known point, then empties both the map
// and the pool before telling the program.
void AppLoop::cancelAllFingers() {
    std::vector<std::pair<int, Vec2>> all(mDown.begin(), mDown.end());
    if (!all.empty()) Director::getInstance().queueTouches(TouchPhase::Cancelled, all);
    mDown.clear();
    mPool.clear();
    mProgram.fingersCancelled();
}

Vec2 AppLoop::pixelToDesign(float x, float y) {
    return Director::getInstance().convertPixelToDesign({x, y});
}

// Fingers are cancelled first, since finger() ignores their releases once mInBackground is set.
// The flush comes last, so settings the program stores in its own enterBackground() are saved too.
void AppLoop::enterBackground() {
    if (mInBackground) return;
    cancelAllFingers();
    mInBackground = true;
    mProgram.enterBackground();
    // A phone may end a process in the background without another word.
    UserDefault::getInstance().flush();
}

void AppLoop::enterForeground() {
    if (!mInBackground) return;
    mInBackground = false;
    mProgram.enterForeground();
}

// The first frame has no earlier counter to compare with, so it gets the nominal length. Later
// ones are clamped, so a long stall doesn't reach the game as one huge step.
double AppLoop::measureFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    double dt = kFrameSeconds;
    if (mFramesMeasured++ > 0)
        dt = std::clamp(double(now - mLastCounter) / double(SDL_GetPerformanceFrequency()), kMinFrameSeconds,
                        kMaxFrameSeconds);
    mLastCounter = now;
    return dt;
}

// Moves the mark without counting a frame, so time spent waiting is left out of the next
// measureFrame().
void AppLoop::restartFrameClock() {
    mLastCounter = SDL_GetPerformanceCounter();
}

void AppLoop::step(double dt) {
    mTiltReadings = 0;
    Director::getInstance().step(float(dt));
}

// Time is counted from the mark measureFrame() left, so polling is not included. With an interval
// of 16.67 ms and 5 ms spent, the delay is 11 ms, as the fraction is dropped.
void AppLoop::pace() const {
    const double spent =
        double(SDL_GetPerformanceCounter() - mLastCounter) / double(SDL_GetPerformanceFrequency());
    double interval = Director::getInstance().getAnimationInterval();
    if (interval <= 0) interval = kFrameSeconds;
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
}

bool AppLoop::run(const std::function<void()>& beforeFrame) {
    auto& director = Director::getInstance();
    bool steppedInBackground = false;
    while (!mQuit) {
        if (beforeFrame) beforeFrame();
        pollEvents();
        if (mQuit) break;
        // In the background one step runs what was posted; then nothing is drawn until an event comes.
        if (mInBackground && steppedInBackground && !director.isEndRequested()) {
            // The timeout lets beforeFrame run about twice a second even when no event comes. An
            // end request skips this wait, so the loop can step once more and leave.
            waitForEvent(500);
            restartFrameClock();
            continue;
        }
        // A foreground step clears this, so a later move to the background gets its one step
        // again.
        steppedInBackground = mInBackground;
        step(measureFrame());
        if (director.isEndRequested()) break;
        pace();
    }
    return !mFailed;
}

void AppLoop::measure() {
    if (!mWindow) return;
    SDL_GetWindowSize(mWindow, &mWinW, &mWinH);
    auto* r = static_cast<SDL_Renderer*>(mRenderer ? mRenderer->nativeHandle() : nullptr);
    int w = 0, h = 0;
    // On high-density displays the output has more pixels than the window has units, for example
    // 800 for 400. The window size serves only when there is no usable output size.
    if (r && SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0) {
        mPixelW = w;
        mPixelH = h;
    } else {
        mPixelW = mWinW;
        mPixelH = mWinH;
    }
    Director::getInstance().setFrameSize(float(mPixelW), float(mPixelH));
}

// Holds until the next measure() with a window, which overwrites it.
void AppLoop::setPixelSize(int w, int h) {
    mPixelW = w;
    mPixelH = h;
    Director::getInstance().setFrameSize(float(w), float(h));
}

}  // namespace engine
