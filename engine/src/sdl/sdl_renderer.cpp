// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "sdl/soft_raster.h"

namespace engine {

namespace {

// Textured quads through SDL_RenderGeometry, batched while texture and blend stay the same; offscreen
// pictures fill their quads themselves (SoftRaster) and hand SDL only what that cannot draw.
// Colours are straight (not pre-multiplied) alpha: SDL_BLENDMODE_BLEND and SDL_BLENDMODE_ADD.
class SdlRenderer : public Renderer {
  public:
    SdlRenderer(SDL_Renderer* r, SDL_Surface* target, bool keepFrames)
        : mRenderer(r), mTarget(target), mKeepFrames(keepFrames) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0 && info.name) mName = info.name;
        if (mTarget)
            mRaster.setTarget(static_cast<uint8_t*>(mTarget->pixels), mTarget->w, mTarget->h, mTarget->pitch);
    }

    ~SdlRenderer() override {
        mOps.clear();  // lets go of the recorded frame's pictures while this renderer can still forget them
        for (auto& [tex, handle] : mTextures)
            if (handle) SDL_DestroyTexture(handle);
        SDL_DestroyRenderer(mRenderer);
        if (mTarget) SDL_FreeSurface(mTarget);
    }

    void beginFrame(const Color4B& clear) override {
        mQuads = 0;
        mBatches = 0;
        mInFrame = true;
        currentMapping(mScale, mOrigin);
        if (SDL_GetRendererOutputSize(mRenderer, &mWidth, &mHeight) != 0) mWidth = mHeight = 0;
        beginFill(mScale, mOrigin, mWidth, mHeight);
        mRaster.setFastPaths(mQuick);
        mClips.clear();
        mRunOpen = false;
        mCleared = clear;
        mOnlyCleared = true;
        SDL_RenderSetClipRect(mRenderer, nullptr);
        if (mTarget) {
            mOps.clear();
            mPending = false;
            mRecording = !mKeepFrames && !mKeepNext;
            mKeepNext = false;
            mFrameClear = clear;
            mFrameQuick = mQuick;
            SDL_RenderFlush(mRenderer);  // nothing of the last frame may land on this one
            if (!mRecording) mRaster.clear(clear);
            return;
        }
        SDL_SetRenderDrawColor(mRenderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(mRenderer);
    }

    void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) override {
        draw(texture, quad, blend, nullptr);
    }

    void drawQuadPart(Texture2D* texture, const Vertex quad[4], BlendMode blend,
                      const QuadPart& part) override {
        draw(texture, quad, blend, &part);
    }

    void draw(Texture2D* texture, const Vertex whole[4], BlendMode blend, const QuadPart* part) {
        if (clipIsEmpty()) return;
        Vertex strips[4][4];
        int stripCount = 0;
        if (mClips.empty() && !part &&
            planClear(texture, whole, blend, mCleared, mOnlyCleared, strips, stripCount)) {
            clearTo(whole[0].color);
            for (int i = 0; i < stripCount; ++i) draw(nullptr, strips[i], BlendMode::Alpha, nullptr);
            return;
        }
        clearHoles();
        if (!veilShading()) {
            drawPlain(texture, whole, blend, part);
            return;
        }
        Vertex dark[4];
        for (int i = 0; i < 4; ++i) {
            dark[i] = whole[i];
            dark[i].color = veiled(whole[i].color);
        }
        Vertex sub[4];
        if (part) quadPartCorners(whole, *part, sub);
        const std::vector<PixelBox>& pieces = veilPieces(part ? sub : whole);
        if (pieces.size() <= 1) {
            drawPlain(texture, pieces.size() == 1 && !pieces[0].dark ? whole : dark, blend, part);
            return;
        }
        // Each pixel lies in exactly one piece, so nothing is filled twice.
        for (const PixelBox& p : pieces) {
            pushPixelClip(p.l, p.t, p.r, p.b);
            if (!clipIsEmpty()) drawPlain(texture, p.dark ? dark : whole, blend, part);
            popClip();
        }
    }

