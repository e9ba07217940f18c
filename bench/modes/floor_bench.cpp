// SPDX-License-Identifier: MIT
// Every state of the game against the floor: one full-screen textured quad a frame on the same offscreen
// renderer, a picture of half the screen's size drawn at scale 2 as the game's own full-screen pictures
// are (about 0.6 ms a frame at 640x1136 here). One row a state
// (the menus, the guide, the game over dialog, the ball list, the style chooser, every mode at its starting
// speed, at its top speed and in the frames of the crash after a miss), with its offscreen cost per frame,
// that as floors, and the most screens its quads filled in any frame.
//
//   floor_bench [--size WxH]... [--frames N] [--filter TEXT]... [--floor-scale 1|2] [--check]
//
// "floors" is against that floor (or, with --floor-scale 1, the picture drawn one texel a pixel, a plain
// copy), "floors@1" always against the copy. --check exits 1 when a state costs more than 1.5 floors or
// fills more than 1.3 screens in a frame. The figures are times on this machine: a benchmark to read,
// never a test to gate on.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_states.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

using bench_states::Screen;
using harness::ModeHarness;
using Clock = std::chrono::steady_clock;

constexpr double kMostFloors = 1.5, kMostScreens = 1.3;
constexpr int kBatches = 5;
constexpr int kCrashFrames = 30;  // the shake after a miss lasts half a second

struct Size {
    int w, h;
};

struct Options {
    std::vector<Size> sizes;
    int frames = 12;  // frames a timed batch
    std::vector<std::string> filters;
    bool check = false;
    int floorScale = 2;  // pixels a texel of the floor's picture
};

struct Row {
    std::string name;
    double ms = 0;       // offscreen, a frame
    double screens = 0;  // the most of any measured frame
    bool shown = true;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of a few batches' mean frame times: steadier than one long run on a shared machine.
double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

harness::Options offscreen(const Size& size, harness::Hosting hosting) {
    harness::Options o;
    o.renderer = harness::RendererKind::Offscreen;
    o.hosting = hosting;
    o.frameWidth = size.w;
    o.frameHeight = size.h;
    return o;
}

std::vector<uint8_t> floorPixels(const Size& size) {
    std::vector<uint8_t> px(size_t(size.w) * size_t(size.h) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : uint8_t(i * 7 / 5);
    return px;
}

// The floor: a scene of one full-screen, opaque picture, one texel a pixel, stepped by the director as
// every state is. With `texelPixels` 2, the picture is half as wide and high and drawn at twice its size,
// as the game's own backgrounds are.
double floorMs(const Size& size, int frames, int texelPixels = 1) {
    ModeHarness h(offscreen(size, harness::Hosting::Minimal));
    const Size texels{size.w / texelPixels, size.h / texelPixels};
    auto texture = engine::Texture2D::createFromPixels(floorPixels(texels), texels.w, texels.h);
    engine::Director& d = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    auto picture = engine::Sprite::createWithTexture(texture.get());
    const engine::Size visible = d.getVisibleSize();
    const engine::Vec2 origin = d.getVisibleOrigin();
    picture->setScale(float(texelPixels) / d.getContentScale());
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    scene->addChild(picture);
    d.replaceScene(scene.get());
    for (int i = 0; i < 10; ++i) h.step();
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) h.step();
        batches.push_back(msSince(start) / frames);
    }
    return medianOf(batches);
}

// The same picture handed straight to the renderer, with no scene or director: what drawing alone costs.
double bareFloorMs(const Size& size, int frames) {
    auto renderer = engine::createSdlOffscreenRenderer(size.w, size.h);
    if (!renderer) return 0;
    renderer->setFixedMapping(1, {0, 0});
    auto texture = engine::Texture2D::createFromPixels(floorPixels(size), size.w, size.h);
    const float w = float(size.w), h = float(size.h);
    const engine::Color4B white(255, 255, 255, 255);
    const engine::Vertex quad[4] = {
        {{0, 0}, white, 0, 1}, {{w, 0}, white, 1, 1}, {{0, h}, white, 0, 0}, {{w, h}, white, 1, 0}};
    auto frame = [&] {
        renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
        renderer->drawQuad(texture.get(), quad, engine::BlendMode::Alpha);
        renderer->endFrame();
    };
    for (int i = 0; i < 10; ++i) frame();
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) frame();
        batches.push_back(msSince(start) / frames);
    }
    renderer->forgetTexture(texture.get());
    return medianOf(batches);
}

// Times `frame` in batches after a few frames of warming up; the fill is the most of any frame.
void timeFrames(Row& row, engine::Renderer* r, int frames, const std::function<void()>& frame) {
    for (int i = 0; i < 3; ++i) frame();
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        double sum = 0;
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            frame();
            sum += msSince(start);
            row.screens = std::max(row.screens, r->screensFilled());
        }
        batches.push_back(sum / frames);
    }
    row.ms = medianOf(batches);
}

Row screenRow(const std::string& name, Screen screen, int modeIndex, const Size& size, int frames) {
    Row row{name};
    ModeHarness h(offscreen(size, harness::Hosting::Scene));
    if (!bench_states::showScreen(h, screen, modeIndex)) {
        row.shown = false;
        return row;
    }
    timeFrames(row, h.renderer(), frames, [&] { h.step(); });
    return row;
}

