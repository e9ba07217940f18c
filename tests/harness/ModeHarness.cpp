// SPDX-License-Identifier: MIT
#include "harness/ModeHarness.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "base/MyCCUserDefault.h"
#include "catalogue/ModeCatalogue.h"
#include "dialogs/ChooseGameStyle.h"
#include "dialogs/GameBallListDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameStartDialog.h"
#include "engine/content_manifest.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/shape_cache.h"
#include "engine/sprite_frame.h"
#include "engine/user_default.h"
#include "shell/AppDelegate.h"
#include "shell/GameLayer.h"

namespace harness {

namespace {

// Slightly narrower than the 640 design width; hostMinimal centres the white field in what is
// visible.
constexpr float kFieldWidth = 635;

// Numbers the harnesses of this process so that each gets a store directory of its own, even when
// two are alive at once.
std::atomic<int> gHarnessCount{0};
// The newest harness owns the process-wide state; an older one going away later must leave it alone.
ModeHarness* gCurrent = nullptr;

void hideDialogs() {
    // Their showing flags are static: a dialog left open would block the next harness's game.
    if (GameOverDialog::sIsShowing) GameOverDialog::hide();
    if (GameStartDialog::sIsShowing) GameStartDialog::hide();
    if (ChooseGameStyle::sIsShowing) ChooseGameStyle::hide();
    if (GameBallListDialog::sIsShowing) GameBallListDialog::hide();
}

}  // namespace

// ---- RecordingListener -------------------------------------------------------------------------------

void RecordingListener::onUpdateHeight(int delta) {
    // `delta` is a step, not a total: reports of 32, 32 and -10 leave `height` at 54. Here as in
    // the other reports, the listener's own record is complete before the call is passed on.
    calls.push_back({"onUpdateHeight", delta, false, ""});
    height += delta;
    if (forward) forward->onUpdateHeight(delta);
}

void RecordingListener::onGameOver() {
    calls.push_back({"onGameOver", 0, false, ""});
    if (forward) forward->onGameOver();
}

void RecordingListener::onResetGame() {
    calls.push_back({"onResetGame", 0, false, ""});
    // Just the running height starts again. The recorded calls stay, so count() and heights()
    // still cover the time before the reset.
    height = 0;
    if (forward) forward->onResetGame();
}

// A null text is recorded as an empty string but goes on to `forward` as null, just as it came.
void RecordingListener::onVisibleTip(bool visible, const char* text) {
    calls.push_back({"onVisibleTip", 0, visible, text ? text : ""});
    tipVisible = visible;
    tipText = text ? text : "";
    if (forward) forward->onVisibleTip(visible, text);
}

void RecordingListener::onVisibleDesc(bool visible) {
    calls.push_back({"onVisibleDesc", 0, visible, ""});
    descVisible = visible;
    if (forward) forward->onVisibleDesc(visible);
}

// Each comparison adds 1 or 0, so a name that was not reported gives 0.
int RecordingListener::count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c.name == name;
    return n;
}

// Searches from the newest call backwards and gives null if there is none. The pointer leads into
// `calls`, so use it before more reports arrive or startMode replaces the listener.
const ListenerCall* RecordingListener::last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// The single steps in the order they came, not running totals.
std::vector<int> RecordingListener::heights() const {
    std::vector<int> out;
    for (const auto& c : calls)
        if (c.name == "onUpdateHeight") out.push_back(c.value);
    return out;
}

// ---- ModeHarness -------------------------------------------------------------------------------------

