// SPDX-License-Identifier: MIT
#include "DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "BestScoresBoard.h"
#include "DesktopHost.h"
#include "Shell.h"
#include "base/HostBridge.h"
#include "cli/DesktopSettings.h"
#include "cli/GamepadPlay.h"
#include "cli/HostLog.h"
#include "cli/InputMapping.h"
#include "cli/InputScript.h"
#include "cli/KeyTilt.h"
#include "cli/Locale.h"
#include "dialogs/GameOverDialog.h"
#include "engine/app_loop.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/content_manifest.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/joystick.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/user_default.h"

#include "host/HostCallbacks.h"
#include "host/HostSettings.h"

#ifndef OS_DATA_FROM_BIN
#define OS_DATA_FROM_BIN "../share/orbit-sprint"
#endif

namespace fs = std::filesystem;
using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

namespace desktop {

namespace {

constexpr double kFrameSeconds = engine::AppLoop::kFrameSeconds;
constexpr const char* kWindowTitle = "Orbit Sprint";

// Key-held fingers are pool sources below zero; touchscreen fingers are offset far above them.
constexpr int64_t kSpaceSource = -1, kRightButtonSource = -2, kLeftQuarterSource = -3,
                  kRightQuarterSource = -4, kOtherTrackSource = -5, kPadSource = -6;

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "orbit-sprint: %s\n", message.c_str());
    return status;
}

fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : ".", ec);
    return exe.parent_path();
}

// The installed content (found from the program's folder by the path fixed when it was configured, so a
// packaged /usr/games with /usr/share/games works unpatched), else the build tree's generated content
// beside bin/. No absolute build-machine path is compiled in.
std::string defaultResources(const char* argv0) {
    std::error_code ec;
    const fs::path dir = executableDir(argv0);
    for (const fs::path& candidate : {dir / OS_DATA_FROM_BIN / "Resources", dir / ".." / "Resources"})
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    return (dir / OS_DATA_FROM_BIN / "Resources").lexically_normal().string();
}

std::string environment(const char* var) {
    const char* v = std::getenv(var);
    return v ? v : "";
}

// LC_ALL overrides as everywhere; then the desktop's list (LANG, then the LANGUAGE fallbacks), then the rest.
engine::Language languageFromEnvironment() {
    LocaleSources sources;
    sources.lcAll = environment("LC_ALL");
    sources.lcMessages = environment("LC_MESSAGES");
    sources.lang = environment("LANG");
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = list; l->language; ++l) sources.preferred.emplace_back(l->language);
        SDL_free(list);
    }
    return prefersChinese(sources) ? engine::Language::Chinese : engine::Language::English;
}

// --dump-store reads the file as it is and changes nothing: a damaged store is reported, never set aside
// as the game would. Returns the exit status.
int dumpStore(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return 0;  // never written: nothing to show
    sqlite3* db = nullptr;
    auto failed = [&](const std::string& why) {
        sqlite3_close(db);
        return fail(1, "--dump-store: cannot read the settings store " + printable(path) + ": " + why);
    };
    if (fs::is_directory(path, ec)) return failed("it is a folder");
    // A pipe would block the read for ever, a device read as an empty store.
    if (!fs::is_regular_file(path, ec)) return failed("it is not a plain file");
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return failed(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_stmt* st = nullptr;
    // The table check reads the file's header, so a damaged or unreadable file fails here.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1,
                           &st, nullptr) != SQLITE_OK)
        return failed(sqlite3_errmsg(db));
    const int rc = sqlite3_step(st);
    const bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return failed(sqlite3_errmsg(db));
    std::vector<std::pair<std::string, std::string>> records;
    if (hasTable) {
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &st, nullptr) != SQLITE_OK)
            return failed(sqlite3_errmsg(db));
        int step;
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        while ((step = sqlite3_step(st)) == SQLITE_ROW) records.emplace_back(text(0), text(1));
        sqlite3_finalize(st);
        if (step != SQLITE_DONE) return failed(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    // Printed only once the whole store was read: half a dump would pass for a whole one.
    for (const auto& [k, v] : records) std::printf("%s\t%s\n", k.c_str(), v.c_str());
    if (std::fflush(stdout) != 0) return fail(1, "--dump-store: cannot write the records");
    return 0;
}

// The PNG writer does not report failed writes: a whole file starts with the signature and ends with the
// closing chunk, which a full disk cuts off.
bool isWholePng(const std::string& path) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < static_cast<std::streamoff>(sizeof kSignature + sizeof kEnd)) return false;
    char head[sizeof kSignature], tail[sizeof kEnd];
    in.seekg(0);
    in.read(head, sizeof head);
    in.seekg(size - static_cast<std::streamoff>(sizeof tail));
    in.read(tail, sizeof tail);
    return in && std::memcmp(head, kSignature, sizeof head) == 0 && std::memcmp(tail, kEnd, sizeof tail) == 0;
}