    void drawPlain(Texture2D* texture, const Vertex whole[4], BlendMode blend, const QuadPart* part) {
        Vertex sub[4];
        const Vertex* quad = whole;
        if (part) {
            quadPartCorners(whole, *part, sub);
            quad = sub;
        }
        if (mClips.empty()) {
            if (!admitQuad(quad, 0, 0, float(mWidth), float(mHeight))) return;
        } else {
            const SDL_Rect& c = mClips.back();
            if (!admitQuad(quad, float(c.x), float(c.y), float(c.x + c.w), float(c.y + c.h))) return;
        }
        mOnlyCleared = false;
        if (mRecording) {
            Op op{Op::Quad,
                  Ptr<Texture2D>(texture),
                  {whole[0], whole[1], whole[2], whole[3]},
                  blend,
                  part != nullptr,
                  part ? *part : QuadPart{},
                  {},
                  {}};
            mOps.push_back(std::move(op));
            ++mQuads;
            return;
        }
        fill(texture, whole, quad, blend, part);
    }

    // `quad` is `whole`, or its `part`.
    void fill(Texture2D* texture, const Vertex whole[4], const Vertex quad[4], BlendMode blend,
              const QuadPart* part) {
        // The filler takes the whole quad and the part, so a part samples exactly as the whole would.
        if (mTarget && rasterQuad(texture, whole, blend, part)) return;
        mRunOpen = false;
        SDL_Texture* handle = nullptr;
        if (texture) {
            // Runs of one texture skip the lookup.
            if (texture == mLastTexture) {
                handle = mLastHandle;
            } else {
                if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
                handle = upload(texture);
                mLastTexture = texture;
                mLastHandle = handle;
            }
            if (!handle) return;
        }
        if (!mVerts.empty() && (handle != mBatchTexture || blend != mBatchBlend)) flush();
        mBatchTexture = handle;
        mBatchBlend = blend;
        const size_t base = mVerts.size();
        mVerts.resize(base + 4);
        SDL_Vertex* out = mVerts.data() + base;
        const float h = float(mHeight);
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = quad[i];
            out[i].position.x = (v.pos.x - mOrigin.x) * mScale;
            out[i].position.y = h - (v.pos.y - mOrigin.y) * mScale;
            out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
            out[i].tex_coord.x = v.u;
            out[i].tex_coord.y = v.v;
        }
        // bl, br, tl, tr -> (bl, br, tl) and (tl, br, tr)
        const int b = int(base);
        const size_t ib = mIndices.size();
        mIndices.resize(ib + 6);
        int* idx = mIndices.data() + ib;
        idx[0] = b;
        idx[1] = b + 1;
        idx[2] = b + 2;
        idx[3] = b + 2;
        idx[4] = b + 1;
        idx[5] = b + 3;
        ++mQuads;
    }

    void pushClip(const Rect& worldRect) override {
        float x0 = (worldRect.getMinX() - mOrigin.x) * mScale;
        float x1 = (worldRect.getMaxX() - mOrigin.x) * mScale;
        float yTop = float(mHeight) - (worldRect.getMaxY() - mOrigin.y) * mScale;
        float yBottom = float(mHeight) - (worldRect.getMinY() - mOrigin.y) * mScale;
        pushPixelClip(int(std::lround(std::min(x0, x1))), int(std::lround(std::min(yTop, yBottom))),
                      int(std::lround(std::max(x0, x1))), int(std::lround(std::max(yTop, yBottom))));
    }

    void pushPixelClip(int l, int t, int r, int b) override {
        flush();
        mRunOpen = false;
        if (!mClips.empty()) {
            const SDL_Rect& p = mClips.back();
            l = std::max(l, p.x);
            t = std::max(t, p.y);
            r = std::min(r, p.x + p.w);
            b = std::min(b, p.y + p.h);
        }
        SDL_Rect rect{l, t, std::max(0, r - l), std::max(0, b - t)};
        if (mRecording) mOps.push_back(Op{Op::Push, {}, {}, BlendMode::Alpha, false, {}, {}, rect});
        mClips.push_back(rect);
        applyClip();
    }

    void popClip() override {
        flush();
        mRunOpen = false;
        if (mClips.empty()) {
            logWarning("renderer: popClip without a matching pushClip");
            return;
        }
        if (mRecording) mOps.push_back(Op{Op::Pop, {}, {}, BlendMode::Alpha, false, {}, {}, {}});
        mClips.pop_back();
        applyClip();
    }

    void endFrame() override {
        clearHoles();
        endVeil();
        flush();
        if (!mClips.empty()) {
            logWarning("renderer: a clip rectangle was left pushed at the end of the frame");
            mClips.clear();
            SDL_RenderSetClipRect(mRenderer, nullptr);
        }
        mInFrame = false;
        if (mTarget) {
            SDL_RenderFlush(mRenderer);
            mPending = mRecording;
            mRecording = false;
            return;
        }
        if (mKeepFrames || mKeepNext) captureWindow();
        mKeepNext = false;
        SDL_RenderPresent(mRenderer);
    }

    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!mTarget) {
            if (mLast.empty()) return false;
            rgba = mLast;
            width = mLastW;
            height = mLastH;
            return true;
        }
        if (mInFrame) return false;  // the surface holds a half-drawn frame
        if (mPending) fillRecorded();
        SDL_RenderFlush(mRenderer);
        width = mTarget->w;
        height = mTarget->h;
        rgba.resize(size_t(width) * size_t(height) * 4);
        if (SDL_MUSTLOCK(mTarget)) SDL_LockSurface(mTarget);
        const auto* src = static_cast<const uint8_t*>(mTarget->pixels);
        for (int y = 0; y < height; ++y)
            std::memcpy(rgba.data() + size_t(y) * size_t(width) * 4, src + size_t(y) * size_t(mTarget->pitch),
                        size_t(width) * 4);
        if (SDL_MUSTLOCK(mTarget)) SDL_UnlockSurface(mTarget);
        return true;
    }

    void setKeepFrames(bool keep) override {
        mKeepFrames = keep;
        if (!keep) mLast.clear();
    }

    void keepNextFrame() override { mKeepNext = true; }

    void forgetTexture(Texture2D* texture) override {
        mRaster.forget(texture);
        if (texture == mRunTexture) mRunOpen = false;
        if (texture == mLastTexture) {
            mLastTexture = nullptr;
            mLastHandle = nullptr;
        }
        auto it = mTextures.find(texture);
        if (it == mTextures.end()) return;
        if (mBatchTexture && mBatchTexture == it->second) flush();
        if (it->second) SDL_DestroyTexture(it->second);
        mTextures.erase(it);
    }

    bool restoreTextures(bool deviceLost) override {
        if (mBatchTexture) flush();
        mRunOpen = false;
        mLastTexture = nullptr;
        mLastHandle = nullptr;
        for (auto& [tex, handle] : mTextures)
            if (handle) SDL_DestroyTexture(handle);
        mTextures.clear();
        if (!deviceLost || mTarget) return true;
        // SDL's own state (shaders, buffers) lived in the lost context too: start the renderer afresh.
        SDL_Window* window = SDL_RenderGetWindow(mRenderer);
        SDL_RendererInfo info{};
        const Uint32 flags =
            SDL_GetRendererInfo(mRenderer, &info) == 0 ? info.flags : Uint32(SDL_RENDERER_ACCELERATED);
        SDL_DestroyRenderer(mRenderer);
        mRenderer = window ? SDL_CreateRenderer(window, -1, flags & ~SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!mRenderer && window) mRenderer = SDL_CreateRenderer(window, -1, 0);
        if (!mRenderer) {
            logError(std::string("renderer: cannot start again after the device was lost: ") +
                     SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    size_t texturesHeld() const override { return mTextures.size(); }

    // The frame's alpha then stays opaque, so only the colours need darkening.
    bool foldsVeils() const override { return mCleared.a == 255; }
    void* nativeHandle() const override { return mRenderer; }
    std::string backendName() const override { return mName; }

  private:
    // Fills a quad straight into the offscreen surface; false when SDL has to draw it.
    bool rasterQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend, const QuadPart* part) {
        if (texture && (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)) return true;
        Vertex px[4];
        const float h = float(mHeight);
        for (int i = 0; i < 4; ++i) {
            px[i] = quad[i];
            px[i].pos = {(quad[i].pos.x - mOrigin.x) * mScale, h - (quad[i].pos.y - mOrigin.y) * mScale};
        }
        // What SDL still holds must land first.
        if (!mVerts.empty()) flush();
        if (mSdlQueued) {
            SDL_RenderFlush(mRenderer);
            mSdlQueued = false;
        }
        detail::PixelRect clip;
        if (!mClips.empty()) clip = {mClips.back().x, mClips.back().y, mClips.back().w, mClips.back().h};
        if (!mRaster.fill(texture, px, blend, mClips.empty() ? nullptr : &clip, part)) return false;
        // Counted like SDL batches: a run of one texture and blend between clip changes is one batch.
        if (!mRunOpen || texture != mRunTexture || blend != mRunBlend) {
            ++mBatches;
            mRunOpen = true;
            mRunTexture = texture;
            mRunBlend = blend;
        }
        ++mQuads;
        return true;
    }

    // What is queued lands first, so the clear replaces it in order.
    void clearTo(const Color4B& c) {
        ++mQuads;
        clearFrame(c);
    }

    void clearFrame(const Color4B& c) {
        mCleared = c;
        mOnlyCleared = true;
        flush();
        mRunOpen = false;
        const Color4B shown = veilShading() ? veiled(c) : c;
        // Under the cover's holes the clear shows as it is: filled there before the next quad is drawn
        // (a clear that follows replaces it).
        mHolesToClear = veilShading() && !(shown == c);
        if (mRecording) {
            // With no clip pushed a clear covers all that was recorded before it.
            if (mClips.empty()) {
                mOps.clear();
                mFrameClear = shown;
            } else {
                mOps.push_back(Op{Op::Clear, {}, {}, BlendMode::Alpha, false, {}, shown, {}});
            }
            return;
        }
        fillClear(shown);
    }

    void fillClear(const Color4B& c) {
        if (mTarget) {
            if (mSdlQueued) {
                SDL_RenderFlush(mRenderer);
                mSdlQueued = false;
            }
            mRaster.clear(c);
            return;
        }
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(mRenderer);
    }

    void clearHoles() {
        if (!mHolesToClear) return;
        mHolesToClear = false;
        const Color4B c = mCleared;
        const float h = float(mHeight);
        for (const PixelBox& p : veilHoles()) {
            Vertex q[4];
            for (int i = 0; i < 4; ++i) {
                const float x = float(i & 1 ? p.r : p.l), y = h - float(i & 2 ? p.t : p.b);
                q[i].pos = {x / mScale + mOrigin.x, y / mScale + mOrigin.y};
                q[i].color = c;
            }
            pushPixelClip(p.l, p.t, p.r, p.b);
            drawPlain(nullptr, q, BlendMode::Alpha, nullptr);
            popClip();
        }
        mOnlyCleared = true;
    }

    // The frame was only cleared: cleared again as the cover shows the clear.
    void veilSet() override {
        if (mOnlyCleared && mCleared.a == 255 && !(veiled(mCleared) == mCleared)) clearFrame(mCleared);
    }

    // Fills the recorded frame now that someone reads it, exactly as it would have been filled as drawn;
    // the frame's counts stay those it was drawn with.
    void fillRecorded() {
        mPending = false;
        const uint64_t quads = mQuads, batches = mBatches;
        const bool quick = mQuick;
        mQuick = mFrameQuick;
        mRaster.setFastPaths(mFrameQuick);
        mClips.clear();
        SDL_RenderSetClipRect(mRenderer, nullptr);
        mRunOpen = false;
        mRaster.clear(mFrameClear);
        for (const Op& op : mOps) {
            switch (op.kind) {
                case Op::Quad: {
                    Vertex sub[4];
                    if (op.hasPart) quadPartCorners(op.quad, op.part, sub);
                    fill(op.texture.get(), op.quad, op.hasPart ? sub : op.quad, op.blend,
                         op.hasPart ? &op.part : nullptr);
                    break;
                }
                case Op::Clear:
                    flush();
                    mRunOpen = false;
                    fillClear(op.color);
                    break;
                case Op::Push:
                    flush();
                    mRunOpen = false;
                    mClips.push_back(op.clip);
                    applyClip();
                    break;
                case Op::Pop:
                    flush();
                    mRunOpen = false;
                    if (!mClips.empty()) mClips.pop_back();
                    applyClip();
                    break;
            }
        }
        flush();
        SDL_RenderFlush(mRenderer);
        mSdlQueued = false;
        mClips.clear();
        SDL_RenderSetClipRect(mRenderer, nullptr);
        mOps.clear();
        mQuick = quick;
        mQuads = quads;
        mBatches = batches;
    }

    bool clipIsEmpty() const { return !mClips.empty() && (mClips.back().w <= 0 || mClips.back().h <= 0); }

    void applyClip() {
        if (mClips.empty()) {
            SDL_RenderSetClipRect(mRenderer, nullptr);
        } else if (!clipIsEmpty()) {
            SDL_RenderSetClipRect(mRenderer, &mClips.back());
        }
    }

    SDL_Texture* upload(Texture2D* texture) {
        auto it = mTextures.find(texture);
        if (it != mTextures.end()) return it->second;
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t && SDL_UpdateTexture(t, nullptr, texture->getPixels().data(), w * 4) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        if (!t) {
            // Remembered as null so a texture the backend cannot hold logs once, not every frame.
            logError("renderer: cannot upload a " + std::to_string(w) + "x" + std::to_string(h) +
                     " texture: " + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        mTextures.emplace(texture, t);
        return t;
    }

    void flush() {
        if (mVerts.empty()) return;
        SDL_BlendMode mode = mBatchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (mBatchTexture) {
            SDL_SetTextureBlendMode(mBatchTexture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(mRenderer, mode);
        }
        SDL_RenderGeometry(mRenderer, mBatchTexture, mVerts.data(), int(mVerts.size()), mIndices.data(),
                           int(mIndices.size()));
        ++mBatches;
        mSdlQueued = true;
        mVerts.clear();
        mIndices.clear();
    }

    void captureWindow() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        mLast.resize(size_t(w) * size_t(h) * 4);
        if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, mLast.data(), w * 4) != 0) {
            mLast.clear();
            return;
        }
        mLastW = w;
        mLastH = h;
    }

    // A drawing call of a frame that is filled only when read (offscreen, frames not kept).
    struct Op {
        enum Kind : uint8_t { Quad, Clear, Push, Pop } kind;
        Ptr<Texture2D> texture;  // held, so the frame can still be filled after its pictures are let go
        Vertex quad[4];
        BlendMode blend;
        bool hasPart;
        QuadPart part;
        Color4B color;  // Clear
        SDL_Rect clip;  // Push: in pixels, already cut to the enclosing clip
    };

    SDL_Renderer* mRenderer;
    SDL_Surface* mTarget;  // offscreen only
    // Offscreen: every frame is filled as drawn; otherwise frames are recorded and filled when read. A
    // window: every frame is read back.
    bool mKeepFrames;
    bool mKeepNext = false;
    bool mRecording = false;  // this offscreen frame is recorded, not filled
    bool mPending = false;    // the last finished frame is recorded and not filled yet
    std::vector<Op> mOps;
    Color4B mFrameClear;  // a recorded frame's first clear, in the colour it shows
    bool mFrameQuick = true;
    Color4B mCleared;            // what the frame was last cleared to
    bool mOnlyCleared = false;   // and nothing drawn since
    bool mHolesToClear = false;  // the clear still to be filled in under a cover's holes
    bool mInFrame = false;
    std::string mName = "sdl";
    int mWidth = 0, mHeight = 0;
    float mScale = 1;
    Vec2 mOrigin;
    std::unordered_map<Texture2D*, SDL_Texture*> mTextures;
    std::vector<SDL_Vertex> mVerts;
    std::vector<int> mIndices;
    SDL_Texture* mBatchTexture = nullptr;
    Texture2D* mLastTexture = nullptr;
    SDL_Texture* mLastHandle = nullptr;
    BlendMode mBatchBlend = BlendMode::Alpha;
    std::vector<SDL_Rect> mClips;
    std::vector<uint8_t> mLast;
    int mLastW = 0, mLastH = 0;
    detail::SoftRaster mRaster;  // offscreen only
    bool mSdlQueued = false;     // SDL holds drawing commands not yet run on the surface
    bool mRunOpen = false;
    Texture2D* mRunTexture = nullptr;
    BlendMode mRunBlend = BlendMode::Alpha;
};

}  // namespace

std::unique_ptr<Renderer> createSdlWindowRenderer(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) {
        logError("renderer: no window to draw into");
        return nullptr;
    }
    // Keep SDL's command batching even when a driver is forced through SDL_RENDER_DRIVER.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Presents wait for the display where the driver can, unless OS_VSYNC=0 (for measuring).
    const char* vsyncEnv = std::getenv("OS_VSYNC");
    const bool vsync = !(vsyncEnv && std::string(vsyncEnv) == "0");
    const Uint32 pace = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | pace);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | pace);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        logError(std::string("renderer: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderer>(r, nullptr, false);
}

std::unique_ptr<Renderer> createSdlOffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        logError("renderer: bad offscreen size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logError(std::string("renderer: cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        logError(std::string("renderer: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderer>(r, s, true);
}

}  // namespace engine
