// SPDX-License-Identifier: MIT
// The phone's program (SDL_main's runPhoneApp) in a real X window: each test pushes the SDL events a
// phone's SDL delivers (fingers, the accelerometer, the back key, the app's background and foreground, a
// lost graphics context) with SDL_PushEvent from the frame hook, and reads what the game made of them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "PhoneApp.h"
#include "base/MyCCUserDefault.h"
#include "dialogs/GameStartDialog.h"
#include "engine/app_loop.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/touch.h"
#include "engine/user_default.h"
#include "playfield/Container.h"
#include "playfield/GamePhysicsCCSprite.h"
#include "shell/GameLayer.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;

// The frame hook's script: called before every frame with the frame's number; false ends the run.
using Script = std::function<bool(engine::AppLoop&, int frame)>;
constexpr int kMaxFrames = 60 * 20;

class PhoneWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs of the suite (dev, asan) may overlap: each keeps its own folder.
        mData = fs::path(::testing::TempDir()) /
                ("phone-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mData);
        fs::create_directories(mData);
        // A player who has seen the first launch's style guide: the start menu alone shows.
        auto& store = engine::UserDefault::getInstance();
        store.open((mData / "settings.db").string());
        MyCCUserDefault::saveIntForStringKey(KEY_HAS_SHOWED_GUIDE_THEME, 1);
        store.flush();
        store.close();
    }

    // Runs the phone's program to its end; returns its exit status (-1: the script ran out of frames).
    int run(const Script& script) {
        PhoneAppConfig config;
        config.resourceRoot = OS_TEST_RESOURCES;
        config.dataDir = mData.string();
        config.width = 320;  // half the design: one point is half a pixel
        config.height = 568;
        int frame = 0;
        bool ranOut = false;
        config.beforeFrame = [&](engine::AppLoop& loop) {
            if (frame == kMaxFrames) ranOut = true;
            if (ranOut || !script(loop, frame++)) push(SDL_QUIT);
        };
        int status = runPhoneApp(config);
        // A program started again at once after another, on a loaded machine, is at times refused by the
        // X server before its first frame; that is the test bed, not the phone's program, so start again.
        for (int again = 0; again < 3 && frame == 0 && status != 0; ++again) {
            SDL_Delay(250);
            status = runPhoneApp(config);
        }
        return ranOut ? -1 : status;
    }
    void TearDown() override { fs::remove_all(mData); }

    static void push(Uint32 type) {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    }
    static void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        SDL_PushEvent(&ev);
    }
    static void pushKey(SDL_Scancode code, bool down = true, Uint8 repeat = 0) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat;
        ev.key.keysym.scancode = code;
        ev.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&ev);
    }
    // What a portrait phone's accelerometer reads when tilted by `degrees` to the right (negative: left).
    static void pushTilt(double degrees) {
        SDL_Event ev{};
        ev.type = SDL_SENSORUPDATE;
        const double a = degrees * M_PI / 180;
        ev.sensor.data[0] = float(-SDL_STANDARD_GRAVITY * std::sin(a));
        ev.sensor.data[1] = float(SDL_STANDARD_GRAVITY * std::cos(a));
        SDL_PushEvent(&ev);
    }

    static GameLayer* gameLayer() {
        engine::Scene* scene = Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<GameLayer*>(child.get())) return layer;
        return nullptr;
    }

    fs::path mData;
};

// Records every touch the dispatcher hands out, before any dialog can claim it.
struct TouchRecorder : engine::TargetedTouchDelegate {
    struct Seen {
        char phase;
        int id;
        engine::Vec2 at;
    };
    std::vector<Seen> seen;
    bool touchBegan(engine::Touch* t) override {
        seen.push_back({'b', t->getId(), t->getLocation()});
        return true;
    }
    void touchMoved(engine::Touch* t) override { seen.push_back({'m', t->getId(), t->getLocation()}); }
    void touchEnded(engine::Touch* t) override { seen.push_back({'e', t->getId(), t->getLocation()}); }
    void touchCancelled(engine::Touch* t) override { seen.push_back({'c', t->getId(), t->getLocation()}); }
};