// Copies a finished file through a link, to a device or into a pipe (/dev/stdout), every write checked.
bool copyToDevice(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::FILE* out = std::fopen(to.c_str(), "we");
    if (!in || !out) {
        if (out) std::fclose(out);
        return false;
    }
    char buf[65536];
    bool ok = true;
    while (ok && (in.read(buf, sizeof buf) || in.gcount() > 0))
        ok = std::fwrite(buf, 1, static_cast<size_t>(in.gcount()), out) == static_cast<size_t>(in.gcount());
    ok = std::fflush(out) == 0 && ok && !in.bad();
    return std::fclose(out) == 0 && ok;
}

// Written beside the file and renamed into place once it is whole, so a full disk or an
// unwritable folder never leaves an empty or cut-off PNG under the asked name. A link (a rename would
// replace the link itself), a device or a pipe gets the finished file copied through it.
bool writePng(engine::Renderer& renderer, const std::string& file) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    const bool device = fs::exists(status) && !fs::is_regular_file(status);
    std::string part = file + ".part";
    if (device) {
        // A name of our own in the shared temporary folder, made so no one else's link can stand there.
        part = (fs::temp_directory_path(ec) / "orbit-sprint-XXXXXX.png").string();
        const int fd = mkstemps(part.data(), 4);
        if (fd < 0) {
            engine::logError(file + ": cannot save a screenshot: no temporary file: " + std::strerror(errno));
            return false;
        }
        close(fd);
    }
    bool ok = renderer.saveScreenshot(part);
    if (ok && !isWholePng(part)) {
        engine::logError(file + ": cannot save a screenshot: the file was cut short (is the disk full?)");
        ok = false;
    }
    if (ok && (device ? !copyToDevice(part, file) : std::rename(part.c_str(), file.c_str()) != 0)) {
        engine::logError(file + ": cannot save a screenshot: " + std::strerror(errno));
        ok = false;
    }
    if (!ok || device) fs::remove(part, ec);
    return ok;
}

constexpr size_t kMaxScriptBytes = 64u << 20;

// False when the file cannot be read or is longer than `limit` (a device such as /dev/zero never ends).
bool readWholeFile(const std::string& path, size_t limit, std::string* out, bool* tooLong) {
    *tooLong = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->clear();
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        out->append(buf, static_cast<size_t>(in.gcount()));
        if (out->size() > limit) {
            *tooLong = true;
            return false;
        }
    }
    return !in.bad();
}

// Why a PNG cannot be written at `file` ("" when it can, or when no file is asked for).
std::string unwritablePng(const std::string& file) {
    if (file.empty()) return "";
    std::error_code ec;
    if (fs::is_directory(file, ec)) return printable(file) + " is a folder";
    fs::path folder = fs::path(file).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return "folder " + printable(folder.string()) + " does not exist";
    return "";
}

class Runner : public engine::AppLoop::Program {
  public:
    Runner(const Options& o, InputScript script)
        : mOpt(o), mScript(std::move(script)), mHost(makeHostConfig(o), &mLog, [this] { return mFrame; }) {}

    ~Runner() override { teardown(); }

    // Returns false with `*error` set when a file named on the command line is unusable.
    bool openHostLog(std::string* error) { return mOpt.hostLog.empty() || mLog.open(mOpt.hostLog, error); }

    int run() {
        // The sheets' pictures are read on other threads while SDL, the window and its GL context start.
        if (!mOpt.testScene) engine::prefetchManifestTextures();
        if (!startPlatform()) return 1;
        auto& director = Director::getInstance();
        mApp = std::make_unique<engine::AppLoop>(*this, mWindow, mRenderer.get());
        if (mOpt.headless) mApp->setPixelSize(mWidth, mHeight);
        director.setRenderer(mRenderer.get());
        // A window reads back only the frames a script shoots, or every frame for the one shot at exit.
        // Headless, a frame's pixels are filled only when something reads them (or every Nth when asked).
        if (mOpt.headless) {
            mRenderer->setKeepFrames(false);
        } else if (!mOpt.screenshot.empty()) {
            mRenderer->setKeepFrames(true);
        }

        if (mOpt.testScene) {
            mShell = createTestSceneShell(mHost);
        } else {
            mShell = createGameShell();
            wireGameHost();
        }
        if (!mShell->launch()) return 1;  // the launch has said why, in one line
        if (!mOpt.headless) mApp->openAccelerometer();

        loop();
        if (mApp->failed()) {
            fail(1, "the game stopped because its graphics could not be restored (see the message above)");
            mFailed = true;
        }
        if (mShell->endedOnError()) mFailed = true;  // "the start menu cannot be shown" was its line

        if (!mOpt.screenshot.empty()) screenshot(mOpt.screenshot);
        reportMissedScreenshots();
        std::string logError;
        if (!mLog.close(&logError)) {
            fail(1, logError);
            mFailed = true;
        }
        return mFailed ? 1 : 0;
    }

