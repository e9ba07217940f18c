// SPDX-License-Identifier: MIT
#include "shell/AppDelegate.h"

#include <algorithm>

#include "base/AudioManager.h"
#include "base/MyCCUserDefault.h"
#include "engine/audio.h"
#include "engine/content_manifest.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/notification.h"
#include "engine/scene_reader.h"
#include "engine/texture.h"
#include "host/AppUtilsNS.h"
#include "host/GameCenter.h"
#include "host/MyAnalytics.h"
#include "shell/GameLayer.h"
#include "shell/GameLayerLoader.h"

namespace {

// Brings the game up and halts it while the app is in the background. Launch sets the resolution,
// loads the content and reads the scene file, whose root must be a GameLayer, then runs that root
// in a scene. A failed check returns false before the scene runs.
constexpr float kDesignWidth = 640, kDesignHeight = 1136;
constexpr const char* kSceneFile = "ui/ccb/gamelayer.ccbi";
constexpr int kLaunchesPerRecommendation = 2;  // the counter value that brings the page

// Starting from 0, two launches store 1 and 2; the third reads 2, shows the page and stores 0, so
// the page comes on every third launch.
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

    engine::addManifestSearchPaths();  // without a manifest (logged) the scene file below names what is
                                       // missing
    engine::preloadManifestTextures();

    engine::Ptr<engine::Node> root;
    {
        // The library and reader are needed only while the graph is built; root, declared outside,
        // keeps the result.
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
    // Must follow the read: GameLayer::init() clears this flag, and loading the scene tries the
    // start menu, which sets it on failure.
    if (GameLayer::endedOnError()) return false;  // no start menu: the scene has said so

    GameCenter::loginGameCenter();

    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (!scene) {
        engine::logError("the game scene could not be created");
        return false;
    }
    scene->addChild(root);
    director.runWithScene(scene);
    MyAnalytics::startApp();

    // Counted last, so a launch that failed above leaves the counter alone.
    countLaunch();
    return true;
}

bool AppDelegate::endedOnError() {
    return GameLayer::endedOnError();
}

void AppDelegate::applicationDidEnterBackground() {
    engine::NotificationCenter::getInstance().postNotification(kNotificationEnterBackground);
    engine::Director::getInstance().stopAnimation();
    engine::Audio::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    // Going to the background pauses the music whatever the setting, so the setting is checked
    // here before resuming.
    if (AudioManager::isBgMusicOn()) engine::Audio::getInstance().resumeBackgroundMusic();
}
