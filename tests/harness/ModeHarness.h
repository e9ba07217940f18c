// SPDX-License-Identifier: MIT
#pragma once
// Plays any mode headless, frame by frame, the way the game would: the launch step builds the game scene
// (or, for a mode the catalogue cannot make yet, a minimal scene around the playfield), the mode is
// started as the start menu starts it, touches and tilts go through the director's input queue, and
// every listener call, score, stored setting and host call can be read back.
//
//   harness::ModeHarness h;
//   h.startMode(0);
//   h.touchBegin({320, 300}); h.step();
//   h.drag({320, 300}, {100, 300}, 30);
//   EXPECT_EQ(h.listener().count("onGameOver"), 1);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/HostBridge.h"
#include "engine/clock.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/types.h"
#include "harness/RecordingHost.h"
#include "playfield/Container.h"
#include "playfield/GameContainerListener.h"

class GameLayer;

namespace harness {

constexpr float kFrame = 1.0f / 60;

// One report of a playfield to its scene.
struct ListenerCall {
    std::string name;  // "onUpdateHeight", "onGameOver", "onResetGame", "onVisibleTip", "onVisibleDesc"
    int value = 0;     // onUpdateHeight's delta
    bool visible = false;
    std::string text;  // onVisibleTip's text
};

// Records every report and passes it on to the scene (when there is one). Keeps the running height
// as the scene does, so the shown score is known in either hosting.
class RecordingListener : public GameContainerListener {
  public:
    void onUpdateHeight(int delta) override;
    void onGameOver() override;
    void onResetGame() override;
    void onVisibleTip(bool visible, const char* text) override;
    void onVisibleDesc(bool visible) override;

    int count(const std::string& name) const;
    const ListenerCall* last(const std::string& name) const;
    std::vector<int> heights() const;  // every onUpdateHeight delta, in order
    void clear() { calls.clear(); }

    std::vector<ListenerCall> calls;
    int height = 0;
    bool tipVisible = false, descVisible = false;
    std::string tipText;
    GameContainerListener* forward = nullptr;
};

using ::HostCall;
using ::RecordingHost;

// Virtual time that also moves by a few microseconds at every read, as the headless program's does.
class HarnessClock : public engine::VirtualClock {
  public:
    explicit HarnessClock(int64_t start) : VirtualClock(start, 7) {}
    // Puts the clock back, so the next layout draws the same random numbers as one before.
    void setNow(int64_t micros) { setMicros(micros); }
    int64_t now() const { return peekMicros(); }
};

enum class RendererKind { Null, Offscreen };
enum class Hosting {
    Auto,     // the game scene when the catalogue can make the mode, else the minimal scene
    Scene,    // always the game scene (startMode fails when the catalogue has no playfield)
    Minimal,  // a bare scene: white field, a stand-in scene layer and the playfield, reports recorded only
};

struct Options {
    RendererKind renderer = RendererKind::Null;
    Hosting hosting = Hosting::Auto;
    int64_t clockStart = 1'700'000'000'000'000;
    bool chineseUser = false;
    int frameWidth = 640, frameHeight = 1136;  // the screen in pixels
};

class ModeHarness {
  public:
    // Makes a playfield the catalogue does not (a test probe), given the record of the started index.
    using Factory = std::function<engine::Ptr<Container>(const ModeRecord&)>;

    explicit ModeHarness(Options options = {});
    ~ModeHarness();
    ModeHarness(const ModeHarness&) = delete;
    ModeHarness& operator=(const ModeHarness&) = delete;

    // The launch step: the game scene with its preview playfield and the start menu. False when the
    // scene could not be built.
    bool launchScene();
    // Stores the mode index and starts it as the start menu does (menu hidden, the scene's startGame).
    // `factory` makes the playfield when the catalogue has none for the index yet. Null on failure.
    Container* startMode(int modeIndex, Factory factory = nullptr);
    // The game over dialog's retry (dialog hidden, the scene's onRestart).
    void retry();

    // --- time -----------------------------------------------------------------------------------------
    void step(int frames = 1);
    void runSeconds(float seconds);

    // --- input, in design points of the screen; delivered at the next step ----------------------------
    void touchBegin(engine::Vec2 p, int finger = 0);
    void touchMove(engine::Vec2 p, int finger = 0);
    void touchEnd(engine::Vec2 p, int finger = 0);
    void touchCancel(engine::Vec2 p, int finger = 0);
    // Moves a finger that is down from `from` to `to` in `frames` equal moves, one step each.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames, int finger = 0);
    void tilt(double x, double y = 0, double z = 0);
    // The app going to and coming back from the background, as the phone reports it.
    void enterBackground();
    void enterForeground();

    // --- what the player and the stores would see -----------------------------------------------------
    Container* container() const;
    template <class T>
    T* playfield() const {
        return dynamic_cast<T*>(container());
    }
    GameLayer* gameLayer() const { return mGameLayer; }
    bool hostedInScene() const { return mGameLayer != nullptr; }
    engine::Node* sceneLayer() const;  // the playfield's parent (the one that shakes)
    RecordingListener& listener() { return mListener; }
    RecordingHost& host() { return mHost; }
    HarnessClock& clock() { return mClock; }
    int score() const;  // the running height / 32, as shown
    std::string tipText() const;
    bool tipVisible() const;
    bool descVisible() const;
    int storedInt(const std::string& key) const;
    void storeInt(const std::string& key, int value);

    engine::Renderer* renderer() const { return mRenderer.get(); }
    bool saveScreenshot(const std::string& pngPath);

  private:
    void loadContent();
    void resetDirector();
    Container* hostMinimal(int modeIndex, const Factory& factory);

    Options mOptions;
    HarnessClock mClock;
    RecordingListener mListener;
    RecordingHost mHost;
    std::unique_ptr<engine::Renderer> mRenderer;
    std::string mStoreDir;
    GameLayer* mGameLayer = nullptr;
    engine::Ptr<engine::Scene> mMinimalScene;
    engine::Ptr<engine::Layer> mMinimalRoot;
    engine::Ptr<Container> mMinimalPlayfield;
};

}  // namespace harness
