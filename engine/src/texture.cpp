// SPDX-License-Identifier: MIT
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {

PixelFormat gDefaultFormat = PixelFormat::RGBA8888;
uint64_t gNextTextureId = 1;

// Nearest 4-bit level, widened back to 8 bits (0x0..0xF -> 0x00..0xFF).
void quantise4444(std::vector<uint8_t>& px) {
    for (auto& c : px) c = uint8_t(((unsigned(c) * 15 + 127) / 255) * 17);
}

}  // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat f) {
    gDefaultFormat = f;
}
PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return gDefaultFormat;
}

Texture2D::~Texture2D() {
    detail::notifyTextureDestroyed(this);
}

Ptr<Texture2D> Texture2D::createFromPixels(std::vector<uint8_t> rgba, int width, int height,
                                           PixelFormat format) {
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logError("texture: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) +
                 "x" + std::to_string(height) + " RGBA picture");
        return nullptr;
    }
    Ptr<Texture2D> t(new Texture2D());
    t->mPixels = std::move(rgba);
    t->mWidth = width;
    t->mHeight = height;
    t->mFormat = format;
    t->mId = gNextTextureId++;
    if (format == PixelFormat::RGBA4444) quantise4444(t->mPixels);
    return t;
}

Ptr<Texture2D> Texture2D::createFromFile(const std::string& fullPath, PixelFormat format) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logError(fullPath + ": cannot load the image: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        logError(fullPath + ": cannot convert the image: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> px(size_t(s->w) * size_t(s->h) * 4);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + size_t(y) * size_t(s->w) * 4,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    return createFromPixels(std::move(px), w, h, format);
}

// --- cache ------------------------------------------------------------------------------------------------

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (full.empty()) {
        logError(name + ": image not found");
        return nullptr;
    }
    // Keyed by the full path, so "a.png" and "ui/pics/a.png" naming one file share one texture.
    auto it = mTextures.find(full);
    if (it != mTextures.end()) return it->second.get();
    Ptr<Texture2D> t = Texture2D::createFromFile(full, Texture2D::getDefaultAlphaPixelFormat());
    if (!t) return nullptr;
    mTextures[full] = t;
    return t.get();
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = mTextures.find(name);
    if (it != mTextures.end()) return it->second.get();
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (full.empty()) return nullptr;
    it = mTextures.find(full);
    return it == mTextures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    mTextures.clear();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (mTextures.erase(name)) return;
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (!full.empty()) mTextures.erase(full);
}

}  // namespace engine
