// SPDX-License-Identifier: MIT
// 2,000 sprites drawn through our scene graph and renderer, against the very same quads handed to
// SDL_RenderGeometry in one call. Both run on the same SDL renderer; the ratio is our overhead.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

// Builds one shared scene, records the vertices it submits, and times the scene walk against
// replaying those vertices directly. target() keeps one renderer per kind, and both sides draw on
// it. The registered benchmarks time each side separately; printRatio then times them in turn by
// hand and prints the medians. The scene is built on first use and stays unchanged until main
// releases its node and texture.
constexpr int kSprites = 2000;
constexpr int kWidth = 640, kHeight = 1136;

// Records what the scene submits, so the raw side draws exactly the same triangles.
class Recorder : public engine::Renderer {
  public:
    void beginFrame(const engine::Color4B&) override { verts.clear(); }
    void drawQuad(engine::Texture2D*, const engine::Vertex q[4], engine::BlendMode) override {
        for (int i = 0; i < 4; ++i) {
            SDL_Vertex v;
            // Engine y grows upwards and SDL y downwards, so y 0 becomes 1136 and y 1136 becomes
            // 0.
            v.position = {q[i].pos.x, float(kHeight) - q[i].pos.y};
            v.color = {q[i].color.r, q[i].color.g, q[i].color.b, q[i].color.a};
            v.tex_coord = {q[i].u, q[i].v};
            verts.push_back(v);
        }
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    std::vector<SDL_Vertex> verts;
};

struct Target {
    std::unique_ptr<engine::Renderer> renderer;
    SDL_Window* window = nullptr;
    std::string name;
};

// 0: software renderer on a surface (what headless runs use); 1: a window on the offscreen video driver.
Target* target(int kind) {
    static std::map<int, std::unique_ptr<Target>> targets;
    auto& t = targets[kind];
    // A kind that failed once stays in the map with a null renderer, so later calls return null
    // without trying again.
    if (t) return t->renderer ? t.get() : nullptr;
    t = std::make_unique<Target>();
    if (kind == 0) {
        t->renderer = engine::createSdlOffscreenRenderer(kWidth, kHeight);
    } else {
        // The final 0 keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            t->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            if (t->window) t->renderer = engine::createSdlWindowRenderer(t->window);
        }
    }
    if (!t->renderer) return nullptr;
    // The raw side draws its recorded vertices unscaled, so the engine side has to map points to
    // pixels one to one for both to cover the same area.
    t->renderer->setFixedMapping(1, {0, 0});
    t->name = t->renderer->backendName();
    return t.get();
}

struct Scene {
    engine::Ptr<engine::Node> root;
    engine::Ptr<engine::Texture2D> texture;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
};

// Small turned, tinted, half-transparent sprites of one texture spread over the frame.
Scene& scene() {
    static Scene shared = [] {
        Scene s;
        std::vector<uint8_t> px(16 * 16 * 4, 255);
        s.texture = engine::Texture2D::createFromPixels(std::move(px), 16, 16);
        s.root = engine::Node::create();
        // The fixed seed gives the same layout on each run, which keeps timings comparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), r(0, 360);
        for (int i = 0; i < kSprites; ++i) {
            auto sp = engine::Sprite::createWithTexture(s.texture);
            sp->setPosition(x(rng), y(rng));
            sp->setRotation(r(rng));
            // The casts wrap modulo 256: sprite 300 gets red 44 and blue 211, so the tints repeat
            // every 256 sprites.
            sp->setColor(engine::Color3B(uint8_t(i), 200, uint8_t(255 - i)));
            sp->setOpacity(200);
            s.root->addChild(sp);
        }
        Recorder rec;
        rec.beginFrame({});
        s.root->visit(rec, engine::AffineTransform::identity(), 1);
        s.verts = rec.verts;
        // Two triangles per quad share the edge between corners 1 and 2; quad 1 gives 4, 5, 6, 6,
        // 5, 7. This relies on each sprite having submitted exactly one quad, or the indices would
        // not match the vertices.
        for (int q = 0; q < kSprites; ++q)
            for (int k : {0, 1, 2, 2, 1, 3}) s.indices.push_back(q * 4 + k);
        return s;
    }();
    return shared;
}

