// SPDX-License-Identifier: MIT
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {

// Decodes picture files into tightly packed RGBA bytes, optionally reduced to 4-bit levels, and
// caches the resulting textures by full path. The work is split in two: decodeFile yields a
// Decoded and touches no cache, so it may run on worker threads, while adopt and changes to the
// cache map stay on the calling thread. addImage loads one picture, addImages reads a list in
// parallel, and prefetchImages starts reading ahead so that either can collect the results through
// takePrefetched. Prefetched pictures serve only requests in the format they were read with.
PixelFormat gDefaultFormat = PixelFormat::RGBA8888;
// Not atomic, so adopt has to stay on one thread. Ids are not handed out again, which lets a
// result remembered by id, as in Sprite::plainBlack, be told from one for a newer texture.
uint64_t gNextTextureId = 1;

// Nearest 4-bit level of each 8-bit value, widened back to 8 bits (0x0..0xF -> 0x00..0xFF).
constexpr std::array<uint8_t, 256> kTo4444 = [] {
    std::array<uint8_t, 256> t{};
    // For example 100 gives (1500 + 127) / 255 = 6, then 6 * 17 = 102. A value already on a level
    // maps to itself, so quantising twice changes nothing.
    for (unsigned c = 0; c < 256; ++c) t[c] = uint8_t(((c * 15 + 127) / 255) * 17);
    return t;
}();

// n counts bytes, not texels, and alpha is reduced as well: alpha 8 becomes 0 and 9 becomes 17. A
// tile mask must therefore be made from the quantised bytes.
void quantise4444(uint8_t* px, size_t n) {
    for (size_t i = 0; i < n; ++i) px[i] = kTo4444[px[i]];
}

std::unique_ptr<Texture2D::TileMask> makeTileMask(const std::vector<uint8_t>& px, int w, int h) {
    constexpr int kTile = Texture2D::kMaskTile;
    auto m = std::make_unique<Texture2D::TileMask>();
    m->cols = (w + kTile - 1) / kTile;
    m->rows = (h + kTile - 1) / kTile;
    m->visible.assign(size_t(m->cols) * size_t(m->rows), 0);
    // Marks every block within a texel of each visible texel, one pass over the picture.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = px.data() + size_t(y) * size_t(w) * 4;
        // The upper clamp matters when h is a multiple of kTile: for y = h - 1, (y + 1) / kTile
        // equals rows, one past the last block. The extra texel on each side keeps blocks that
        // bilinear sampling can bleed into.
        const int r0 = std::max(0, (y - 1) / kTile), r1 = std::min(m->rows - 1, (y + 1) / kTile);
        for (int x = 0; x < w; ++x) {
            if (!row[size_t(x) * 4 + 3]) continue;
            const int c0 = std::max(0, (x - 1) / kTile), c1 = std::min(m->cols - 1, (x + 1) / kTile);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) m->visible[size_t(r) * size_t(m->cols) + size_t(c)] = 1;
        }
    }
    return m;
}

}  // namespace

// Affects later loads only: addImage returns a cached texture whatever its format, and a prefetch
// started with another format is passed over.
void Texture2D::setDefaultAlphaPixelFormat(PixelFormat f) {
    gDefaultFormat = f;
}
PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return gDefaultFormat;
}

// Built on first use unless a decode thread already supplied it, and then kept. The first call may
// cost a pass over the whole picture, and nothing guards mMask against two threads calling at
// once.
const Texture2D::TileMask& Texture2D::getTileMask() const {
    if (!mMask) mMask = makeTileMask(mPixels, mWidth, mHeight);
    return *mMask;
}

Texture2D::~Texture2D() {
    // Runs before the members are destroyed, so the id and pixels can still be read during the
    // call.
    detail::notifyTextureDestroyed(this);
}

Ptr<Texture2D> Texture2D::createFromPixels(std::vector<uint8_t> rgba, int width, int height,
                                           PixelFormat format) {
    // The sign tests must come first: -1 x -1 converted to size_t multiplies out to 1, so four
    // bytes would otherwise pass as a picture.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logError("texture: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) +
                 "x" + std::to_string(height) + " RGBA picture");
        return nullptr;
    }
    if (format == PixelFormat::RGBA4444) quantise4444(rgba.data(), rgba.size());
    return adopt(std::move(rgba), width, height, format);
}