  private:
    static DesktopHostConfig makeHostConfig(const Options& o) {
        DesktopHostConfig c;
        c.headless = o.headless;
        c.cnUser = o.cnUser.value_or(false);
        c.offline = o.offline;
        // One set of hosts for the game's share links and the pages the desktop opens.
        HostSettings& game = hostSettings();
        c.storeHost = game.storeHost;
        c.cnStoreHost = game.cnStoreHost;
        c.packageId = game.packageId;
        c.applyEnvironment();
        game.storeHost = c.storeHost;
        game.cnStoreHost = c.cnStoreHost;
        return c;
    }

    void wireGameHost() {
        mHost.setShareSuccessHandler([] { HostCallbacks::onShareSuccess(); });
        mHost.setLeaderboardHandler([this] { showBoard(); });
        setHostBridge(&mHost);
        mBridgeSet = true;
    }

    // The generator's icon, as the desktop entry shows it; a missing file leaves the system's default.
    void setWindowIcon() {
        const std::string path =
            engine::FileUtils::getInstance().getResourceRoot() + "/icon/orbit-sprint.png";
        if (SDL_Surface* icon = IMG_Load(path.c_str())) {
            SDL_SetWindowIcon(mWindow, icon);
            SDL_FreeSurface(icon);
        }
    }

