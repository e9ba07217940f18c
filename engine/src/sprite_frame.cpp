// SPDX-License-Identifier: MIT
#include "engine/sprite_frame.h"

#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/plist.h"

namespace engine {

// Reads a plist that names rectangles on one picture and keeps them as frames in a map by name,
// all sharing the sheet's texture. Loading a list goes in stages: find the list, settle the
// picture's path, parse each entry, load the texture, check bounds, and then fill the map. A
// failure before that last stage leaves the map as it was. Lookups return a plain pointer while
// the map keeps its own hold on the frame, so clearing the map may end a frame nobody else holds.
Ptr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
    if (!texture) return nullptr;
    Ptr<SpriteFrame> f(new SpriteFrame());
    f->mTexture = texture;
    f->mRect = rectInPixels;
    return f;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

namespace {

// Keeps the trailing slash so a file name can be appended directly: "ui/hero.plist" gives "ui/", a
// bare "hero.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "v1.2/hero" comes back whole,
    // "ui/hero.plist" becomes "ui/hero".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    if (full.empty()) {
        logError(plist + ": sprite frame list not found");
        return false;
    }
    auto root = loadPlistFile(plist);  // logs its own line when unreadable or malformed
    if (!root) return false;
    const PlistValue& frames = (*root)["frames"];
    if (!frames.isDict()) {
        logError(plist + ": no 'frames' dictionary");
        return false;
    }
    std::string texName = (*root)["metadata"]["textureFileName"].asString();
    // With no name in the metadata, a list found as "ui/hero.plist" looks for "hero.png".
    if (texName.empty()) texName = withoutExtension(full.substr(directoryOf(full).size())) + ".png";
    // The sheet sits next to its list (named as the list was); else it is looked up on its own.
    std::string texPath = directoryOf(plist) + texName;
    if (!FileUtils::getInstance().isFileExist(texPath)) texPath = directoryOf(full) + texName;
    // This last candidate is not tested; if it is missing too, addImage returns null below and the
    // load ends there.
    if (!FileUtils::getInstance().isFileExist(texPath)) texPath = texName;
    // Check every frame before adding any, so a damaged list adds nothing.
    struct Pending {
        std::string name;
        Rect rect;
    };
    std::vector<Pending> pending;
    for (const auto& [name, entry] : frames.asDict()) {
        auto rect = parseRectText(entry["frame"].asString());
        if (!rect) {
            logError(plist + ": frame '" + name + "' has no valid 'frame' rectangle");
            return false;
        }
        if (entry["rotated"].asBool(false)) {
            logError(plist + ": frame '" + name + "' is rotated, which this engine does not read");
            return false;
        }
        pending.push_back({name, *rect});
    }
    Texture2D* texture = TextureCache::getInstance().addImage(texPath);
    if (!texture) {
        logError(plist + ": cannot load its texture '" + texName + "'");
        return false;
    }
    // Bounds have to wait for the texture's size. An edge may touch the border: x 96 with width 32
    // fits a texture 128 wide. On failure the texture stays in TextureCache, though no frame is
    // added.
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    for (const Pending& p : pending) {
        const Rect& r = p.rect;
        if (r.origin.x < 0 || r.origin.y < 0 || r.size.width < 0 || r.size.height < 0 || r.getMaxX() > tw ||
            r.getMaxY() > th) {
            logError(plist + ": frame '" + p.name + "' lies outside its " + std::to_string(int(tw)) + "x" +
                     std::to_string(int(th)) + " texture");
            return false;
        }
    }
    for (const Pending& p : pending) {
        Ptr<SpriteFrame> f = SpriteFrame::create(texture, p.rect);
        f->setName(p.name);
        // A name already present is replaced, so with two lists sharing a name the later one wins.
        mFrames[p.name] = f;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    mFrames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    mFrames.clear();
}

}  // namespace engine