namespace {

// A picture read into RGBA rows; no shared state, so several can be read at once.
struct Decoded {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // Empty means success; decodeFile's callers test this, not the size.
    std::string error;
    // Filled by DecodeBatch::work only; otherwise null, and getTileMask makes it later.
    std::unique_ptr<Texture2D::TileMask> mask;
};

// libpng reports errors by jumping back; only plain data lives in the frame it jumps to.
struct PngErrors {
    jmp_buf jump;
    char message[200] = "";
};

// libpng requires that this does not return. The text is copied into a fixed array, cut at 199
// characters, because the jump runs no destructors.
[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
    std::snprintf(errors->message, sizeof errors->message, "%s", message ? message : "unknown error");
    std::longjmp(errors->jump, 1);
}

void pngWarning(png_structp, png_const_charp) {}  // a harmless oddity (a colour profile) is not an error

// Failed ends the load with the message in PngErrors; NotPlain is no error and sends the file on
// to SDL_image.
enum class PngRead { Done, Failed, NotPlain };

// Reads a plain 8-bit RGBA picture (what the content generator writes) straight into its rows, quantised as
// it goes. Any other kind is left to SDL_image, which knows them all.
// libpng reads through SDL's file layer, which on a phone reads the packed content.
void readFromRw(png_structp png, png_bytep out, png_size_t size) {
    auto* rw = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(rw, out, 1, size) != size) png_error(png, "the file ends too soon");
}

PngRead readPlainPng(SDL_RWops* f, PixelFormat format, std::vector<uint8_t>* px, int* w, int* h,
                     PngErrors* errors) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, errors, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(errors->message, sizeof errors->message, "out of memory");
        return PngRead::Failed;
    }
    if (setjmp(errors->jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngRead::Failed;
    }
    png_set_read_fn(png, f, readFromRw);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    // A header is believed only as far as a texture can go: a few damaged bytes must not ask for gigabytes.
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::snprintf(errors->message, sizeof errors->message, "%ux%u is larger than %d a side",
                      unsigned(width), unsigned(height), kMaxPictureSide);
        return PngRead::Failed;
    }
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGBA || interlace != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngRead::NotPlain;
    }
    const size_t rowBytes = size_t(width) * 4;
    px->resize(rowBytes * height);
    for (png_uint_32 y = 0; y < height; ++y) {
        uint8_t* row = px->data() + rowBytes * y;
        png_read_row(png, row, nullptr);
        if (format == PixelFormat::RGBA4444) quantise4444(row, rowBytes);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *w = int(width);
    *h = int(height);
    return PngRead::Done;
}

Decoded decodeWithSdl(const std::string& fullPath, PixelFormat format) {
    Decoded d;
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromFile(fullPath.c_str(), "rb"), 1);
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
    if (format == PixelFormat::RGBA4444) quantise4444(d.px.data(), d.px.size());
    return d;
}

Decoded decodeFile(const std::string& fullPath, PixelFormat format) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    SDL_RWops* f = SDL_RWFromFile(fullPath.c_str(), "rb");
    uint8_t head[8] = {};
    const bool png = f && SDL_RWread(f, head, 1, 8) == 8 && std::memcmp(head, kSignature, 8) == 0;
    if (png) {
        SDL_RWseek(f, 0, RW_SEEK_SET);
        Decoded d;
        PngErrors errors;
        const PngRead read = readPlainPng(f, format, &d.px, &d.w, &d.h, &errors);
        SDL_RWclose(f);
        if (read == PngRead::Done) return d;
        if (read == PngRead::Failed) {
            d = Decoded();
            d.error = fullPath + ": cannot load the image: " + errors.message;
            return d;
        }
        return decodeWithSdl(fullPath, format);  // a PNG of another kind (a palette, 16 bits)
    }
    if (!f) return decodeWithSdl(fullPath, format);  // says why it cannot be opened
    SDL_RWclose(f);
    // Pictures are PNG only: the general image loader reads far more kinds than content ever holds.
    Decoded d;
    d.error = fullPath + ": cannot load the image: not a PNG picture";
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

// Takes the bytes as they are: callers must pass width * height * 4 of them, already quantised if
// the format asks for it.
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