    bool startPlatform() {
        mWidth = mOpt.width;
        mHeight = mOpt.height;
        if (mOpt.headless) {
            engine::setCurrentClock(&mClock);
            engine::Audio::getInstance().open(false);
            engine::setMessageBoxHandler([](const std::string& text, const std::string& title) {
                engine::logInfo("message box: " + (title.empty() ? std::string() : title + ": ") + text);
            });
            mRenderer = engine::createSdlOffscreenRenderer(mWidth, mHeight);
            if (!mRenderer) {
                fail(1, "cannot create the offscreen renderer");
                return false;
            }
            return true;
        }

        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool askedDriver = asked && *asked;
        if (!askedDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            fail(1, "no display to open a window on: use --headless to run without one");
            return false;
        }
        // The window's class matches the desktop entry's StartupWMClass, so docks group it with its icon.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", "orbit-sprint", 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "orbit-sprint", 0);
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on an unfocused window counts
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");        // touches arrive once, as touches
        // Set before the sound thread starts, so the renderer's own setting of it later changes nothing that
        // thread may be reading.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            fail(1, std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        mSdlStarted = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && !askedDriver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
            // A window no one can see would run until killed.
            fail(1, std::string("no display to open a window on (video driver ") + driver +
                        "): use --headless to run without one");
            return false;
        }
        // The sound system opens on its own thread while the window and its GL context are made.
        engine::Audio::getInstance().openInBackground();  // silent when there is no sound card
        fitToScreen();
        mSettings = loadDesktopSettings(engine::FileUtils::getInstance().getWritablePath());
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        mWindowed = {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), mWidth, mHeight};
        SDL_Rect at = mWindowed, screen;
        // Fullscreen from the start: the borderless window is made over the screen at once.
        mOwnFullscreen = (mOpt.fullscreen || mSettings.fullscreen) && SDL_GetDisplayBounds(0, &screen) == 0;
        if (mOwnFullscreen) {
            at = screen;
            flags |= SDL_WINDOW_BORDERLESS;
        }
        mWindow = SDL_CreateWindow(kWindowTitle, at.x, at.y, at.w, at.h, flags);
        if (!mWindow) {
            fail(1, std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(mWindow, 160, 284);
        setWindowIcon();
        mRenderer = engine::createSdlWindowRenderer(mWindow);
        if (!mRenderer) {
            fail(1, "cannot create a renderer for the window");
            return false;
        }
        SDL_Window* w = mWindow;
        engine::setMessageBoxHandler([w](const std::string& text, const std::string& title) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.empty() ? kWindowTitle : title.c_str(),
                                     text.c_str(), w);
        });
        return true;
    }

    // Without --size, a window taller than the screen keeps its aspect and shrinks to fit.
    void fitToScreen() {
        if (mOpt.sizeGiven) return;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return;
        if (mWidth <= usable.w && mHeight <= usable.h) return;
        double s = std::min(usable.h * 0.95 / mHeight, usable.w * 0.95 / mWidth);
        mWidth = std::max(160, static_cast<int>(mWidth * s));
        mHeight = std::max(284, static_cast<int>(mHeight * s));
    }

    // Fullscreen while running is a borderless window as large as the screen: SDL's own switch asks the
    // window manager and, with none, takes the window for the screen's size while it keeps its own, so
    // the picture was cropped and clicks landed elsewhere. A window the X server resizes stays in step.
    void toggleFullscreen() {
        const bool full = !mOwnFullscreen;
        if (full) {
            if (!enterOwnFullscreen()) return;
        } else {
            leaveOwnFullscreen();
        }
        mSettings.fullscreen = full;
        std::string error;
        if (!saveDesktopSettings(engine::FileUtils::getInstance().getWritablePath(), mSettings, &error))
            engine::logWarning(error + " (fullscreen is not remembered)");
    }

    bool enterOwnFullscreen() {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(mWindow)), &bounds) != 0) {
            engine::logWarning(std::string("cannot switch fullscreen: ") + SDL_GetError());
            return false;
        }
        SDL_GetWindowPosition(mWindow, &mWindowed.x, &mWindowed.y);
        SDL_GetWindowSize(mWindow, &mWindowed.w, &mWindowed.h);
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
        SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
        mOwnFullscreen = true;
        return true;
    }

    void leaveOwnFullscreen() {
        SDL_SetWindowBordered(mWindow, SDL_TRUE);
        SDL_SetWindowSize(mWindow, mWindowed.w, mWindowed.h);
        SDL_SetWindowPosition(mWindow, mWindowed.x, mWindowed.y);
        mOwnFullscreen = false;
    }

    uint64_t frameLimit() const {
        if (mOpt.frames) return *mOpt.frames;
        if (mOpt.headless && !mScript.hasQuit()) return kDefaultHeadlessFrames;
        return UINT64_MAX;
    }

    // The shared loop's frame, with what only the desktop adds: the input script, screenshots, the frame
    // count, fixed frames headless and the desktop's own tilt from keys and sticks.
    void loop() {
        auto& director = Director::getInstance();
        const uint64_t limit = frameLimit();
        for (mFrame = 0; mFrame < limit; ++mFrame) {
            if (!mOpt.headless) mApp->pollEvents();
            if (mApp->quitRequested()) break;
            bool quitAfter = false;
            std::vector<std::string> shots;
            applyScript(&shots, &quitAfter);
            if (!mOpt.headless && mApp->inBackground() && mSteppedInBackground && shots.empty() &&
                !quitAfter && !director.isEndRequested()) {
                sleepInBackground();
                mApp->restartFrameClock();
                continue;
            }
            mSteppedInBackground = mApp->inBackground();
            if (!shots.empty() || (mOpt.headless && mOpt.drawEvery && mFrame % mOpt.drawEvery == 0))
                mRenderer->keepNextFrame();

            double dt = kFrameSeconds;
            if (!mOpt.headless) {
                dt = mApp->measureFrame();
                updateTiltInput(dt);
                mTilt.step(dt);
            }
            // A frame the accelerometer reported in keeps its readings as they are.
            if (!mApp->tiltReadSinceStep()) queueTilt();
            mApp->step(dt);
            if (mOpt.headless) advanceClock();
            if (mCloseBoard) hideBoard();

            // The sound system opened beside the first frame; what it met is reported now.
            if (mFrame == 0) engine::Audio::getInstance().settle();
            for (const auto& f : shots) screenshot(f);
            if (quitAfter || director.isEndRequested()) {
                ++mFrame;
                break;
            }
            if (!mOpt.headless) mApp->pace();
        }
    }

    // Fixed frames: frame n ends at exactly n/60 s after the start, without rounding drift.
    void advanceClock() {
        auto at = [](uint64_t n) { return static_cast<int64_t>(n * 1'000'000 / 60); };
        mClock.advanceMicros(at(mFrame + 1) - at(mFrame));
    }

    // Hidden or unfocused, a phone stops drawing: so do we, waking for events. A script or a frame count
    // still counts frames, one a frame's time; otherwise nothing wakes us but the desktop.
    void sleepInBackground() {
        const bool timed = mOpt.frames || mNextEvent < mScript.events.size();
        mApp->waitForEvent(timed ? static_cast<int>(kFrameSeconds * 1000) : 500);
    }

    void screenshot(const std::string& file) {
        if (!mRenderer || !writePng(*mRenderer, file)) {
            engine::logError("screenshot " + file + " was not written");
            mFailed = true;
        }
    }

    // Screenshots the script asks for after the run ended were never taken: that is a failure, not a pass.
    void reportMissedScreenshots() {
        for (size_t i = mNextEvent; i < mScript.events.size(); ++i) {
            const ScriptEvent& e = mScript.events[i];
            if (e.type != ScriptEventType::Screenshot) continue;
            fail(1, printable(mOpt.inputFile) + ":" + std::to_string(e.line) + ": screenshot " +
                        printable(e.file) + " at frame " + std::to_string(e.frame) +
                        " was not taken: the run ended after frame " +
                        std::to_string(mFrame > 0 ? mFrame - 1 : 0));
            mFailed = true;
        }
    }

    // ---- the local leaderboard --------------------------------------------------------------------------
    void showBoard() {
        Director& director = Director::getInstance();
        engine::Scene* scene = director.getRunningScene();
        if (mBoard || !scene) return;
        mBoard = BestScoresBoard::create([this] { mCloseBoard = true; });
        if (mBoard) scene->addChild(mBoard, 100000);
    }

    void hideBoard() {
        mCloseBoard = false;
        if (mBoard) mBoard->removeFromParent(true);
        mBoard = nullptr;
    }

    // The back key closes the board first, as it would a dialog.
    void backKey() override {
        if (mBoard) {
            hideBoard();
        } else {
            Director::getInstance().queueBackKey();
        }
    }

    // ---- input script ---------------------------------------------------------------------------------
    void applyScript(std::vector<std::string>* shots, bool* quitAfter) {
        const auto& ev = mScript.events;
        for (; mNextEvent < ev.size() && ev[mNextEvent].frame <= mFrame; ++mNextEvent) {
            const ScriptEvent& e = ev[mNextEvent];
            switch (e.type) {
                case ScriptEventType::Down:
                    touch(TouchPhase::Began, e.finger, scriptPoint(e));
                    break;
                case ScriptEventType::Move:
                    touch(TouchPhase::Moved, e.finger, scriptPoint(e));
                    break;
                case ScriptEventType::Up:
                    touch(TouchPhase::Ended, e.finger, scriptPoint(e));
                    break;
                case ScriptEventType::Cancel:
                    touch(TouchPhase::Cancelled, e.finger, scriptPoint(e));
                    break;
                case ScriptEventType::Tilt:
                    mTilt.setReading({e.x, e.y, e.z});
                    mLevelX.reset();
                    break;
                case ScriptEventType::Back:
                    backKey();
                    break;
                case ScriptEventType::Background:
                    mApp->enterBackground();
                    break;
                case ScriptEventType::Foreground:
                    mApp->enterForeground();
                    break;
                case ScriptEventType::Host:
                    hostCallback(e);
                    break;
                case ScriptEventType::Screenshot:
                    shots->push_back(e.file);
                    break;
                case ScriptEventType::Quit:
                    *quitAfter = true;
                    break;
            }
        }
    }

    // Script points are relative to the lower-left corner of what the player sees.
    static Vec2 scriptPoint(const ScriptEvent& e) {
        Vec2 o = Director::getInstance().getVisibleOrigin();
        return {o.x + e.x, o.y + e.y};
    }

    void hostCallback(const ScriptEvent& e) {
        switch (e.host) {
            case HostEvent::ShareSuccess:
                HostCallbacks::onShareSuccess();
                break;
            case HostEvent::WxReward:
                HostCallbacks::onRewardWX(e.code);
                break;
            case HostEvent::ClickInterstitial:
                HostCallbacks::onClickMyAppInterstitial();
                break;
            case HostEvent::ClickGameList:
                HostCallbacks::onClickMyGameList();
                break;
            case HostEvent::ClickRateDialog:
                HostCallbacks::onClickRateDialog();
                break;
        }
    }

    // ---- touches and life cycle (the shared loop keeps the fingers)
    // ----------------------------------------
    void touch(TouchPhase phase, int id, Vec2 designPoint) { mApp->touch(phase, id, designPoint); }

    void fingersCancelled() override {
        mPad.forget();
        mMouseDown = false;
    }

    void enterBackground() override { mShell->enterBackground(); }
    void enterForeground() override { mShell->enterForeground(); }

    static Vec2 pixelToDesign(float x, float y) { return engine::AppLoop::pixelToDesign(x, y); }

    Vec2 quarterPoint(bool right) const {
        auto& d = Director::getInstance();
        Vec2 o = d.getVisibleOrigin();
        engine::Size s = d.getVisibleSize();
        return {o.x + s.width * (right ? 0.75f : 0.25f), o.y + s.height / 2};
    }

    // The mouse's point in the other track (DUALLINE): the D key's finger stands there.
    Vec2 otherTrackPoint(Vec2 at) const {
        auto& d = Director::getInstance();
        return {otherTrackX(at.x, d.getVisibleOrigin().x + d.getVisibleSize().width / 2), at.y};
    }

    Vec2 pointerDesign() const {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return windowToDesign(x, y);
    }

    void holdFinger(int64_t source, Vec2 at) { mApp->holdFinger(source, at); }
    void moveFinger(int64_t source, Vec2 at) { mApp->moveFinger(source, at); }
    void releaseFinger(int64_t source, Vec2 at, TouchPhase phase = TouchPhase::Ended) {
        mApp->releaseFinger(source, at, phase);
    }

    // ---- what the shared loop leaves to the desktop -----------------------------------------------------
    void otherEvent(const SDL_Event& ev) override {
        switch (ev.type) {
            case SDL_WINDOWEVENT:
                windowEvent(ev.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                mouseButton(ev.button);
                break;
            case SDL_MOUSEMOTION:
                mouseMotion(ev.motion);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(ev.key);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                openController(ev.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                closeController(ev.cdevice.which);
                break;
            case SDL_CONTROLLERAXISMOTION:
                controllerAxis(ev.caxis);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                controllerButton(ev.cbutton);
                break;
            default:
                break;
        }
    }

    void windowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                mMinimized = true;
                mApp->enterBackground();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                mApp->enterBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
                mMinimized = false;
                mApp->enterForeground();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!mMinimized) mApp->enterForeground();
                break;
            default:
                break;
        }
    }

    // Mouse positions are in window coordinates; the game's frame is in pixels of the drawable.
    Vec2 windowToDesign(int x, int y) const {
        const PixelPoint p = windowToPixel(static_cast<float>(x), static_cast<float>(y), mApp->windowWidth(),
                                           mApp->windowHeight(), mApp->pixelWidth(), mApp->pixelHeight());
        return pixelToDesign(p.x, p.y);
    }

    void mouseButton(const SDL_MouseButtonEvent& b) {
        if (b.which == SDL_TOUCH_MOUSEID || mApp->inBackground()) return;
        Vec2 at = windowToDesign(b.x, b.y);
        bool down = b.type == SDL_MOUSEBUTTONDOWN;
        if (b.button == SDL_BUTTON_LEFT) {
            if (down && !mMouseDown) {
                mMouseDown = true;
                touch(TouchPhase::Began, 0, at);
            } else if (!down && mMouseDown) {
                mMouseDown = false;
                touch(TouchPhase::Ended, 0, at);
            }
        } else if (b.button == SDL_BUTTON_RIGHT) {
            down ? holdFinger(kRightButtonSource, at) : releaseFinger(kRightButtonSource, at);
        }
    }

    void mouseMotion(const SDL_MouseMotionEvent& m) {
        if (m.which == SDL_TOUCH_MOUSEID) return;
        Vec2 at = windowToDesign(m.x, m.y);
        if (mMouseDown) touch(TouchPhase::Moved, 0, at);
        moveFinger(kSpaceSource, at);
        moveFinger(kRightButtonSource, at);
        moveFinger(kOtherTrackSource, otherTrackPoint(at));
    }

    void key(const SDL_KeyboardEvent& k) {
        bool down = k.type == SDL_KEYDOWN;
        switch (k.keysym.scancode) {
            case SDL_SCANCODE_LEFT:
                mKeyLeft = down;
                return;
            case SDL_SCANCODE_RIGHT:
                mKeyRight = down;
                return;
            case SDL_SCANCODE_UP:
                mKeyUp = down;
                return;
            case SDL_SCANCODE_DOWN:
                mKeyDown = down;
                return;
            default:
                break;
        }
        if (k.repeat) return;
        const bool altEnter =
            (k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
            (k.keysym.mod & KMOD_ALT);
        if (down && (k.keysym.scancode == SDL_SCANCODE_F11 || altEnter)) {
            toggleFullscreen();
            return;
        }
        if (mApp->inBackground() && down) return;
        // The phone's back and menu keys are the shared loop's; these are the desktop's stand-ins.
        switch (k.keysym.scancode) {
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_BACKSPACE:
                if (down) backKey();
                break;
            case SDL_SCANCODE_F1:
                if (down) Director::getInstance().queueMenuKey();
                break;
            case SDL_SCANCODE_SPACE:
                down ? holdFinger(kSpaceSource, pointerDesign())
                     : releaseFinger(kSpaceSource, pointerDesign());
                break;
            case SDL_SCANCODE_A:
                down ? holdFinger(kLeftQuarterSource, quarterPoint(false))
                     : releaseFinger(kLeftQuarterSource, quarterPoint(false));
                break;
            case SDL_SCANCODE_D:
                down ? holdFinger(kOtherTrackSource, otherTrackPoint(pointerDesign()))
                     : releaseFinger(kOtherTrackSource, otherTrackPoint(pointerDesign()));
                break;
            case SDL_SCANCODE_L:
                down ? holdFinger(kRightQuarterSource, quarterPoint(true))
                     : releaseFinger(kRightQuarterSource, quarterPoint(true));
                break;
            default:
                break;
        }
    }

    // ---- gamepad ------------------------------------------------------------------------------------------
    void openController(int index) {
        if (!SDL_IsGameController(index)) return;
        if (SDL_GameController* c = SDL_GameControllerOpen(index))
            mControllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    }

    void closeController(SDL_JoystickID id) {
        auto it = mControllers.find(id);
        if (it == mControllers.end()) return;
        SDL_GameControllerClose(it->second);
        mControllers.erase(it);
        mStickX = mStickY = 0;
        padActions(mPad.stick(0, 0));
        releaseFinger(kPadSource, {}, TouchPhase::Cancelled);
        mPad.forget();
    }

    void controllerAxis(const SDL_ControllerAxisEvent& a) {
        double v = stickDirection(a.value);
        if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) mStickX = v;
        if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) mStickY = -v;  // stick down reads positive
        if (a.axis == SDL_CONTROLLER_AXIS_LEFTX || a.axis == SDL_CONTROLLER_AXIS_LEFTY)
            padActions(mPad.stick(mStickX, mStickY));
    }

    // What the game shows that a pad's finger aims at: the on-screen stick of a joystick mode, if one shows.
    PadScene padScene() const {
        auto& d = Director::getInstance();
        PadScene scene;
        const Vec2 o = d.getVisibleOrigin();
        const engine::Size size = d.getVisibleSize();
        scene.screenCentre = {o.x + size.width / 2, o.y + size.height / 2};
        scene.gameOverShowing = GameOverDialog::sIsShowing && GameOverDialog::sInstance;
        if (const engine::Joystick* stick = shownJoystick(d.getRunningScene())) {
            const Vec2 c = stick->convertToWorldSpace({0, 0});
            scene.stickCentre = PadPoint{c.x, c.y};
            scene.stickRadius = stick->getJoystickRadius();
        }
        return scene;
    }

    static const engine::Joystick* shownJoystick(const engine::Node* node) {
        if (!node || !node->isVisible()) return nullptr;
        if (auto* stick = dynamic_cast<const engine::Joystick*>(node))
            if (stick->getJoystickRadius() > 0) return stick;
        for (const auto& child : node->getChildren())
            if (const engine::Joystick* found = shownJoystick(child.get())) return found;
        return nullptr;
    }

    void padActions(const std::vector<PadAction>& actions) {
        for (const PadAction& a : actions) {
            const Vec2 at{a.at.x, a.at.y};
            switch (a.kind) {
                case PadAction::Kind::Down:
                    holdFinger(kPadSource, at);
                    break;
                case PadAction::Kind::Move:
                    moveFinger(kPadSource, at);
                    break;
                case PadAction::Kind::Up:
                    releaseFinger(kPadSource, at);
                    break;
                case PadAction::Kind::Retry:
                    // What the dialog's own retry button does.
                    if (GameOverDialog::sIsShowing && GameOverDialog::sInstance)
                        GameOverDialog::sInstance->start();
                    break;
            }
        }
    }

    void controllerButton(const SDL_ControllerButtonEvent& b) {
        bool down = b.type == SDL_CONTROLLERBUTTONDOWN;
        switch (b.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                mKeyLeft = down;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                mKeyRight = down;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                mKeyUp = down;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                mKeyDown = down;
                break;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_BACK:
                if (down && !mApp->inBackground()) backKey();
                break;
            case SDL_CONTROLLER_BUTTON_A:
            case SDL_CONTROLLER_BUTTON_START:
                if (mApp->inBackground() || (mBoard && down)) {
                    if (mBoard && down) hideBoard();  // as a tap on the board would
                    break;
                }
                padActions(mPad.button(b.button == SDL_CONTROLLER_BUTTON_A ? PadButton::A : PadButton::Start,
                                       down, padScene()));
                break;
            default:
                break;
        }
    }

    // ---- tilt ---------------------------------------------------------------------------------------------
    // Keys lean gradually (a player steers gently by holding briefly); the stick stays analogue.
    void updateTiltInput(double dt) {
        double dx = mKeyTiltX.step((mKeyRight ? 1 : 0) - (mKeyLeft ? 1 : 0), dt) + mStickX;
        double dy = mKeyTiltY.step((mKeyUp ? 1 : 0) - (mKeyDown ? 1 : 0), dt) + mStickY;
        mTilt.setInput(dx, dy);
    }

    void queueTilt() {
        const Tilt& t = mTilt.value();
        engine::Acceleration a;
        a.x = mLevelX.report(t.x, mKeyLeft || mKeyRight || mStickX != 0);
        a.y = t.y;
        a.z = t.z;
        a.timestamp = engine::currentClock().nowMicros() / 1e6;
        Director::getInstance().queueAcceleration(a);
    }

    void teardown() {
        auto& director = Director::getInstance();
        director.reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        director.setRenderer(nullptr);
        if (mApp) mApp->closeAccelerometer();
        mApp.reset();
        mRenderer.reset();
        engine::Audio::getInstance().close();
        engine::setMessageBoxHandler(nullptr);
        if (mBridgeSet) setHostBridge(nullptr);
        if (mOpt.headless) engine::setCurrentClock(nullptr);
        for (auto& [id, c] : mControllers) SDL_GameControllerClose(c);
        mControllers.clear();
        if (mWindow) SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        if (mSdlStarted) SDL_Quit();
        mSdlStarted = false;
        mLog.close();
    }

    Options mOpt;
    InputScript mScript;
    HostLog mLog;
    DesktopHost mHost;
    uint64_t mFrame = 0;
    size_t mNextEvent = 0;
    // Moves a little at every read, as a phone's clock does within a frame (see VirtualClock).
    engine::VirtualClock mClock{1'700'000'000'000'000, 7};
    std::unique_ptr<engine::Renderer> mRenderer;
    std::unique_ptr<engine::AppLoop> mApp;
    std::unique_ptr<Shell> mShell;
    SDL_Window* mWindow = nullptr;
    bool mSdlStarted = false, mBridgeSet = false;
    int mWidth = 640, mHeight = 1136;  // the window asked for, or the headless frame, in pixels
    DesktopSettings mSettings;
    GamepadPlay mPad;
    engine::Ptr<BestScoresBoard> mBoard;
    bool mCloseBoard = false, mSteppedInBackground = false;
    bool mFailed = false, mMinimized = false;

    bool mMouseDown = false;
    bool mKeyLeft = false, mKeyRight = false, mKeyUp = false, mKeyDown = false;
    double mStickX = 0, mStickY = 0;
    TiltFilter mTilt;
    KeyTilt mKeyTiltX, mKeyTiltY;
    LevelReading mLevelX;
    bool mOwnFullscreen = false;     // the borderless window over the whole screen
    SDL_Rect mWindowed{0, 0, 0, 0};  // where the window was before it
    std::map<SDL_JoystickID, SDL_GameController*> mControllers;
};

}  // namespace

