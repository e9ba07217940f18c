// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes, read as each kind of content file the game loads (a picture, a sprite-frame
// list, a particle file, the content manifest, a scene file through the game's own loaders, desktop.ini),
// give the thing or a refusal, never a crash or a leak. Every input goes to every reader, so a seed of one
// kind mutates into the others.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/DesktopSettings.h"
#include "dialogs/GameBallListDialogLoader.h"
#include "dialogs/GameOverDialogLoader.h"
#include "dialogs/GameStartDialogLoader.h"
#include "engine/content_manifest.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_reader.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/user_default.h"
#include "shell/GameLayerLoader.h"

namespace fs = std::filesystem;

namespace {

// A private folder where each input is written under the names the file readers open.
struct WorkDir {
    fs::path path;
    WorkDir() : path(fs::temp_directory_path() / ("os-content-fuzz-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& workDir() {
    static const WorkDir dir;
    return dir.path;
}

std::string writeInput(const std::string& name, const std::string& bytes) {
    const fs::path at = workDir() / name;
    std::ofstream(at, std::ios::binary | std::ios::trunc) << bytes;
    return at.string();
}

void setUpOnce() {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    auto& director = engine::Director::getInstance();
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
    // The game's content stands behind the input, so scenes find their pictures and fonts.
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(OS_FUZZ_RESOURCES);
    engine::addManifestSearchPaths();
    files.addSearchPath(workDir().string());
    files.setWritablePath(workDir().string());
    engine::UserDefault::getInstance().open((workDir() / "settings.db").string());
    engine::loadManifestFramesAndShapes();
}

const engine::NodeLoaderLibrary& gameLibrary() {
    static engine::NodeLoaderLibrary lib = [] {
        engine::NodeLoaderLibrary l;
        GameLayerLoader::registerIn(l);
        GameStartDialogLoader::registerIn(l);
        GameOverDialogLoader::registerIn(l);
        GameBallListDialogLoader::registerIn(l);
        return l;
    }();
    return lib;
}

void readPicture(const std::string& bytes) {
    const std::string path = writeInput("fuzz.png", bytes);
    for (auto format : {engine::PixelFormat::RGBA8888, engine::PixelFormat::RGBA4444}) {
        engine::Ptr<engine::Texture2D> t = engine::Texture2D::createFromFile(path, format);
        if (t && (t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0)) __builtin_trap();
    }
}

void readFrameListAndParticles(const std::string& bytes) {
    const std::string path = writeInput("fuzz.plist", bytes);
    auto& frames = engine::SpriteFrameCache::getInstance();
    (void)frames.addSpriteFramesWithFile(path);
    if (engine::Ptr<engine::ParticleSystem> p = engine::ParticleSystem::create(path)) {
        p->resetSystem();
        for (int i = 0; i < 4; ++i) p->update(0.25f);
    }
    // Now and then the game's own frames come back, so the frames inputs add stay few.
    static int runs = 0;
    if (++runs % 256 == 0) {
        frames.removeSpriteFrames();
        engine::loadManifestFramesAndShapes();
    }
}

void readManifest(const std::string& bytes) {
    engine::ContentManifest manifest;
    std::string error;
    if (engine::parseContentManifest(bytes, &manifest, &error)) {
        (void)engine::checkContentFiles(workDir().string(), manifest);
    } else if (error.rfind("line ", 0) != 0) {
        __builtin_trap();  // a refusal says where
    }
}

void readScene(const std::string& bytes) {
    engine::SceneReader reader(gameLibrary());
    engine::Ptr<engine::Node> node = reader.readNodeGraphFromString(bytes, "fuzz.ccbi");
    if ((node.get() == nullptr) == reader.lastError().empty()) __builtin_trap();
    if (node) {
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().step(1.0f / 60);
    }
    engine::Director::getInstance().reset();
}

void readDesktopSettings(const std::string& bytes) {
    const desktop::DesktopSettings s = desktop::parseDesktopSettings(bytes);
    if (desktop::parseDesktopSettings(desktop::formatDesktopSettings(s)).fullscreen != s.fullscreen)
        __builtin_trap();  // what it writes it reads back
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (setUpOnce(), true);
    (void)ready;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readPicture(bytes);
    readFrameListAndParticles(bytes);
    readManifest(bytes);
    readScene(bytes);
    readDesktopSettings(bytes);
    engine::TextureCache::getInstance().removeTextureForKey((workDir() / "fuzz.png").string());
    return 0;
}