namespace {

// A PNG takes about as long as it has pixels (a sparse sheet packs small); anything else goes by its size.
uint64_t readingCost(const std::string& path) {
    uint8_t head[24] = {};
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    const bool read = f && SDL_RWread(f, head, 1, sizeof head) == sizeof head;
    const Sint64 bytes = f ? SDL_RWsize(f) : 0;
    if (f) SDL_RWclose(f);
    if (read && head[0] == 0x89 && std::memcmp(head + 1, "PNG", 3) == 0 &&
        std::memcmp(head + 12, "IHDR", 4) == 0) {
        auto be32 = [&](int at) {
            return uint64_t(head[at]) << 24 | uint64_t(head[at + 1]) << 16 | uint64_t(head[at + 2]) << 8 |
                   uint64_t(head[at + 3]);
        };
        return be32(16) * be32(20);
    }
    return bytes > 0 ? uint64_t(bytes) : 0;
}

// Pictures read on a few threads, the costliest first so no thread is left with a big one at the end.
struct DecodeBatch {
    struct Job {
        std::string full;
        Decoded decoded;
        bool taken = false;
    };
    // Must not grow or move once run has started threads, since they hold references into it.
    std::vector<Job> jobs;
    PixelFormat format = PixelFormat::RGBA8888;
    std::vector<size_t> order;
    // Next position in order, not in jobs. Each fetch hands a position to one thread, so no two
    // decode the same job.
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;

    // Destroying a thread that was not joined would terminate the program. Setting stop first
    // limits the wait to pictures already being read.
    ~DecodeBatch() {
        stop = true;
        finish();
    }

