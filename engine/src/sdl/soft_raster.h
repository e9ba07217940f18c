// SPDX-License-Identifier: MIT
#pragma once
// Our own quad filler for offscreen pictures. SDL's software triangles sample nearest without the
// half-texel offset (a quarter-turned picture moves a pixel and loses an edge) and its scaled blended
// copies go through a temporary surface; headless runs draw every frame, so we fill quads ourselves.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/renderer.h"

namespace engine::detail {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class SoftRaster {
  public:
    // Target: RGBA bytes, `pitch` bytes a row, top row first.
    void setTarget(uint8_t* pixels, int width, int height, int pitch) {
        mPixels = pixels;
        mWidth = width;
        mHeight = height;
        mPitch = pitch;
    }
    void clear(const Color4B& c);
    // Corners in target pixels (bl, br, tl, tr). False when the quad is no parallelogram or its colour
    // varies across it: the caller draws such quads another way. With `part`, only the pixels whose
    // centres fall in that part of the quad are drawn, each exactly as the whole quad draws it.
    bool fill(Texture2D* texture, const Vertex quad[4], BlendMode blend, const PixelRect* clip,
              const QuadPart* part = nullptr);
    // Row copies and hoisted blends for unturned pictures and plain fills; the same pixels either way.
    void setFastPaths(bool on) { mFast = on; }
    void forget(Texture2D* texture);

  private:
    // Per 8x8 block of texels: whether any texel that bilinear sampling in the block reads is visible.
    struct Coverage {
        int cols = 0, rows = 0;
        std::vector<uint8_t> visible;
    };
    const Coverage& coverage(Texture2D* texture);

    bool mFast = true;
    std::vector<int> mRowMix;  // a row's texels mixed between two texel rows
    uint8_t* mPixels = nullptr;
    int mWidth = 0, mHeight = 0, mPitch = 0;
    std::unordered_map<Texture2D*, Coverage> mCoverage;
    Texture2D* mLastTexture = nullptr;
    const Coverage* mLastCoverage = nullptr;
};

}  // namespace engine::detail