ModeHarness::ModeHarness(Options options) : mOptions(options), mClock(options.clockStart) {
    namespace fs = std::filesystem;
    // Taking over comes first: from here on an older harness that is destroyed removes its own
    // directory and leaves the clock, host bridge and director alone.
    gCurrent = this;
    engine::setCurrentClock(&mClock);
    engine::setCurrentLanguage(engine::Language::English);
    mHost.answers["isCnUser"] = options.chineseUser;
    setHostBridge(&mHost);

    mStoreDir = (fs::temp_directory_path() /
                 ("os_harness_" + std::to_string(::getpid()) + "_" + std::to_string(gHarnessCount++)))
                    .string();
    // A process id can come round again, so leftovers from an earlier run are cleared away; old
    // settings would otherwise leak into this harness.
    fs::remove_all(mStoreDir);
    fs::create_directories(mStoreDir);
    engine::UserDefault::getInstance().open(mStoreDir + "/settings.db");

    if (options.renderer == RendererKind::Offscreen)
        mRenderer = engine::createSdlOffscreenRenderer(options.frameWidth, options.frameHeight);
    // Also the fallback when the offscreen renderer could not be made, so a harness asked for
    // pixels may end up without them.
    if (!mRenderer) mRenderer = engine::createNullRenderer();
    // The resource root and search paths are set and the frames loaded before the director is
    // given its renderer and sizes.
    loadContent();
    resetDirector();
}

// Takes down the shared state in order: dialogs while their scene still exists, then the harness's
// references, then the director. The renderer, clock and host bridge are members that die after
// this body, so the globals must let go of them here.
ModeHarness::~ModeHarness() {
    std::error_code ignored;
    if (gCurrent != this) {
        std::filesystem::remove_all(mStoreDir, ignored);
        return;
    }
    gCurrent = nullptr;
    hideDialogs();
    mMinimalPlayfield = nullptr;
    mMinimalRoot = nullptr;
    mMinimalScene = nullptr;
    mGameLayer = nullptr;
    auto& director = engine::Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
    setHostBridge(nullptr);
    engine::setCurrentClock(nullptr);
    // The store is closed before its directory is deleted from under it.
    engine::UserDefault::getInstance().close();
    std::filesystem::remove_all(mStoreDir, ignored);
}

void ModeHarness::loadContent() {
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(OS_TEST_RESOURCES);
    // Emptied first, so that the manifest's paths are not added on top of those from an earlier
    // harness. They must be in place before the frames and shapes are loaded by name.
    files.setSearchPaths({});
    engine::addManifestSearchPaths();
    engine::loadManifestFramesAndShapes();
}

// Brings the process-wide director back to a known start with this harness's renderer and sizes.
// Both ways of hosting begin here, so starting one drops the scene of the other.
void ModeHarness::resetDirector() {
    hideDialogs();
    auto& director = engine::Director::getInstance();
    director.reset();
    director.setRenderer(mRenderer.get());
    director.setFrameSize(static_cast<float>(mOptions.frameWidth), static_cast<float>(mOptions.frameHeight));
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    director.setAnimationInterval(kFrame);
    director.startAnimation();
    // The reset has ended the scene these belonged to. Clearing them also lets container() and the
    // label getters tell which hosting is in use.
    mGameLayer = nullptr;
    mMinimalPlayfield = nullptr;
    mMinimalRoot = nullptr;
    mMinimalScene = nullptr;
}

// Starts the game through its own AppDelegate, then looks for the GameLayer among the running
// scene's direct children. It gives false if the launch fails, no scene runs or no such layer is
// found.
bool ModeHarness::launchScene() {
    resetDirector();
    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) return false;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child.get())) mGameLayer = layer;
    return mGameLayer != nullptr;
}

