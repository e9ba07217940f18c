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

    // The texel and weight each column of an unturned picture samples, and runs of one coverage block.
    struct Column {
        int tx, tx1;
        float w0, w1;  // the weights of tx and tx1, in 256ths
    };
    struct ColumnRun {
        int from, to, block;
    };

  private:
    // Per 8x8 block of texels: whether any texel that bilinear sampling in the block reads is visible.
    struct Coverage {
        int cols = 0, rows = 0;
        std::vector<uint8_t> visible;
    };
    const Coverage& coverage(Texture2D* texture);

    void buildColumns(float su0, float dudx, int ixMin, int ixMax, int from, int to);
    void mixRowsDown(const uint8_t* r0, const uint8_t* r1, int fy, int lo, int hi);
    void mixRowsDown16(const uint8_t* r0, const uint8_t* r1, int ky0, int ky1, int lo, int hi);

    bool mFast = true;
    // What the columns were worked out from: the first column's sample, the step, the texel bounds and
    // the first pixel column.
    struct ColumnKey {
        float su0, dudx;
        int ixMin, ixMax, x0;
        bool operator==(const ColumnKey&) const = default;
    };
    bool mColumnsValid = false;
    ColumnKey mColumnsKey{};
    int mColumnsFrom = 0, mColumnsTo = 0;
    std::vector<Column> mColumns;
    std::vector<ColumnRun> mRuns;
    bool mColumnsInSixteenths = false;  // every weight a whole sixteenth
    std::vector<uint16_t> mK0, mK1;     // per column: its two weights in sixteenths, four lanes each
    std::vector<uint16_t> mW0, mW1;     // the same in 256ths
    std::vector<uint16_t> mDown16;      // a row's texels mixed between two texel rows, in 16 bits
    using Lanes = float __attribute__((vector_size(16)));
    std::vector<Lanes> mDown;  // a row's texels mixed between two texel rows
    uint8_t* mPixels = nullptr;
    int mWidth = 0, mHeight = 0, mPitch = 0;
    std::unordered_map<Texture2D*, Coverage> mCoverage;
    Texture2D* mLastTexture = nullptr;
    const Coverage* mLastCoverage = nullptr;
};

}  // namespace engine::detail
