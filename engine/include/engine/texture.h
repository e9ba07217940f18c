// SPDX-License-Identifier: MIT
#pragma once
// Textures keep their pixels in memory (RGBA, 8 bits a channel); 16-bit textures are quantised to 4 bits
// a channel on load, as the device would store them. Backends upload on first draw.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

// The largest picture side a texture may have; a larger picture is refused before anything is allocated.
inline constexpr int kMaxPictureSide = 4096;

enum class PixelFormat { RGBA8888, RGBA4444 };

class Texture2D : public Ref {
  public:
    static Ptr<Texture2D> createFromFile(const std::string& fullPath, PixelFormat format);
    static Ptr<Texture2D> createFromPixels(std::vector<uint8_t> rgba, int width, int height,
                                           PixelFormat format = PixelFormat::RGBA8888);
    ~Texture2D() override;

    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    Size getContentSize() const { return Size(float(mWidth), float(mHeight)); }
    PixelFormat getPixelFormat() const { return mFormat; }
    const std::vector<uint8_t>& getPixels() const { return mPixels; }
    uint64_t getId() const { return mId; }
    // Backend-owned upload handle.
    void* getBackendHandle() const { return mBackend; }
    void setBackendHandle(void* h) { mBackend = h; }

    // Per block of kMaskTile x kMaskTile texels (from the top left): whether sampling inside the block can
    // show anything (a texel of margin around it is read too). Made on first use; pixels never change.
    static constexpr int kMaskTile = 8;
    struct TileMask {
        int cols = 0, rows = 0;
        std::vector<uint8_t> visible;
    };
    const TileMask& getTileMask() const;

    static void setDefaultAlphaPixelFormat(PixelFormat f);
    static PixelFormat getDefaultAlphaPixelFormat();

  private:
    friend class TextureCache;
    Texture2D() = default;
    // Takes pixels already in `format` (quantised when 16-bit).
    static Ptr<Texture2D> adopt(std::vector<uint8_t> rgba, int width, int height, PixelFormat format);
    std::vector<uint8_t> mPixels;
    int mWidth = 0, mHeight = 0;
    PixelFormat mFormat = PixelFormat::RGBA8888;
    uint64_t mId = 0;
    void* mBackend = nullptr;
    mutable std::unique_ptr<TileMask> mMask;
};

class TextureCache {
  public:
    static TextureCache& getInstance();
    ~TextureCache();
    // Starts reading these pictures on a few threads while the caller goes on; a later addImage or
    // addImages of the same files in the same format takes the read pixels (and waits for them).
    void prefetchImages(const std::vector<std::string>& names, PixelFormat format);
    // Loads through FileUtils in the current default pixel format; null + one log line when missing.
    Texture2D* addImage(const std::string& name);
    // addImage for each name, in order and in the current default format; the files decode in parallel.
    void addImages(const std::vector<std::string>& names);
    Texture2D* textureForKey(const std::string& name) const;
    // Also stops and forgets a prefetch not taken yet.
    void removeAllTextures();
    void removeTextureForKey(const std::string& name);
    size_t count() const { return mTextures.size(); }

  private:
    struct Prefetch;
    // The read pixels of `full` when a prefetch in `format` holds them (waiting for it); else null.
    bool takePrefetched(const std::string& full, PixelFormat format, Ptr<Texture2D>* out, std::string* error);
    void dropPrefetch();
    std::map<std::string, Ptr<Texture2D>> mTextures;
    std::unique_ptr<Prefetch> mPrefetch;
};

}  // namespace engine