// The raw side: the recorded quads in one SDL_RenderGeometry call, on the renderer's own SDL handle.
struct Raw {
    // Borrowed from the target's renderer, which must outlive this object; only the texture is
    // owned here.
    SDL_Renderer* r = nullptr;
    SDL_Texture* tex = nullptr;
    bool window = false;

    explicit Raw(Target* t) : r(static_cast<SDL_Renderer*>(t->renderer->nativeHandle())), window(t->window) {
        // A second texture is made from the same pixels, since the raw side draws without the
        // engine's texture objects.
        std::vector<uint8_t> px = scene().texture->getPixels();
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16);
        SDL_UpdateTexture(tex, nullptr, px.data(), 16 * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    ~Raw() { SDL_DestroyTexture(tex); }

    void frame() {
        Scene& s = scene();
        // Both sides share the SDL renderer, so a clip rectangle left by an engine frame would
        // otherwise cut this one.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, s.verts.data(), int(s.verts.size()), s.indices.data(),
                           int(s.indices.size()));
        // SDL may queue draw commands, so the frame has to present or flush; otherwise part of the
        // drawing could fall outside the measured time.
        if (window) {
            SDL_RenderPresent(r);
        } else {
            SDL_RenderFlush(r);
        }
    }
};

// Clears to the same opaque black as Raw::frame, so both sides pay for the same clear.
void engineFrame(Target* t) {
    t->renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
    scene().root->visit(*t->renderer, engine::AffineTransform::identity(), 1);
    t->renderer->endFrame();
}

void BM_Engine(benchmark::State& state) {
    Target* t = target(int(state.range(0)));
    if (!t) {
        state.SkipWithError("renderer not available");
        return;
    }
    for (auto _ : state) engineFrame(t);
    state.SetLabel(t->name);
    state.counters["batches"] = double(t->renderer->batchesDrawn());
}

void BM_RawGeometry(benchmark::State& state) {
    Target* t = target(int(state.range(0)));
    if (!t) {
        state.SkipWithError("renderer not available");
        return;
    }
    Raw raw(t);
    for (auto _ : state) raw.frame();
    state.SetLabel(t->name);
}

// The argument is the kind passed to target(); one that is unavailable is reported as skipped with
// an error.
BENCHMARK(BM_Engine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double millisSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes a copy because sorting reorders it. The list must not be empty; 41 values give index 20,
// the exact middle.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Engine and raw frames alternate, so drift in a shared machine hits both alike; medians of each.
void printRatio(int kind, int frames) {
    Target* t = target(kind);
    if (!t) {
        std::printf("draw: renderer %d not available here\n", kind);
        return;
    }
    Raw raw(t);
    // One untimed frame of each side keeps first-frame costs out of the samples.
    engineFrame(t);
    raw.frame();
    std::vector<double> e, r;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        engineFrame(t);
        e.push_back(millisSince(t0));
        t0 = std::chrono::steady_clock::now();
        raw.frame();
        r.push_back(millisSince(t0));
    }
    double me = median(e), mr = median(r);
    std::printf(
        "draw %d sprites, SDL renderer '%s' (%s), median of %d alternating frames: engine %.3f ms, "
        "raw SDL_RenderGeometry %.3f ms, ratio %.3f\n",
        kSprites, t->name.c_str(), kind == 0 ? "software on an offscreen surface" : "hidden window", frames,
        me, mr, mr > 0 ? me / mr : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // A smoke run (a tiny --benchmark_min_time) keeps the ratio pass short too.
    bool smoke = false;
    // Read before Initialize, which removes the flags it recognises from argv. Only values
    // beginning with 0.0 count as a smoke run: 0.01 does, 0.5 does not.
    for (int i = 1; i < argc; ++i) smoke |= std::string(argv[i]).rfind("--benchmark_min_time=0.0", 0) == 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Smoke runs take 3 frames, the software renderer 41 and the window 201; odd counts leave a
    // single middle sample for the median.
    for (int kind = 0; kind < 2; ++kind) printRatio(kind, smoke ? 3 : kind == 0 ? 41 : 201);
    // The scene is a function-local static, so without this its node and texture would live on
    // until static destruction, after main has returned.
    scene().root = nullptr;
    scene().texture = nullptr;
    benchmark::Shutdown();
    return 0;
}
