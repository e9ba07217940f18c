// SPDX-License-Identifier: MIT
// The offscreen filler's quick ways through unturned pictures (columns worked out once a quad, weights in
// sixteenths two pixels at a time, float lanes for the rest, runs of copies and of one colour) against its
// plain per-pixel path: the very same bytes, over a background of every kind of pixel.
#include <gtest/gtest.h>

#include <vector>

#include "raster_fixture.h"
#include "sdl/soft_raster.h"

using namespace engine;
using engine::detail::PixelRect;
using engine::detail::SoftRaster;

namespace {

using namespace raster_test;

struct ScaleCase {
    const char* name;
    float x, y, scale;  // top left in pixels; pixels a texel
    int u0, v0, w, h;   // the picture's texels in the sheet
    bool flipX, flipY;
    Color4B colour;
    BlendMode blend;
    bool clip, part;
    bool colourOnly = false;  // the quad without its picture
};

const Color4B kWhite(255, 255, 255, 255), kTint(200, 120, 40, 255), kFaded(255, 255, 255, 150),
    kTintFaded(90, 200, 250, 77);
constexpr BlendMode kAlpha = BlendMode::Alpha, kAdd = BlendMode::Additive;

const ScaleCase kCases[] = {
    {"scale 2", 7, 5, 2, 0, 0, 64, 48, false, false, kWhite, kAlpha, false, false},
    {"scale 2 tinted, a frame in the sheet", 10, 3, 2, 5, 3, 50, 40, false, false, kTint, kAlpha, false,
     false},
    {"scale 2 faded and tinted", 4, 9, 2, 0, 0, 64, 48, false, false, kTintFaded, kAlpha, false, false},
    {"scale 2 flipped both ways", 7, 5, 2, 2, 1, 60, 45, true, true, kFaded, kAlpha, false, false},
    {"scale 2 off the pixel grid", 7.3f, 5.6f, 2, 0, 0, 64, 48, false, false, kWhite, kAlpha, false, false},
    {"scale 2 over the frame's edges", -40, -20, 2, 0, 0, 64, 48, false, false, kTint, kAlpha, false, false},
    {"scale 2 clipped", 7, 5, 2, 0, 0, 64, 48, false, false, kTint, kAlpha, true, false},
    {"scale 2, a part of it", 7, 5, 2, 0, 0, 64, 48, false, false, kFaded, kAlpha, false, true},
    {"scale 2 additive", 7, 5, 2, 0, 0, 64, 48, false, false, kFaded, kAdd, false, false},
    {"scale 4", 3, 2, 4, 10, 8, 30, 24, false, false, kTint, kAlpha, false, false},
    {"scale 3", 3, 2, 3, 10, 8, 40, 30, false, false, kFaded, kAlpha, false, false},
    {"scale 1.5", 3, 2, 1.5f, 0, 0, 64, 48, false, false, kTintFaded, kAlpha, false, false},
    {"scale 1.5 additive", 3, 2, 1.5f, 0, 0, 64, 48, true, false, kTint, kAdd, false, false},
    {"shrunk to 0.6", 20, 12, 0.6f, 0, 0, 64, 48, false, false, kWhite, kAlpha, false, false},
    {"shrunk to 0.3", 20, 12, 0.3125f, 0, 0, 64, 48, false, true, kTintFaded, kAlpha, false, true},
    {"shrunk to 0.31, tinted", 11.7f, 9.2f, 0.31f, 0, 0, 64, 48, false, false, kTint, kAlpha, false, false},
    {"shrunk to 0.31, mirrored", 40.4f, 30, 0.31f, 0, 0, 64, 48, true, false, kWhite, kAlpha, false, false},
    {"stretched 1.2", 5.5f, 2.25f, 1.2f, 3, 2, 60, 44, false, false, kWhite, kAlpha, false, false},
    {"stretched 1.2, mirrored and faded", 5, 2, 1.2f, 0, 0, 64, 48, true, true, kTintFaded, kAlpha, false,
     false},
    {"stretched 1.2 over the frame's edges", 110, 70, 1.2f, 0, 0, 64, 48, false, false, kTint, kAlpha, false,
     false},
    {"stretched 1.2 additive", 5, 2, 1.2f, 0, 0, 64, 48, false, true, kFaded, kAdd, false, false},
    {"copy tinted", 30, 20, 1, 0, 0, 64, 48, false, false, kTint, kAlpha, false, false},
    {"copy faded and clipped", 30, 20, 1, 0, 0, 64, 48, false, false, kFaded, kAlpha, true, false},
    {"copy off the grid", 30.4f, 20.5f, 1, 0, 0, 64, 48, false, false, kWhite, kAlpha, false, false},
    {"see-through colour, odd width", 3.2f, 7, 1, 0, 0, 63, 40, false, false, kTintFaded, kAlpha, false,
     false, true},
    {"see-through colour, a part", 3, 7, 1.5f, 0, 0, 64, 48, false, false, kFaded, kAlpha, false, true, true},
};

void quadOf(const ScaleCase& c, Vertex quad[4]) {
    float ua = float(c.u0) / kSheetW, ub = float(c.u0 + c.w) / kSheetW;
    float va = float(c.v0) / kSheetH, vb = float(c.v0 + c.h) / kSheetH;  // top, bottom
    if (c.flipX) std::swap(ua, ub);
    if (c.flipY) std::swap(va, vb);
    const float x1 = c.x + float(c.w) * c.scale, y1 = c.y + float(c.h) * c.scale;
    quad[0] = {{c.x, y1}, c.colour, ua, vb};
    quad[1] = {{x1, y1}, c.colour, ub, vb};
    quad[2] = {{c.x, c.y}, c.colour, ua, va};
    quad[3] = {{x1, c.y}, c.colour, ub, va};
}

std::vector<uint8_t> draw(const ScaleCase& c, Texture2D* texture, bool fast) {
    std::vector<uint8_t> px = background();
    SoftRaster raster;
    raster.setTarget(px.data(), kW, kH, kW * 4);
    raster.setFastPaths(fast);
    Vertex quad[4];
    quadOf(c, quad);
    const PixelRect clip{25, 15, 70, 50};
    QuadPart part;
    part.s0 = 0.2f;
    part.s1 = 0.7f;
    part.t0 = 0.15f;
    part.t1 = 0.8f;
    EXPECT_TRUE(raster.fill(c.colourOnly ? nullptr : texture, quad, c.blend, c.clip ? &clip : nullptr,
                            c.part ? &part : nullptr));
    return px;
}

TEST(RasterScaleTest, QuickPathsDrawTheSameBytesAsThePlainOne) {
    auto texture = sheet();
    const std::vector<uint8_t> untouched = background();
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> quick = draw(c, texture.get(), true);
        const std::vector<uint8_t> plain = draw(c, texture.get(), false);
        EXPECT_EQ(firstDifference(quick, plain), "");
        EXPECT_NE(plain, untouched);  // the case draws something
    }
}

