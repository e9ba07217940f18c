// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

namespace {

// Counts what would be drawn (quads and the pixels they would fill); logic tests and benchmarks of game
// code run against it.
class NullRenderer : public Renderer {
  public:
    void beginFrame(const Color4B& clear) override {
        mCleared = clear;
        mOnlyCleared = true;
        mQuads = 0;
        mBatches = 0;
        currentMapping(mScale, mOrigin);
        const Size frame = Director::getInstance().getFrameSize();
        mHeight = float(std::max(0, int(std::lround(frame.height))));
        beginFill(mScale, mOrigin, int(std::lround(frame.width)), int(mHeight));
        mClips.assign(1, Box{0, 0, std::max(0.0f, std::round(frame.width)), mHeight});
    }
    void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) override {
        const Box& c = mClips.back();
        if (c.r <= c.l || c.b <= c.t) return;
        Vertex strips[4][4];
        int stripCount = 0;
        if (mClips.size() == 1 &&
            planClear(texture, quad, blend, mCleared, mOnlyCleared, strips, stripCount)) {
            ++mQuads;
            mCleared = quad[0].color;
            mOnlyCleared = true;
            for (int i = 0; i < stripCount; ++i) drawQuad(nullptr, strips[i], BlendMode::Alpha);
            return;
        }
        if (!admitQuad(quad, c.l, c.t, c.r, c.b)) return;
        ++mQuads;
        mOnlyCleared = false;
    }
    void pushClip(const Rect& worldRect) override {
        const float x0 = std::round((worldRect.getMinX() - mOrigin.x) * mScale);
        const float x1 = std::round((worldRect.getMaxX() - mOrigin.x) * mScale);
        const float y0 = std::round(mHeight - (worldRect.getMaxY() - mOrigin.y) * mScale);
        const float y1 = std::round(mHeight - (worldRect.getMinY() - mOrigin.y) * mScale);
        push(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    }
    void popClip() override {
        if (mClips.size() > 1) mClips.pop_back();
    }
    void endFrame() override { endVeil(); }
    // Pieces cut by a cover's hole fill what the whole quad fills, so only the cover itself is counted
    // differently: inside its hole alone.
    bool foldsVeils() const override { return mCleared.a == 255; }

  protected:
    void pushPixelClip(int l, int t, int r, int b) override { push(float(l), float(t), float(r), float(b)); }

  private:
    struct Box {
        float l = 0, t = 0, r = 0, b = 0;
    };
    void push(float l, float t, float r, float b) {
        if (mClips.empty()) mClips.push_back(Box{});
        const Box& p = mClips.back();
        mClips.push_back(Box{std::max(p.l, l), std::max(p.t, t), std::min(p.r, r), std::min(p.b, b)});
    }
    float mScale = 1, mHeight = 0;
    Color4B mCleared;
    bool mOnlyCleared = false;
    Vec2 mOrigin;
    std::vector<Box> mClips{Box{-1e9f, -1e9f, 1e9f, 1e9f}};  // before the first frame: anywhere
};

}  // namespace

std::unique_ptr<Renderer> createNullRenderer() {
    return std::make_unique<NullRenderer>();
}

}  // namespace engine
