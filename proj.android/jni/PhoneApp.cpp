// SPDX-License-Identifier: MIT
#include "PhoneApp.h"

#include <SDL.h>

#include <memory>

#include "base/HostBridge.h"
#include "engine/app_loop.h"
#include "engine/audio.h"
#include "engine/content_manifest.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/user_default.h"
#include "shell/AppDelegate.h"

namespace {

constexpr const char* kTitle = "Orbit Sprint";
// SDL's preferences folder: internal storage on a phone, ~/.local/share/orbit-sprint on a desktop.
constexpr const char* kPrefOrg = "";
constexpr const char* kPrefApp = "orbit-sprint";

class PhoneProgram : public engine::AppLoop::Program {
  public:
    explicit PhoneProgram(AppDelegate& app) : mApp(app) {}
    void enterBackground() override { mApp.applicationDidEnterBackground(); }
    void enterForeground() override { mApp.applicationWillEnterForeground(); }

  private:
    AppDelegate& mApp;
};

// SDL and everything made on it, torn down in reverse on every way out.
struct Platform {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    bool sdl = false;

    ~Platform() {
        auto& director = engine::Director::getInstance();
        director.reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        director.setRenderer(nullptr);
        renderer.reset();
        engine::Audio::getInstance().close();
        engine::UserDefault::getInstance().close();
        engine::setMessageBoxHandler(nullptr);
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_Quit();
    }
};

int fail(const std::string& message) {
    engine::logError(message);
    return 1;
}

}  // namespace

void showHostMessageBox(const std::string& text, const std::string& title) {
    if (HostBridge* host = getHostBridge())
        host->callStaticVoid("GameActivity", "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                             {text, title});
}

int runPhoneApp(const PhoneAppConfig& config) {
    // The back key comes to the game as SDL_SCANCODE_AC_BACK instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The accelerometer is read through the sensor API, not as a joystick.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger arrives once, as a finger
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

    Platform platform;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start SDL: ") + SDL_GetError());
    platform.sdl = true;

    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(config.resourceRoot);
    if (!config.dataDir.empty()) {
        files.setWritablePath(config.dataDir);
    } else if (!files.usePrefPath(kPrefOrg, kPrefApp)) {
        return fail("the game has nowhere to keep its settings");
    }
    engine::UserDefault::getInstance().open(files.getWritablePath() + "/settings.db");
    engine::prefetchManifestTextures();  // the content check and the sheets' pictures, beside the window's
                                         // start

    engine::Audio::getInstance().open(true);  // silent when there is no sound device
    const bool sized = config.width > 0 && config.height > 0;
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (sized ? 0u : Uint32(SDL_WINDOW_FULLSCREEN));
    platform.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       sized ? config.width : 640, sized ? config.height : 1136, flags);
    if (!platform.window) return fail(std::string("cannot open the game's window: ") + SDL_GetError());
    platform.renderer = engine::createSdlWindowRenderer(platform.window);
    if (!platform.renderer) return fail("cannot draw into the game's window");
    engine::setMessageBoxHandler(showHostMessageBox);

    AppDelegate app;
    PhoneProgram program(app);
    engine::AppLoop loop(program, platform.window, platform.renderer.get());
    engine::Director::getInstance().setRenderer(platform.renderer.get());
    if (!engine::verifyContentFiles()) return 1;  // one line has named the damaged file
    if (!app.applicationDidFinishLaunching()) return fail("the game could not start");
    loop.openAccelerometer();

    std::function<void()> beforeFrame;
    if (config.beforeFrame) beforeFrame = [&] { config.beforeFrame(loop); };
    const bool ok = loop.run(beforeFrame);
    loop.closeAccelerometer();
    engine::Audio::getInstance().stopBackgroundMusic();
    engine::Audio::getInstance().stopAllEffects();
    return ok && !AppDelegate::endedOnError() ? 0 : 1;
}