TEST_F(PhoneWindow, FingersReachTheTouchDispatcherInDesignPointsWithTheirOwnIds) {
    TouchRecorder recorder;
    const int status = run([&](engine::AppLoop&, int frame) {
        auto& touches = Director::getInstance().getTouchDispatcher();
        switch (frame) {
            case 5:
                touches.addTargetedDelegate(&recorder, -100000, true);
                pushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
                pushFinger(SDL_FINGERDOWN, 9, 0.25f, 0.75f);
                break;
            case 6:
                pushFinger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
                pushFinger(SDL_FINGERUP, 9, 0.25f, 0.75f);
                break;
            case 7:
                pushFinger(SDL_FINGERUP, 7, 0.75f, 0.5f);
                break;
            case 8:
                touches.removeDelegate(&recorder);
                return false;
        }
        return true;
    });
    EXPECT_EQ(status, 0);
    // The window shows the whole 640 x 1136 design (same aspect), y up from the bottom.
    const std::vector<std::tuple<char, int, float, float>> want = {
        {'b', 1, 320, 852}, {'b', 2, 160, 284}, {'m', 1, 480, 568}, {'e', 2, 160, 284}, {'e', 1, 480, 568}};
    ASSERT_EQ(recorder.seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.seen[i].phase, std::get<0>(want[i]));
        EXPECT_EQ(recorder.seen[i].id, std::get<1>(want[i]));
        EXPECT_NEAR(recorder.seen[i].at.x, std::get<2>(want[i]), 1.0f);
        EXPECT_NEAR(recorder.seen[i].at.y, std::get<3>(want[i]), 1.0f);
    }
}

// GRAVITY steers by tilt: once its countdown has run, a reading sets the ball's sideways velocity to
// x (in g) x 1024 points a second, that is x x 8 metres a second.
TEST_F(PhoneWindow, TiltingThePhoneSteersTheGravityBall) {
    struct Case {
        double degrees;
        float vx;  // m/s, sin(degrees) x 8
    };
    const std::vector<Case> cases = {{30, 4.0f}, {-30, -4.0f}};
    std::vector<float> seen;
    size_t next = 0;
    bool pushed = false;
    const int status = run([&](engine::AppLoop&, int frame) {
        GameLayer* layer = gameLayer();
        if (frame == 2) {
            if (!layer) return false;
            MyCCUserDefault::saveIntForStringKey(KEY_CURRENT_LEVEL, 1);
            GameStartDialog::hide();
            layer->startGame();
            return true;
        }
        if (frame < 3 || !layer || !layer->getContainer() || !layer->getContainer()->getBall()) return true;
        b2Body* ball = layer->getContainer()->getBall()->getBody();
        if (!ball) return true;
        // Until play begins a reading changes nothing; then each case's reading is seen a frame later.
        if (pushed && std::fabs(ball->GetLinearVelocity().x - cases[next].vx) < 0.05f) {
            seen.push_back(ball->GetLinearVelocity().x);
            EXPECT_NEAR(ball->GetLinearVelocity().y, 0.0f, 1e-4f);
            if (++next == cases.size()) return false;
        }
        pushTilt(cases[next].degrees);
        pushed = true;
        return true;
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(seen.size(), cases.size()) << "the ball never took the tilt's velocity";
}

// Back on the start menu ends the game and SDL_main returns, so SDL's activity closes. A repeat, a key
// release or a back key while in the background do nothing. The phone may keep the process: the next
// activity's SDL_main launches a fresh game.
TEST_F(PhoneWindow, BackKeyEndsTheGameOnlyWhenPressedInTheForeground) {
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        int endedAt = -1;
        const int status = run([&](engine::AppLoop& loop, int frame) {
            endedAt = frame;
            switch (frame) {
                case 2:
                    EXPECT_NE(gameLayer(), nullptr);
                    break;
                case 5:
                    pushKey(SDL_SCANCODE_AC_BACK, true, 1);
                    pushKey(SDL_SCANCODE_AC_BACK, false);
                    break;
                case 8:
                    push(SDL_APP_WILLENTERBACKGROUND);
                    break;
                case 9:
                    EXPECT_TRUE(loop.inBackground());
                    pushKey(SDL_SCANCODE_AC_BACK);
                    break;
                case 12:
                    push(SDL_APP_DIDENTERFOREGROUND);
                    break;
                case 15:
                    pushKey(SDL_SCANCODE_AC_BACK);
                    break;
                case 25:
                    return false;  // still running: the key did not end it
            }
            return true;
        });
        EXPECT_EQ(status, 0);
        // The frame after the key ends the loop; the background frames wait for an event each.
        EXPECT_GE(endedAt, 15);
        EXPECT_LT(endedAt, 25);
        EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    }
}

TEST_F(PhoneWindow, BackgroundPausesTheGameAndMusicAndSavesTheStore) {
    const fs::path store = mData / "settings.db";
    auto storedProbe = [&] {
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'probe'", -1, &st, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    };
    TouchRecorder recorder;
    bool musicBefore = false;
    const int status = run([&](engine::AppLoop& loop, int frame) {
        auto& director = Director::getInstance();
        auto& audio = engine::Audio::getInstance();
        switch (frame) {
            case 5:
                musicBefore = audio.isBackgroundMusicPlaying();
                director.getTouchDispatcher().addTargetedDelegate(&recorder, -100000, true);
                engine::UserDefault::getInstance().setStringForKey("probe", "staged");
                EXPECT_EQ(storedProbe(), "");  // staged, not yet written
                pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
                push(SDL_APP_WILLENTERBACKGROUND);
                push(SDL_APP_DIDENTERBACKGROUND);
                break;
            case 6:
                EXPECT_TRUE(loop.inBackground());
                EXPECT_FALSE(director.isAnimating());
                EXPECT_FALSE(audio.isBackgroundMusicPlaying());
                EXPECT_EQ(storedProbe(), "staged");
                pushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);  // a phone sends none; one that comes is dropped
                push(SDL_APP_WILLENTERFOREGROUND);
                push(SDL_APP_DIDENTERFOREGROUND);
                break;
            case 7:
                EXPECT_FALSE(loop.inBackground());
                EXPECT_TRUE(director.isAnimating());
                EXPECT_EQ(audio.isBackgroundMusicPlaying(), musicBefore);
                director.getTouchDispatcher().removeDelegate(&recorder);
                return false;
        }
        return true;
    });
    EXPECT_EQ(status, 0);
    // The finger held when the app left was let go; none reached the game while it was away.
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].phase, 'b');
    EXPECT_EQ(recorder.seen[1].phase, 'c');
}