// Starts a mode in the real scene or in a bare one and gives its playfield, or null on failure.
// `factory` matters in the bare one only; the scene makes its own playfield.
Container* ModeHarness::startMode(int modeIndex, Factory factory) {
    const ModeRecord* record = findModeRecord(modeIndex);
    const bool catalogueMakesIt = record && record->create;
    // A new listener drops the calls, height and texts recorded in an earlier mode.
    mListener = RecordingListener();
    // startGame takes no mode, so the index has to be stored before it is called.
    MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, modeIndex);

    // Auto picks the scene for a mode the catalogue can create, and the bare hosting for the rest,
    // such as an index without a record.
    const bool useScene =
        mOptions.hosting == Hosting::Scene || (mOptions.hosting == Hosting::Auto && catalogueMakesIt);
    if (!useScene) return hostMinimal(modeIndex, factory);

    // A scene that is already up is used again, so several modes can be started one after another
    // in one launch.
    if (!mGameLayer && !launchScene()) return nullptr;
    if (GameStartDialog::sIsShowing) GameStartDialog::hide();
    // Held so that a freed old playfield cannot hand its address to the new one.
    engine::Ptr<Container> before = mGameLayer->getContainer();
    mGameLayer->startGame();
    Container* playfield = mGameLayer->getContainer();
    // The same playfield as before means that startGame did not put in a new one, which counts as
    // a failure.
    if (!playfield || playfield == before) return nullptr;
    // The reports of onStartGame went to the scene directly; its labels show their outcome.
    mListener.forward = mGameLayer;
    // Takes the scene's place as the playfield's listener. `forward` is already set, so the scene
    // still gets each report.
    playfield->setGameContainerListener(&mListener);
    return playfield;
}

// Hosts a playfield without the game's scene, over a plain white field. With no GameLayer around,
// the listener is the one place where its reports are kept.
Container* ModeHarness::hostMinimal(int modeIndex, const Factory& factory) {
    resetDirector();
    const ModeRecord* record = findModeRecord(modeIndex);
    // A factory given by the caller wins over the catalogue's; with neither there is nothing to
    // host.
    Factory make = factory;
    if (!make && record && record->create) make = record->create;
    if (!make) return nullptr;
    mMinimalScene = engine::Scene::create();
    mMinimalRoot = engine::Layer::create();
    auto field = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kFieldWidth, 1136);
    if (!mMinimalScene || !mMinimalRoot || !field) return nullptr;
    const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    // For a visible width of 640 this is (640 - 635) / 2 = 2.5 from the left. The width is read
    // after resetDirector, which sets the resolution it comes from.
    field->setPosition((visibleWidth - kFieldWidth) / 2, 0);
    mMinimalRoot->addChild(field, 0);
    mMinimalScene->addChild(mMinimalRoot);
    engine::Director::getInstance().runWithScene(mMinimalScene);

    // An index outside the catalogue still gets a record: the probe playfields of the base's tests.
    static const ModeRecord kNoMode{-1,      nullptr,          {"", ""},           {"", ""},          nullptr,
                                    nullptr, ModeAccess::Free, {nullptr, nullptr}, {nullptr, nullptr}};
    mMinimalPlayfield = make(record ? *record : kNoMode);
    if (!mMinimalPlayfield) return nullptr;
    mMinimalPlayfield->setPosition((visibleWidth - mMinimalPlayfield->getContentSize().width) / 2, 0);
    mMinimalRoot->addChild(mMinimalPlayfield, 201);
    // Set before onStartGame, so the reports made while starting are recorded too, unlike in the
    // real scene.
    mMinimalPlayfield->setGameContainerListener(&mListener);
    mMinimalPlayfield->onStartGame();
    return mMinimalPlayfield;
}

// Plays again as after a game over. In the scene the GameLayer does the restart; in the bare
// hosting the root is first moved back to the origin, undoing any shift left by the last game.
void ModeHarness::retry() {
    if (GameOverDialog::sIsShowing) GameOverDialog::hide();
    if (mGameLayer) {
        mGameLayer->onRestart();
        return;
    }
    if (mMinimalRoot) mMinimalRoot->setPosition(0, 0);
    if (mMinimalPlayfield) mMinimalPlayfield->onRestartGame();
}

void ModeHarness::step(int frames) {
    auto& director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the director does, so code that reads the time during a frame
        // sees that frame's time, and both advance by the same amount.
        mClock.advanceSeconds(kFrame);
        director.step(kFrame);
    }
}