int runProgram(const Options& options, const char* argv0) {
    Options opt = options;
    std::error_code ec;

    bool resourcesMissing = false;
    if (opt.resources.empty()) {
        opt.resources = defaultResources(argv0);
        resourcesMissing = !fs::is_directory(opt.resources, ec);
    } else if (!fs::is_directory(opt.resources, ec)) {
        return fail(2, "--resources: " + printable(opt.resources) + " is not a folder");
    }
    engine::FileUtils::getInstance().setResourceRoot(opt.resources);

    if (opt.dumpStore) {
        // Reading a store that was never written leaves no folder or file behind.
        if (!opt.dataDir.empty() && !fs::exists(opt.dataDir, ec)) return 0;
        if (!opt.dataDir.empty() && !fs::is_directory(opt.dataDir, ec))
            return fail(2, "--data-dir: " + printable(opt.dataDir) + " is not a folder");
        if (!opt.dataDir.empty()) engine::FileUtils::getInstance().setWritablePath(opt.dataDir);
        return dumpStore(engine::FileUtils::getInstance().getWritablePath() + "/settings.db");
    }

    InputScript script;
    if (!opt.inputFile.empty()) {
        std::string text;
        if (fs::is_directory(opt.inputFile, ec))
            return fail(2, "--input: " + printable(opt.inputFile) + " is a folder, not a script");
        bool tooLong = false;
        if (!readWholeFile(opt.inputFile, kMaxScriptBytes, &text, &tooLong))
            return fail(2, tooLong ? "--input: " + printable(opt.inputFile) + " is longer than 64 MiB"
                                   : "--input: cannot read " + printable(opt.inputFile));
        script = parseInputScript(text, opt.inputFile);
        if (!script.ok()) return fail(2, script.error);
    }

    // A screenshot that cannot be written is known now, not after the whole run.
    if (std::string why = unwritablePng(opt.screenshot); !why.empty()) return fail(2, "--screenshot: " + why);
    for (const auto& e : script.events) {
        if (e.type != ScriptEventType::Screenshot) continue;
        if (std::string why = unwritablePng(e.file); !why.empty())
            return fail(2, printable(opt.inputFile) + ":" + std::to_string(e.line) + ": " + why);
    }

    if (!opt.dataDir.empty()) {
        fs::create_directories(opt.dataDir, ec);
        if (!fs::is_directory(opt.dataDir, ec))
            return fail(
                2, "--data-dir: cannot create " + printable(opt.dataDir) + (ec ? ": " + ec.message() : ""));
        engine::FileUtils::getInstance().setWritablePath(opt.dataDir);
    }

    if (resourcesMissing)
        return fail(1, "content folder " + opt.resources + " is missing (build the content target)");

    switch (opt.lang) {
        case LanguageChoice::English:
            engine::setCurrentLanguage(engine::Language::English);
            break;
        case LanguageChoice::Chinese:
            engine::setCurrentLanguage(engine::Language::Chinese);
            break;
        case LanguageChoice::FromEnvironment:
            engine::setCurrentLanguage(languageFromEnvironment());
            break;
    }
    // The prompts follow the host's answer and the menus the language: on a Chinese desktop both are Chinese.
    if (!opt.cnUser) opt.cnUser = engine::getCurrentLanguage() == engine::Language::Chinese;

    // A mouse pointer hides nothing: a held ball stays in view (a real touchscreen shows it too).
    engine::setFingerHidesWhatItHolds(false);

    Runner runner(opt, std::move(script));
    std::string error;
    if (!runner.openHostLog(&error)) return fail(2, "--host-log: " + error);
    return runner.run();
}

}  // namespace desktop