// A lost context (a phone's GL context, or only its render targets) drops every texture the renderer
// holds; each is uploaded again from the engine's pixels, and the next frame looks as before.
TEST_F(PhoneWindow, ALostGraphicsContextRestoresEveryTexture) {
    for (Uint32 lost : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
        SCOPED_TRACE(lost == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        size_t held = 0;
        std::vector<uint8_t> before, after;
        int w = 0, h = 0;
        const int status = run([&](engine::AppLoop& loop, int frame) {
            engine::Renderer* r = Director::getInstance().getRenderer();
            switch (frame) {
                case 1:
                    r->setKeepFrames(true);
                    break;
                case 30:
                    held = r->texturesHeld();
                    EXPECT_TRUE(r->readPixels(before, w, h));
                    push(lost);
                    loop.pollEvents();
                    EXPECT_EQ(r->texturesHeld(), 0u);
                    break;
                case 31:
                    EXPECT_FALSE(loop.failed());
                    EXPECT_EQ(r->texturesHeld(), held);  // every one drawn again, uploaded afresh
                    EXPECT_TRUE(r->readPixels(after, w, h));
                    return false;
            }
            return true;
        });
        EXPECT_EQ(status, 0);
        EXPECT_GT(held, 0u);
        ASSERT_EQ(before.size(), after.size());
        size_t differ = 0;
        for (size_t i = 0; i < before.size(); i += 4)
            if (std::abs(int(before[i]) - int(after[i])) > 8) ++differ;
        // The start menu's ball spins; everything else is still.
        EXPECT_LT(differ, before.size() / 4 / 50);
    }
}

}  // namespace
