// SPDX-License-Identifier: MIT
#pragma once
// What the tests that look at a drawn frame share: whether a piece shows, its box on the screen, and the
// scene drawn as the next frame would draw it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"

namespace harness {

// The node and every parent visible and not wholly faded.
inline bool shown(const engine::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

// The node's content box in world points.
inline engine::Rect worldRect(const engine::Node* n) {
    using engine::Vec2;
    const engine::Size s = n->getContentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
        const Vec2 w = n->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The running scene drawn as the next frame would draw it, without moving time; its RGBA rows.
inline std::vector<uint8_t> drawNow() {
    auto& d = engine::Director::getInstance();
    engine::Renderer& r = *d.getRenderer();
    r.beginFrame(engine::Color4B(0, 0, 0, 255));
    d.getRunningScene()->planVeil(r);
    d.getRunningScene()->visit(r, engine::AffineTransform::identity(), 1.0f);
    r.endFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    r.readPixels(rgba, w, h);
    return rgba;
}

}  // namespace harness
