// SPDX-License-Identifier: MIT
// The offscreen filler on its own, per pixel drawn: the kinds of quad a headless frame is made of (the
// playfield's frame picture at scale 2, row copies, see-through covers, shrunk balls, turned pictures),
// each by the quick paths and by the plain per-pixel one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "sdl/soft_raster.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 1136;

// Opaque texels with a soft band of see-through ones every few rows, like a drawn picture's edges.
Ptr<Texture2D> picture(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t(x ^ y);
            p[3] = (y % 16) < 2 ? uint8_t(x * 13) : 255;
        }
    return Texture2D::createFromPixels(std::move(px), w, h);
}

struct QuadCase {
    const char* name;
    int texture;      // texels a side; 0 for a plain colour
    float scale;      // pixels a texel
    Color4B tint;     // the quad's colour
    float angle = 0;  // degrees
};

const QuadCase kCases[] = {
    {"copy", 256, 1, Color4B(255, 255, 255, 255)},
    {"copy tinted", 256, 1, Color4B(200, 230, 120, 255)},
    {"scale 2", 256, 2, Color4B(255, 255, 255, 255)},
    {"scale 2 tinted", 256, 2, Color4B(200, 230, 120, 255)},
    {"scale 2 faded", 256, 2, Color4B(255, 255, 255, 160)},
    {"scale 1.5", 256, 1.5f, Color4B(255, 255, 255, 255)},
    {"shrunk to 0.6", 256, 0.6f, Color4B(255, 255, 255, 255)},
    {"shrunk to 0.3", 256, 0.3125f, Color4B(255, 255, 255, 255)},
    {"turned 30", 256, 1, Color4B(255, 255, 255, 255), 30},
    {"turned 30 tinted", 256, 1, Color4B(200, 230, 120, 255), 30},
    {"turned 45 shrunk to 0.3", 256, 0.3125f, Color4B(255, 255, 255, 255), 45},
    {"turned 100 stretched 1.2 faded", 256, 1.2f, Color4B(255, 255, 255, 160), 100},
    {"turned 30 dark", 256, 1, Color4B(0, 0, 0, 255), 30},
    {"turned 30 dark faded", 256, 1, Color4B(0, 0, 0, 150), 30},
    {"opaque colour", 0, 1, Color4B(20, 40, 60, 255)},
    {"see-through colour", 0, 1, Color4B(0, 0, 0, 248)},
};

void BM_Fill(benchmark::State& state) {
    const QuadCase& c = kCases[state.range(0)];
    std::vector<uint8_t> target(size_t(kW) * size_t(kH) * 4, 128);
    detail::SoftRaster raster;
    raster.setTarget(target.data(), kW, kH, kW * 4);
    Ptr<Texture2D> texture = c.texture ? picture(c.texture, c.texture) : nullptr;
    const float side = c.texture ? float(c.texture) * c.scale : 400;
    // About the middle of the target, so a turned quad stays on it.
    const float r = c.angle * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r), h = side / 2;
    auto at = [&](float x, float y) { return Vec2{320 + x * cs - y * sn, 560 + x * sn + y * cs}; };
    Vertex quad[4];
    quad[0] = {at(-h, h), c.tint, 0, 1};
    quad[1] = {at(h, h), c.tint, 1, 1};
    quad[2] = {at(-h, -h), c.tint, 0, 0};
    quad[3] = {quad[1].pos + quad[2].pos - quad[0].pos, c.tint, 1, 0};
    raster.setFastPaths(state.range(1) != 0);
    for (auto _ : state) {
        raster.fill(texture.get(), quad, BlendMode::Alpha, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(side * side));
    state.SetLabel(std::string(c.name) + (state.range(1) ? "" : ", plain path"));
}

}  // namespace

BENCHMARK(BM_Fill)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kCases)) - 1, 1), {1, 0}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
