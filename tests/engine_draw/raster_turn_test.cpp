// SPDX-License-Identifier: MIT
// The offscreen filler's span walk through turned, mirrored and sheared pictures against its plain
// per-pixel path: the very same bytes, over a background of every kind of pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "raster_fixture.h"
#include "sdl/soft_raster.h"

using namespace engine;
using engine::detail::PixelRect;
using engine::detail::SoftRaster;

namespace {

using namespace raster_test;

struct TurnCase {
    const char* name;
    float x, y;        // the picture's centre in pixels
    float angle;       // degrees clockwise
    float sx, sy;      // pixels a texel; below zero mirrors
    int u0, v0, w, h;  // the picture's texels in the sheet
    Color4B colour;
    BlendMode blend;
    bool clip = false, part = false;
    float shear = 0;  // x moves by this much of y: any parallelogram, not only turns
};

const Color4B kWhite(255, 255, 255, 255), kTint(200, 120, 40, 255), kFaded(255, 255, 255, 150),
    kTintFaded(90, 200, 250, 77), kDark(0, 0, 0, 255), kDarkFaded(0, 0, 0, 120);
constexpr BlendMode kAlpha = BlendMode::Alpha, kAdd = BlendMode::Additive;

const TurnCase kCases[] = {
    {"unturned", 70, 50, 0, 1, 1, 0, 0, 64, 48, kWhite, kAlpha},
    {"a quarter turn", 70, 50, 90, 1, 1, 0, 0, 64, 48, kTint, kAlpha},
    {"45 degrees", 70.3f, 50.6f, 45, 1, 1, 0, 0, 64, 48, kWhite, kAlpha},
    {"45 degrees tinted and faded", 70, 50, 45, 1, 1, 0, 0, 64, 48, kTintFaded, kAlpha},
    {"a tiny turn", 70, 50, 0.05f, 1, 1, 0, 0, 64, 48, kWhite, kAlpha},
    {"a tiny turn the other way, a frame in the sheet", 70, 50, -0.3f, 2, 2, 5, 3, 50, 40, kFaded, kAlpha},
    {"nearly a half turn", 70, 50, 179.7f, 1, 1, 0, 0, 64, 48, kTint, kAlpha},
    {"a half turn off the grid", 70.5f, 50.25f, 180, 1.2f, 1.2f, 0, 0, 64, 48, kWhite, kAlpha},
    {"shrunk to 0.31 and turned", 40, 30, 30, 0.31f, 0.31f, 0, 0, 64, 48, kTint, kAlpha},
    {"stretched 1.2 and turned", 75, 55, 160, 1.2f, 1.2f, 0, 0, 64, 48, kFaded, kAlpha},
    {"mirrored and turned", 70, 50, 45, -1, 1, 0, 0, 64, 48, kWhite, kAlpha},
    {"flipped both ways and turned", 70, 50, 200, -0.8f, -1.3f, 2, 1, 60, 45, kTintFaded, kAlpha},
    {"additive", 70, 50, 60, 1, 1, 0, 0, 64, 48, kFaded, kAdd},
    {"additive, tinted", 70, 50, 120, 1.5f, 1.5f, 0, 0, 64, 48, kTint, kAdd},
    {"over the top left edge", 5, 3, 20, 1.5f, 1.5f, 0, 0, 64, 48, kTint, kAlpha},
    {"over the bottom right edge", 140, 105, 250, 1, 1, 0, 0, 64, 48, kWhite, kAlpha},
    {"clipped", 70, 50, 33, 1.3f, 1.3f, 0, 0, 64, 48, kTint, kAlpha, true},
    {"a part of it", 70, 50, 33, 1.3f, 1.3f, 0, 0, 64, 48, kFaded, kAlpha, false, true},
    {"sub-pixel", 20.4f, 30.7f, 37, 0.02f, 0.03f, 10, 10, 30, 20, kWhite, kAlpha},
    {"a pixel or two", 60.5f, 30.5f, 45, 0.05f, 0.05f, 0, 0, 40, 40, kTintFaded, kAlpha},
    {"sheared", 70, 50, 0, 1, 1, 0, 0, 64, 48, kWhite, kAlpha, false, false, 0.4f},
    {"sheared, turned, shrunk", 70, 50, 75, 0.5f, 0.7f, 0, 0, 64, 48, kTint, kAlpha, false, false, -0.6f},
    // Tints with no colour (only the texels' alpha shows), as the crash's specks are drawn.
    {"dark, turned", 70.3f, 50.6f, 45, 1, 1, 0, 0, 64, 48, kDark, kAlpha},
    {"dark and faded, stretched", 70, 50, 160, 1.2f, 1.2f, 0, 0, 64, 48, kDarkFaded, kAlpha},
    {"dark speck, a particle's size", 41.2f, 33.7f, 71, 0.6f, 0.6f, 0, 0, 48, 48, kDark, kAlpha},
    {"dark speck, shrunk and mirrored", 90.5f, 20.25f, 200, -0.4f, 0.45f, 8, 4, 48, 40, kDarkFaded, kAlpha},
    {"dark, over the top left edge", 4, 6, 33, 1.3f, 1.3f, 0, 0, 64, 48, kDark, kAlpha},
    {"dark, over the bottom right edge", 150, 110, 300, 1, 1, 0, 0, 64, 48, kDarkFaded, kAlpha},
    {"dark, clipped", 70, 50, 33, 1.3f, 1.3f, 0, 0, 64, 48, kDark, kAlpha, true},
    {"dark, a part of it", 70, 50, 12, 1.1f, 1.1f, 0, 0, 64, 48, kDarkFaded, kAlpha, false, true},
    {"dark, sub-pixel", 20.4f, 30.7f, 37, 0.02f, 0.03f, 10, 10, 30, 20, kDark, kAlpha},
    {"dark, a pixel or two", 60.5f, 30.5f, 45, 0.05f, 0.05f, 0, 0, 40, 40, kDarkFaded, kAlpha},
};

void quadOf(const TurnCase& c, Vertex quad[4]) {
    const float ua = float(c.u0) / kSheetW, ub = float(c.u0 + c.w) / kSheetW;
    const float va = float(c.v0) / kSheetH, vb = float(c.v0 + c.h) / kSheetH;  // top, bottom
    const float hw = float(c.w) * c.sx / 2, hh = float(c.h) * c.sy / 2;
    const float r = c.angle * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    auto at = [&](float lx, float ly) {  // y grows downwards on the target, so clockwise is this way
        const float x = lx + c.shear * ly;
        return Vec2{c.x + x * cs - ly * sn, c.y + x * sn + ly * cs};
    };
    quad[0] = {at(-hw, hh), c.colour, ua, vb};
    quad[1] = {at(hw, hh), c.colour, ub, vb};
    quad[2] = {at(-hw, -hh), c.colour, ua, va};
    // The fourth corner as the first three make it, so the quad is a parallelogram to the last bit.
    quad[3] = {quad[1].pos + quad[2].pos - quad[0].pos, c.colour, ub, va};
}

std::vector<uint8_t> draw(const TurnCase& c, Texture2D* texture, bool fast) {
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
    EXPECT_TRUE(raster.fill(texture, quad, c.blend, c.clip ? &clip : nullptr, c.part ? &part : nullptr));
    return px;
}

TEST(RasterTurnTest, SpanWalkDrawsTheSameBytesAsThePlainPath) {
    auto texture = sheet();
    const std::vector<uint8_t> untouched = background();
    for (const TurnCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> plain = draw(c, texture.get(), false);
        EXPECT_EQ(firstDifference(draw(c, texture.get(), true), plain), "");
        EXPECT_NE(plain, untouched);  // the case draws something
    }
}

// Every step of a slow turn, as a spinning picture goes through them: the rounding of the texel
// positions must agree at every angle, not only at the chosen ones.
TEST(RasterTurnTest, EveryAngleOfATurnDrawsAsThePlainPath) {
    auto texture = sheet();
    for (int step = 0; step < 360; step += 7) {
        const TurnCase c{"", 70.25f, 50.5f, float(step) + 0.5f, 0.9f, 0.9f, 0, 0, 64, 48, kTint, kAlpha};
        SCOPED_TRACE(step);
        EXPECT_EQ(firstDifference(draw(c, texture.get(), true), draw(c, texture.get(), false)), "");
    }
}

}  // namespace
