// SPDX-License-Identifier: MIT
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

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

const Texture2D::TileMask& Texture2D::getTileMask() const {
    if (mMask) return *mMask;
    auto m = std::make_unique<TileMask>();
    const int w = mWidth, h = mHeight;
    m->cols = (w + kMaskTile - 1) / kMaskTile;
    m->rows = (h + kMaskTile - 1) / kMaskTile;
    m->visible.assign(size_t(m->cols) * size_t(m->rows), 0);
    // Marks every block within a texel of each visible texel, one pass over the picture.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = mPixels.data() + size_t(y) * size_t(w) * 4;
        const int r0 = std::max(0, (y - 1) / kMaskTile), r1 = std::min(m->rows - 1, (y + 1) / kMaskTile);
        for (int x = 0; x < w; ++x) {
            if (!row[size_t(x) * 4 + 3]) continue;
            const int c0 = std::max(0, (x - 1) / kMaskTile), c1 = std::min(m->cols - 1, (x + 1) / kMaskTile);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) m->visible[size_t(r) * size_t(m->cols) + size_t(c)] = 1;
        }
    }
    mMask = std::move(m);
    return *mMask;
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
    if (format == PixelFormat::RGBA4444) quantise4444(rgba);
    return adopt(std::move(rgba), width, height, format);
}

namespace {

// A picture read into RGBA rows; no shared state, so several can be read at once.
struct Decoded {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    std::string error;
};

Decoded decodeFile(const std::string& fullPath, PixelFormat format) {
    Decoded d;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        d.error = fullPath + ": cannot load the image: " + IMG_GetError();
        return d;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        d.error = fullPath + ": cannot convert the image: " + SDL_GetError();
        return d;
    }
    d.px.resize(size_t(s->w) * size_t(s->h) * 4);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(d.px.data() + size_t(y) * size_t(s->w) * 4,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    d.w = s->w;
    d.h = s->h;
    SDL_FreeSurface(s);
    if (format == PixelFormat::RGBA4444) quantise4444(d.px);
    return d;
}

}  // namespace

Ptr<Texture2D> Texture2D::createFromFile(const std::string& fullPath, PixelFormat format) {
    Decoded d = decodeFile(fullPath, format);
    if (!d.error.empty()) {
        logError(d.error);
        return nullptr;
    }
    return adopt(std::move(d.px), d.w, d.h, format);
}

Ptr<Texture2D> Texture2D::adopt(std::vector<uint8_t> rgba, int width, int height, PixelFormat format) {
    Ptr<Texture2D> t(new Texture2D());
    t->mPixels = std::move(rgba);
    t->mWidth = width;
    t->mHeight = height;
    t->mFormat = format;
    t->mId = gNextTextureId++;
    return t;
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

void TextureCache::addImages(const std::vector<std::string>& names) {
    struct Job {
        std::string name, full;
        Decoded decoded;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names) {
        std::string full = FileUtils::getInstance().fullPathForFilename(name);
        if (full.empty() || mTextures.count(full)) {
            jobs.push_back({name, "", {}});  // missing ones log below, in their turn
            continue;
        }
        jobs.push_back({name, full, {}});
    }
    const PixelFormat format = Texture2D::getDefaultAlphaPixelFormat();
    // Decoding is most of the start-up; a few threads read the pictures, this one makes the textures.
    IMG_Init(IMG_INIT_PNG);
    // Biggest files first, so no thread is left with a big one at the end.
    std::vector<size_t> order;
    std::vector<uintmax_t> bytes(jobs.size(), 0);
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].full.empty()) continue;
        std::error_code ec;
        bytes[i] = std::filesystem::file_size(jobs[i].full, ec);
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bytes[a] > bytes[b]; });
    std::atomic<size_t> nextJob{0};
    auto work = [&] {
        for (size_t k = nextJob++; k < order.size(); k = nextJob++)
            jobs[order[k]].decoded = decodeFile(jobs[order[k]].full, format);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>({size_t(cores) - 1, 5, order.size() > 0 ? order.size() - 1 : 0});
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (Job& job : jobs) {
        if (job.full.empty()) {
            addImage(job.name);  // already cached, or not found (logs as one at a time would)
            continue;
        }
        if (mTextures.count(job.full)) continue;  // named twice in the list
        if (!job.decoded.error.empty()) {
            logError(job.decoded.error);
            continue;
        }
        mTextures[job.full] =
            Texture2D::adopt(std::move(job.decoded.px), job.decoded.w, job.decoded.h, format);
    }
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
