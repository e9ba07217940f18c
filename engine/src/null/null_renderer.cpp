// SPDX-License-Identifier: MIT
#include "engine/renderer.h"

namespace engine {

namespace {

// Counts what would be drawn; logic tests and benchmarks of game code run against it.
class NullRenderer : public Renderer {
  public:
    void beginFrame(const Color4B&) override {
        mQuads = 0;
        mBatches = 0;
    }
    void drawQuad(Texture2D*, const Vertex[4], BlendMode) override { ++mQuads; }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
};

}  // namespace

std::unique_ptr<Renderer> createNullRenderer() {
    return std::make_unique<NullRenderer>();
}

}  // namespace engine