void ModeHarness::runSeconds(float seconds) {
    // Rounded to the nearest whole frame: a time worth 89.6 frames runs 90, one worth 90.4 also
    // runs 90.
    step(static_cast<int>(seconds / kFrame + 0.5f));
}

// This and the other touch calls only queue the event with the director. Follow them with step()
// to let frames run, as drag() does.
void ModeHarness::touchBegin(engine::Vec2 p, int finger) {
    engine::Director::getInstance().queueTouches(engine::TouchPhase::Began, {{finger, p}});
}
void ModeHarness::touchMove(engine::Vec2 p, int finger) {
    engine::Director::getInstance().queueTouches(engine::TouchPhase::Moved, {{finger, p}});
}
void ModeHarness::touchEnd(engine::Vec2 p, int finger) {
    engine::Director::getInstance().queueTouches(engine::TouchPhase::Ended, {{finger, p}});
}
void ModeHarness::touchCancel(engine::Vec2 p, int finger) {
    engine::Director::getInstance().queueTouches(engine::TouchPhase::Cancelled, {{finger, p}});
}

// Sends moves only, so the caller begins and ends the touch. The start point is not sent: from 0
// to 100 in 4 frames gives 25, 50, 75 and 100, with one frame run after each.
void ModeHarness::drag(engine::Vec2 from, engine::Vec2 to, int frames, int finger) {
    // Keeps the division below from being by zero; a count under one becomes a single jump to the
    // end.
    if (frames < 1) frames = 1;
    for (int i = 1; i <= frames; ++i) {
        touchMove(from + (to - from) * (float(i) / float(frames)), finger);
        step();
    }
}

void ModeHarness::tilt(double x, double y, double z) {
    engine::Acceleration a;
    a.x = x;
    a.y = y;
    a.z = z;
    // In seconds of the harness's clock, not real time: 1500000 microseconds become 1.5.
    a.timestamp = double(mClock.nowMicros()) / 1e6;
    engine::Director::getInstance().queueAcceleration(a);
}

void ModeHarness::enterBackground() {
    // A passing AppDelegate, not the one launchScene used, so nothing kept in the delegate object
    // itself carries over between these calls.
    AppDelegate().applicationDidEnterBackground();
}

void ModeHarness::enterForeground() {
    AppDelegate().applicationWillEnterForeground();
}

// The real scene's playfield if there is one, otherwise the bare one, which is null until a mode
// has been hosted.
Container* ModeHarness::container() const {
    if (mGameLayer) return mGameLayer->getContainer();
    return mMinimalPlayfield.get();
}

engine::Node* ModeHarness::sceneLayer() const {
    Container* c = container();
    return c ? c->getParent() : nullptr;
}

// Whole units of 32 with the rest cut off: a height of 100 gives 3.
int ModeHarness::score() const {
    if (mGameLayer) return mGameLayer->getHeight() / 32;
    return mListener.height / 32;
}

// The scene's label is asked first, because the listener joins after onStartGame there and would
// lack a tip shown during the start. tipVisible and descVisible do the same.
std::string ModeHarness::tipText() const {
    if (mGameLayer && mGameLayer->getTipLabel()) return mGameLayer->getTipLabel()->getString();
    return mListener.tipText;
}

bool ModeHarness::tipVisible() const {
    if (mGameLayer && mGameLayer->getTipLabel()) return mGameLayer->getTipLabel()->isVisible();
    return mListener.tipVisible;
}

bool ModeHarness::descVisible() const {
    if (mGameLayer && mGameLayer->getDescLabel()) return mGameLayer->getDescLabel()->isVisible();
    return mListener.descVisible;
}

int ModeHarness::storedInt(const std::string& key) const {
    return MyCCUserDefault::getIntForStringKey(key);
}
void ModeHarness::storeInt(const std::string& key, int value) {
    MyCCUserDefault::saveIntForStringKey(key, value);
}

bool ModeHarness::saveScreenshot(const std::string& pngPath) {
    return mRenderer && mRenderer->saveScreenshot(pngPath);
}

}  // namespace harness