enum class Phase { Start, Top, Crash };

Row modeRow(const std::string& name, const harness::ModePlay& play, Phase phase, const Size& size,
            int frames) {
    Row row{name};
    // In the game scene, as the player sees the mode: its backdrop, frame and score around the playfield.
    ModeHarness h(offscreen(size, harness::Hosting::Auto));
    Container* field = bench_states::playMode(h, play, phase != Phase::Start);
    if (!field) {
        row.shown = false;
        return row;
    }
    if (phase != Phase::Crash) {
        int n = 0;
        timeFrames(row, h.renderer(), frames, [&] {
            play.keepAlive(field);
            h.step();
            if (phase == Phase::Start && ++n % 600 == 0) play.setSpeed(field, false);  // stay near the start
        });
        row.shown = h.listener().count("onGameOver") == 0;
        return row;
    }
    // The frames of the crash itself, each once: the burst and the shake, as a miss begins them.
    field->showGameOver(field->getBall());
    double sum = 0;
    for (int i = 0; i < kCrashFrames; ++i) {
        const auto start = Clock::now();
        h.step();
        sum += msSince(start);
        row.screens = std::max(row.screens, h.renderer()->screensFilled());
    }
    row.ms = sum / kCrashFrames;
    return row;
}

bool wanted(const Options& o, const std::string& name) {
    if (o.filters.empty()) return true;
    for (const std::string& f : o.filters)
        if (name.find(f) != std::string::npos) return true;
    return false;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a.rfind("--benchmark_", 0) == 0) {
            continue;  // scripts/bench.sh hands every program the Google Benchmark options it was given
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--size" && more) {
            Size s{};
            if (std::sscanf(argv[++i], "%dx%d", &s.w, &s.h) != 2 || s.w <= 0 || s.h <= 0) return false;
            o.sizes.push_back(s);
        } else if (a == "--frames" && more) {
            o.frames = std::atoi(argv[++i]);
            if (o.frames <= 0) return false;
        } else if (a == "--floor-scale" && more) {
            o.floorScale = std::atoi(argv[++i]);
            if (o.floorScale != 1 && o.floorScale != 2) return false;
        } else if (a == "--filter" && more) {
            o.filters.push_back(argv[++i]);
        } else {
            return false;
        }
    }
    if (o.sizes.empty()) o.sizes = {{640, 1136}, {1080, 2340}};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: floor_bench [--size WxH]... [--frames N] [--filter TEXT]... [--floor-scale 1|2] "
                     "[--check]\n");
        return 2;
    }
    bool over = false;
    for (const Size& size : o.sizes) {
        const double before = floorMs(size, o.frames * 4, 1);
        if (before <= 0) {
            std::fprintf(stderr, "floor_bench: no offscreen renderer at %dx%d\n", size.w, size.h);
            return 2;
        }
        std::vector<Row> rows;
        auto screen = [&](const std::string& name, Screen s, int modeIndex = 0) {
            if (wanted(o, name)) rows.push_back(screenRow(name, s, modeIndex, size, o.frames));
        };
        screen("start menu", Screen::Menu);
        screen("first-run guide", Screen::Guide);
        screen("ball list", Screen::BallList);
        screen("style chooser", Screen::StyleChooser);
        for (const char* title : {"FOLLOW", "FLOORS", "TUNNEL", "SNAKE"}) {
            const int index = bench_states::modeIndexOf(title);
            if (index >= 0) screen(std::string("game over over ") + title, Screen::GameOver, index);
        }
        for (const harness::ModePlay* play : harness::allModePlays()) {
            const std::string title = bench_states::modeTitle(play->modeIndex);
            if (title.empty()) continue;
            const std::pair<const char*, Phase> phases[] = {
                {" at start", Phase::Start}, {" at top speed", Phase::Top}, {" after a miss", Phase::Crash}};
            for (const auto& [suffix, phase] : phases) {
                const std::string name = title + suffix;
                if (wanted(o, name)) rows.push_back(modeRow(name, *play, phase, size, o.frames));
            }
        }
        // On both sides of the rows, so a machine that slows down meanwhile shows in both.
        const double copy = (before + floorMs(size, o.frames * 4, 1)) / 2;
        const double floor = o.floorScale == 1 ? copy : floorMs(size, o.frames * 4, o.floorScale);
        std::printf(
            "%dx%d, offscreen SDL renderer (our filler): floor %.3f ms a frame (the picture at scale %d); "
            "drawn one texel a pixel %.3f ms, with no scene %.3f ms\n",
            size.w, size.h, floor, o.floorScale, copy, bareFloorMs(size, o.frames * 4));
        std::printf("%-32s %9s %8s %8s %8s\n", "state", "ms", "floors", "floors@1", "screens");
        for (const Row& row : rows) {
            if (!row.shown) {
                std::printf("%-32s %9s %8s %8s %8s  NOT SHOWN\n", row.name.c_str(), "-", "-", "-", "-");
                over = true;
                continue;
            }
            const bool bad = row.ms / floor > kMostFloors || row.screens > kMostScreens;
            over = over || bad;
            std::printf("%-32s %9.3f %8.2f %8.2f %8.2f%s\n", row.name.c_str(), row.ms, row.ms / floor,
                        row.ms / copy, row.screens, bad ? "  OVER" : "");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return o.check && over ? 1 : 0;
}
