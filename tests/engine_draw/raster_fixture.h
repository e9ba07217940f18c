// SPDX-License-Identifier: MIT
#pragma once
// What the offscreen filler's path tests draw on and with: a sheet of every kind of texel and a target of
// every kind of pixel, and a byte-for-byte comparison that names the first pixel apart.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace raster_test {

constexpr int kW = 150, kH = 110;
constexpr int kSheetW = 64, kSheetH = 48;

// Random texels, a quarter see-through, a quarter opaque, the rest in between, with an empty hole larger
// than a coverage block and an opaque band along the bottom, so the quick paths skip, copy and resume.
inline engine::Ptr<engine::Texture2D> sheet() {
    std::mt19937 rng(11);
    std::vector<uint8_t> px(size_t(kSheetW) * kSheetH * 4);
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            uint8_t* p = &px[(size_t(y) * kSheetW + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(rng());
            const unsigned kind = rng() % 4;
            p[3] = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(rng());
            if (x >= 20 && x < 44 && y >= 14 && y < 36) p[3] = 0;
            if (y >= 40 && x >= 3 && x < 57) p[3] = 255;
        }
    return engine::Texture2D::createFromPixels(std::move(px), kSheetW, kSheetH);
}

inline std::vector<uint8_t> background() {
    std::mt19937 rng(5);
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    for (uint8_t& b : px) b = uint8_t(rng());
    return px;
}

// Empty when the two frames are the same bytes, else where they first part.
inline std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "first differing byte at pixel (" + std::to_string(i / 4 % kW) + ", " +
                   std::to_string(i / 4 / kW) + ") channel " + std::to_string(i % 4);
    return "";
}

}  // namespace raster_test
