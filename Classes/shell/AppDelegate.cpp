#include "shell/AppDelegate.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene_reader.h"
#include "engine/texture.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/MyAnalytics.h"
#include "shell/AudioManager.h"
#include "shell/GameLayer.h"
#include "shell/GameLayerLoader.h"
#include "shell/MyCCUserDefault.h"

namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 1136;
constexpr const char* kSearchPaths[] = {"ui/pics", "ui/ccb", "fonts", "elements", "physics"};
constexpr const char* kPreloadedTextures[] = {
    "elements_1.png", "elements_2.png", "elements_3.png",    "elements_4.png",
    "elements_5.png", "elements_6.png", "elements-dual.png", "elements_7.png",
    "elements_8.png", "elements_9.png", "character.png",
};
constexpr const char* kSceneFile = "ui/ccb/gamelayer.ccbi";
constexpr int kLaunchesPerRecommendation = 2;  // the counter value that brings the page

void addSearchPaths() {
    auto& files = engine::FileUtils::getInstance();
    for (const char* path : kSearchPaths) {
        const auto& present = files.getSearchPaths();
        // A second launch in the same process (tests) must not stack the paths again.
        if (std::find(present.begin(), present.end(), path) == present.end()) files.addSearchPath(path);
    }
}

void preloadTextures() {
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA4444);
    for (const char* texture : kPreloadedTextures) engine::TextureCache::getInstance().addImage(texture);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
}

void countLaunch() {
    const int launches = MyCCUserDefault::getIntForKey(kSettingLaunchCounter);
    if (launches >= kLaunchesPerRecommendation) {
        AppUtilsNS::showMyAppInterstitial();
        MyCCUserDefault::saveIntForKey(kSettingLaunchCounter, 0);
    } else {
        MyCCUserDefault::saveIntForKey(kSettingLaunchCounter, launches + 1);
    }
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::getInstance();
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
    director.setAnimationInterval(1.0 / 60);

    addSearchPaths();
    preloadTextures();

    engine::Ptr<engine::Node> root;
    {
        engine::NodeLoaderLibrary library;
        GameLayerLoader::registerIn(library);
        engine::SceneReader reader(library);
        root = reader.readNodeGraphFromFile(kSceneFile);
        if (!root) return false;  // the reader has logged the file and the cause
    }
    if (!dynamic_cast<GameLayer*>(root.get())) {
        engine::logError(std::string(kSceneFile) + ": the root is not a GameLayer");
        return false;
    }

    GameCenter::loginGameCenter();

    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (!scene) {
        engine::logError("the game scene could not be created");
        return false;
    }
    scene->addChild(root);
    director.runWithScene(scene);
    MyAnalytics::startApp();

    countLaunch();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::Audio::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    if (AudioManager::isBgMusicOn()) engine::Audio::getInstance().resumeBackgroundMusic();
}