// As a picture cut to its shown tiles draws: parts of one quad, one after another (here narrow ones
// first, with another picture drawn in between, which starts at the same pixel column), each pixel exactly as
// the whole quad draws it.
TEST(RasterScaleTest, PartsOfOneQuadDrawAsTheWholeQuad) {
    auto texture = sheet();
    // Both over the left edge, so they start at the same pixel column from different texels.
    const ScaleCase big{"", -6, 20, 2, 5, 3, 50, 40, false, false, kTint, kAlpha, false, false};
    const ScaleCase other{"", -17, 4, 2, 5, 3, 50, 40, false, false, kFaded, kAlpha, false, false};
    Vertex quad[4], between[4];
    quadOf(big, quad);
    quadOf(other, between);
    auto run = [&](bool fast) {
        std::vector<uint8_t> px = background();
        SoftRaster raster;
        raster.setTarget(px.data(), kW, kH, kW * 4);
        raster.setFastPaths(fast);
        raster.fill(texture.get(), between, BlendMode::Alpha, nullptr);
        const float s[] = {0, 0.4f, 0.45f, 1}, t[] = {0, 0.5f, 1};
        for (int j = 0; j < 2; ++j)
            for (int i : {1, 0, 2}) {
                QuadPart part;
                part.s0 = s[i];
                part.s1 = s[i + 1];
                part.t0 = t[j];
                part.t1 = t[j + 1];
                raster.fill(texture.get(), quad, BlendMode::Alpha, nullptr, &part);
                if (i == 0) raster.fill(texture.get(), between, BlendMode::Alpha, nullptr, &part);
            }
        return px;
    };
    EXPECT_EQ(run(true), run(false));
}

}  // namespace
