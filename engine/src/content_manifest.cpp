// SPDX-License-Identifier: MIT
#include "engine/content_manifest.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/shape_cache.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

namespace {
constexpr const char* kManifestFile = "content.manifest";

bool safeName(const std::string& name) {
    // A content name stays inside the root: no absolute paths, no way up.
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
}
}  // namespace

bool parseContentManifest(const std::string& text, ContentManifest* out, std::string* error) {
    ContentManifest manifest;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind, name, extra;
        if (!(words >> kind)) continue;
        const auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!(words >> name) || (words >> extra)) return fail("expected '" + kind + " NAME'");
        if (!safeName(name)) return fail("'" + name + "' leaves the content root");
        if (kind == "search")
            manifest.searchPaths.push_back(name);
        else if (kind == "sheet")
            manifest.sheets.push_back(name);
        else if (kind == "shapes")
            manifest.shapeFiles.push_back(name);
        else
            return fail("unknown entry '" + kind + "'");
    }
    *out = std::move(manifest);
    return true;
}

const ContentManifest& contentManifest() {
    static std::map<std::string, ContentManifest> byRoot;
    const std::string root = FileUtils::getInstance().getResourceRoot();
    auto it = byRoot.find(root);
    if (it != byRoot.end()) return it->second;
    ContentManifest manifest;
    const std::string path = root.empty() ? std::string(kManifestFile) : root + "/" + kManifestFile;
    std::string error;
    auto text = FileUtils::readFile(path, &error);
    if (!text) {
        logError(path + ": cannot be read; the content root holds no generated content");
    } else {
        if (!parseContentManifest(*text, &manifest, &error)) {
            logError(path + ": " + error);
            manifest = ContentManifest();
        }
    }
    return byRoot.emplace(root, std::move(manifest)).first->second;
}

bool addManifestSearchPaths() {
    const ContentManifest& manifest = contentManifest();
    if (manifest.searchPaths.empty()) return false;
    auto& files = FileUtils::getInstance();
    for (const std::string& path : manifest.searchPaths) {
        const auto& present = files.getSearchPaths();
        // A second launch in the same process (tests) must not stack the paths again.
        if (std::find(present.begin(), present.end(), path) == present.end()) files.addSearchPath(path);
    }
    return true;
}

namespace {
constexpr PixelFormat kSheetFormat = PixelFormat::RGBA4444;

std::vector<std::string> sheetPictures() {
    std::vector<std::string> files;
    for (const std::string& sheet : contentManifest().sheets) files.push_back(sheet + ".png");
    return files;
}
}  // namespace

void prefetchManifestTextures() {
    addManifestSearchPaths();
    TextureCache::getInstance().prefetchImages(sheetPictures(), kSheetFormat);
}

void preloadManifestTextures() {
    Texture2D::setDefaultAlphaPixelFormat(kSheetFormat);
    TextureCache::getInstance().addImages(sheetPictures());
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
}

void loadManifestFramesAndShapes() {
    const ContentManifest& manifest = contentManifest();
    for (const std::string& shapes : manifest.shapeFiles)
        ShapeCache::getInstance().addShapesWithFile(shapes + ".plist");
    for (const std::string& sheet : manifest.sheets)
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist");
}

}  // namespace engine