    // Starts up to `most` threads; with `callerWorks` this thread reads too, until all are read.
    void run(size_t most, bool callerWorks) {
        std::vector<uint64_t> cost(jobs.size(), 0);
        order.clear();
        for (size_t i = 0; i < jobs.size(); ++i) {
            cost[i] = readingCost(jobs[i].full);
            order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
        IMG_Init(IMG_INIT_PNG);  // before any thread may need SDL_image
        // hardware_concurrency may return 0 when the count is unknown.
        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t own = callerWorks ? 1 : 0;
        // With 8 cores, most 6, a working caller and 4 jobs this is min(7, 5, 3) = 3 helpers. On
        // one core a working caller gets none and reads everything itself. The inner min keeps an
        // empty list from wrapping below zero.
        const size_t helpers = std::min({cores - own, most - own, jobs.size() - std::min(own, jobs.size())});
        for (size_t i = 0; i < helpers; ++i)
            threads.emplace_back([this] {
                work();
                SDL_TLSCleanup();  // what SDL kept for this thread (an error text) ends with it
            });
        if (callerWorks) {
            work();
            finish();
        }
    }

    void work() {
        // A job skipped because of stop stays an empty Decoded without an error, which looks like
        // success. That holds no danger while only the destructor sets stop, as nobody reads the
        // jobs afterwards.
        for (size_t k = next++; k < order.size() && !stop; k = next++) {
            Job& job = jobs[order[k]];
            job.decoded = decodeFile(job.full, format);
            // Made here, off the thread that draws, from the pixels as stored.
            if (job.decoded.error.empty())
                job.decoded.mask = makeTileMask(job.decoded.px, job.decoded.w, job.decoded.h);
        }
    }

    // Must be called before another thread reads decoded: the join is what makes the workers'
    // results visible. A second call finds no threads and does nothing.
    void finish() {
        for (auto& t : threads) t.join();
        threads.clear();
    }
};

constexpr size_t kMostDecodeThreads = 6;

}  // namespace

struct TextureCache::Prefetch {
    DecodeBatch batch;
};

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

// Defined here, where Prefetch is a complete type, as destroying mPrefetch needs.
TextureCache::~TextureCache() = default;

// Returns while the threads are still reading. Any earlier prefetch is dropped first, along with
// pictures not yet collected from it.
void TextureCache::prefetchImages(const std::vector<std::string>& names, PixelFormat format) {
    dropPrefetch();
    auto prefetch = std::make_unique<Prefetch>();
    DecodeBatch& batch = prefetch->batch;
    batch.format = format;
    for (const std::string& name : names) {
        std::string full = FileUtils::getInstance().fullPathForFilename(name);
        if (full.empty() || mTextures.count(full)) continue;  // addImage reports or finds these itself
        // Two names may lead to one file. A second job for it would not be taken, and the prefetch
        // would never count as used up.
        if (std::any_of(batch.jobs.begin(), batch.jobs.end(), [&](const auto& j) { return j.full == full; }))
            continue;
        batch.jobs.push_back({full, {}, false});
    }
    if (batch.jobs.empty()) return;
    batch.run(kMostDecodeThreads, false);
    // Moves the pointer, not the batch, so the `this` held by the running threads stays valid.
    mPrefetch = std::move(prefetch);
}

bool TextureCache::takePrefetched(const std::string& full, PixelFormat format, Ptr<Texture2D>* out,
                                  std::string* error) {
    // False tells the caller to read the file itself. True means the prefetch had it, even if
    // decoding failed; then *out is null and *error says why.
    if (!mPrefetch || mPrefetch->batch.format != format) return false;
    DecodeBatch& batch = mPrefetch->batch;
    auto job = std::find_if(batch.jobs.begin(), batch.jobs.end(),
                            [&](const DecodeBatch::Job& j) { return !j.taken && j.full == full; });
    if (job == batch.jobs.end()) return false;
    // Waits for the whole batch, not just this picture, so the first take may be slow and later
    // ones are not.
    batch.finish();
    job->taken = true;
    Decoded& d = job->decoded;
    if (d.error.empty()) {
        *out = Texture2D::adopt(std::move(d.px), d.w, d.h, format);
        (*out)->mMask = std::move(d.mask);
    } else {
        *out = nullptr;
        *error = std::move(d.error);
    }
    // The last take frees the batch, and job and d with it, so the results must have been moved
    // out by now.
    if (std::all_of(batch.jobs.begin(), batch.jobs.end(), [](const auto& j) { return j.taken; }))
        mPrefetch.reset();
    return true;
}

void TextureCache::dropPrefetch() {
    mPrefetch.reset();  // stops the threads after the pictures they are reading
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
    const PixelFormat format = Texture2D::getDefaultAlphaPixelFormat();
    Ptr<Texture2D> t;
    std::string error;
    if (takePrefetched(full, format, &t, &error)) {
        // takePrefetched leaves logging to its caller, while createFromFile logs for itself;
        // either way a failure is reported once.
        if (!t) logError(error);
    } else {
        t = Texture2D::createFromFile(full, format);
    }
    // Failures are not cached, so asking again tries the file again.
    if (!t) return nullptr;
    mTextures[full] = t;
    return t.get();
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    const PixelFormat format = Texture2D::getDefaultAlphaPixelFormat();
    // Decoding is most of the start-up; a few threads read what no prefetch holds, this one makes the
    // textures in list order.
    DecodeBatch batch;
    batch.format = format;
    // Maps each name to its job in batch; SIZE_MAX marks a name without one, left to addImage.
    std::vector<size_t> local(names.size(), SIZE_MAX);
    for (size_t i = 0; i < names.size(); ++i) {
        std::string full = FileUtils::getInstance().fullPathForFilename(names[i]);
        if (full.empty() || mTextures.count(full)) continue;  // reported or found below, in their turn
        const bool prefetched = mPrefetch && mPrefetch->batch.format == format &&
                                std::any_of(mPrefetch->batch.jobs.begin(), mPrefetch->batch.jobs.end(),
                                            [&](const auto& j) { return !j.taken && j.full == full; });
        if (prefetched) continue;
        local[i] = batch.jobs.size();
        batch.jobs.push_back({std::move(full), {}, false});
    }
    // Returns once every job is decoded and the helpers are joined, so the loop below can read the
    // jobs freely.
    if (!batch.jobs.empty()) batch.run(kMostDecodeThreads, true);
    for (size_t i = 0; i < names.size(); ++i) {
        if (local[i] == SIZE_MAX) {
            addImage(names[i]);  // prefetched, already cached or not found (logs as one at a time would)
            continue;
        }
        DecodeBatch::Job& job = batch.jobs[local[i]];
        if (mTextures.count(job.full)) continue;  // named twice in the list
        if (!job.decoded.error.empty()) {
            logError(job.decoded.error);
            continue;
        }
        Ptr<Texture2D> t = Texture2D::adopt(std::move(job.decoded.px), job.decoded.w, job.decoded.h, format);
        t->mMask = std::move(job.decoded.mask);
        mTextures[job.full] = t;
    }
}

// Looks up without loading. The name is tried as a key first, so a full path needs no file search.
Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = mTextures.find(name);
    if (it != mTextures.end()) return it->second.get();
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (full.empty()) return nullptr;
    it = mTextures.find(full);
    return it == mTextures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    dropPrefetch();
    mTextures.clear();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    // A nonzero count means the name was itself a full path. A picture waiting in the prefetch is
    // left alone, and a texture held elsewhere outlives its entry.
    if (mTextures.erase(name)) return;
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (!full.empty()) mTextures.erase(full);
}

}  // namespace engine
