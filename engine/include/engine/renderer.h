// SPDX-License-Identifier: MIT
#pragma once
// What nodes draw through. Backends: SDL (window or offscreen pixels) and null (counts, draws nothing).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Node;
class Texture2D;

enum class BlendMode { Alpha, Additive };

struct Vertex {
    Vec2 pos;       // world design points
    Color4B color;  // multiplied with the texture (tint and opacity)
    float u = 0, v = 0;
};

// A part of a quad in its own coordinates: s runs from corner 0 (bl) to corner 1 (br), t from corner 0 to
// corner 2 (tl), each from 0 to 1. Parts that tile the unit square draw exactly what the whole quad draws.
struct QuadPart {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

// The corners of `part` of `quad`, interpolated (positions, colours and texture coordinates).
void quadPartCorners(const Vertex quad[4], const QuadPart& part, Vertex out[4]);

// A black see-through cover over the whole frame (a dialog dimming what lies under it). Blending is linear,
// so drawing everything under it darkened by what it lets through gives the same picture without filling
// the cover: one screen less a frame.
struct Veil {
    Vertex quad[4];     // the cover's corners in world points (bl, br, tl, tr); colours unused
    uint8_t alpha = 0;  // the cover's alpha as drawn (its texels' times its opacity)
    // Where the cover is not plain black (a hole to look through), so it is drawn there as it is: boxes
    // in world points from corner (x0, y0) to (x1, y1), apart but for shared edges given as equal numbers.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::vector<Box> holes;
};

class Renderer {
  public:
    Renderer();  // joins the registry that texture destruction notifies
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual void beginFrame(const Color4B& clear) = 0;
    // Two triangles: bl, br, tl, tr. A null texture fills with the vertex colour.
    virtual void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) = 0;
    // Draws only `part` of the quad, sampled as the whole quad would be (pictures skip their empty tiles).
    virtual void drawQuadPart(Texture2D* texture, const Vertex quad[4], BlendMode blend,
                              const QuadPart& part);
    // Clipping rectangles in world design points nest (the intersection applies).
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;  // presents (window) or finishes the offscreen frame

    // The last finished frame as RGBA rows, top row first; false when the backend keeps no pixels.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba;
        (void)width;
        (void)height;
        return false;
    }
    // A window keeps no copy of its frames unless asked (reading back costs a stall every frame). An
    // offscreen renderer fills every frame unless told not to; then it records each frame and fills it only
    // if it is read, which saves most of a headless run's cost.
    virtual void setKeepFrames(bool /*keep*/) {}
    // Keeps only the next finished frame, for a screenshot of that one frame.
    virtual void keepNextFrame() {}
    bool saveScreenshot(const std::string& pngPath);  // one log line and false on failure
    // Called when a texture is destroyed so the backend can drop its copy.
    virtual void forgetTexture(Texture2D* /*texture*/) {}
    // The graphics context lost what it held (a phone's GL context, render targets): every texture is
    // uploaded again from the pixels the engine keeps; `deviceLost` also rebuilds the backend's own state.
    // Returns false when the backend could not be rebuilt (one log line).
    virtual bool restoreTextures(bool /*deviceLost*/) { return true; }
    // How many textures the backend holds a copy of now (they are uploaded on first draw).
    virtual size_t texturesHeld() const { return 0; }
    // The backend's own handle (an SDL_Renderer* for the SDL backends), for tools that draw beside us.
    virtual void* nativeHandle() const { return nullptr; }
    // A short name of what draws ("software", "opengl", "null"), for benchmarks and logs.
    virtual std::string backendName() const { return "null"; }

    uint64_t quadsDrawn() const { return mQuads; }      // in the current/last frame
    uint64_t batchesDrawn() const { return mBatches; }  // geometry submissions in the current/last frame
    // Pixels the quads of the current/last frame covered (cut to the frame and the clip), and that as
    // screens: how many times over the frame was filled. The clear is not counted.
    uint64_t pixelsFilled() const { return uint64_t(mFill + 0.5); }
    double screensFilled() const;

    // Quick drawing skips what cannot show (fully transparent or outside the frame or the clip), lets
    // pictures skip their empty tiles and takes the filler's fast paths. Off, every quad is drawn whole
    // through the general filler: the reference that picture tests compare the quick draw with.
    void setQuickDrawing(bool on) { mQuick = on; }
    bool quickDrawing() const { return mQuick; }

    // Design points map to pixels with the director's content scale and visible origin; tests and tools
    // may pin the mapping instead (scale pixels per point, origin = the design point at the lower left).
    void setFixedMapping(float scale, Vec2 origin);
    void clearFixedMapping() { mFixedMapping = false; }

    // Pixel boxes [l, r) x [t, b), rows from the top.
    struct PixelBox {
        int l = 0, t = 0, r = 0, b = 0;
        bool dark = true;
    };
    // Folding a cover into what lies under it (Node::planVeil finds it; only with quick drawing and a
    // backend that can). After beginFrame and before anything is drawn: whether `veil` covers the whole
    // frame, axis-aligned, with a hole small enough to be worth it; then `setVeil` names the cover.
    virtual bool foldsVeils() const { return false; }
    bool veilsFrame(const Veil& veil) const;
    void setVeil(Node* cover, const Veil& veil);
    const Node* veilCover() const { return mVeilCover; }
    // The draw walk at the cover: what follows is drawn as it is. Gives how many hole boxes the cover
    // must still be drawn in, each inside pushVeilHole(i) ... popClip().
    int reachVeil();
    void pushVeilHole(int i);
    // Whether quick drawing would skip every part of the quad: it lies wholly a pixel or more beyond the
    // frame (a part's corners are mixes of the quad's, so none of them can reach a pixel of it).
    bool partsMissFrame(const Vertex quad[4]) const;
    float pixelsPerPoint() const { return mFillScale; }  // in the current frame
    double framePixels() const { return double(mFillWidth) * double(mFillHeight); }

  protected:
    // The mapping to use for this frame, read at beginFrame.
    void currentMapping(float& scale, Vec2& origin) const;
    // Starts the fill count of a frame of width x height pixels drawn with this mapping.
    void beginFill(float scale, Vec2 origin, int width, int height);
    // Counts the pixels the quad covers inside the pixel box [l, r) x [t, b); false when quick drawing
    // may skip it (it covers nothing there or is fully transparent).
    bool admitQuad(const Vertex quad[4], float l, float t, float r, float b);
    // Keeps the frame's plain rectangles: `quad` was just admitted, under no clip when `unclipped`.
    void notePlain(const Vertex quad[4], bool unclipped);
    // Whether quick drawing may clear the frame to the quad's colour instead (call only with no clip
    // pushed): an untextured opaque rectangle over the whole frame hides everything drawn before it; one
    // over most of a frame that holds only a clear of an opaque `cleared` colour and plain opaque
    // rectangles does too, when what it leaves uncovered shows one colour: the rest is then filled with
    // that colour (`strips`, `stripCount` of them, at most 4). Call it for every quad drawn without a clip
    // before admitQuad, which learns from it which quads keep the frame plain.
    bool planClear(Texture2D* texture, const Vertex quad[4], BlendMode blend, const Color4B& cleared,
                   bool onlyCleared, Vertex strips[4][4], int& stripCount);
    // Whether quads are drawn darkened now, and how: a colour as it shows under the cover.
    bool veilShading() const { return mVeilOn; }
    Color4B veiled(const Color4B& c) const;
    // How a quad is drawn while veiled: whole and darkened (none), whole as it is (one, not darkened),
    // or in pieces around and inside the holes, each drawn clipped to its box, darkened outside them.
    const std::vector<PixelBox>& veilPieces(const Vertex quad[4]);
    const std::vector<PixelBox>& veilHoles() const { return mHoles; }
    // A clip given in pixels (rows from the top); nests like pushClip and is popped by popClip.
    virtual void pushPixelClip(int l, int t, int r, int b);
    // Called when a veil is set, the frame only cleared so far: a clear that the veil changes is redone.
    virtual void veilSet() {}
    void endVeil();  // at the frame's end
    // A plain opaque rectangle drawn since the frame was last cleared, in pixels (rows from the top).
    struct PlainBox {
        int l = 0, t = 0, r = 0, b = 0;
        Color4B color;
    };
    uint64_t mQuads = 0;
    uint64_t mBatches = 0;
    bool mFixedMapping = false;
    float mFixedScale = 1;
    Vec2 mFixedOrigin;
    bool mQuick = true;
    double mFill = 0;
    float mFillScale = 1;
    Vec2 mFillOrigin;
    int mFillWidth = 0, mFillHeight = 0;
    Node* mVeilCover = nullptr;
    Ptr<Ref> mVeilHold;  // the cover stays alive until the frame ends, so its address names only it
    bool mVeilOn = false;
    int mVeilKeep = 255;  // what the cover lets through, of 255
    std::vector<PixelBox> mHoles;
    PixelBox mHoleBounds;
    std::vector<PixelBox> mPieces;
    std::vector<int> mCuts;

  private:
    // The colour the frame shows everywhere outside `box` when it holds `cleared` under `plain`; false
    // when that is not one colour.
    bool oneColourAround(const PixelBox& box, const Color4B& cleared, const std::vector<PlainBox>& plain,
                         Color4B& colour);
    // Since the last clear the frame holds only plain opaque rectangles (mPlain, in drawing order).
    bool mPlainOnly = true;
    std::vector<PlainBox> mPlain;
    // The quad planClear last saw, when it was a plain opaque rectangle: admitQuad keeps it in mPlain if
    // it is the next quad drawn, whole.
    bool mPlainNext = false;
    Vertex mPlainQuad[4];
    PlainBox mPlainBox;
    std::vector<int> mGridX, mGridY;
};

namespace detail {
// Texture2D's destructor tells every live renderer to drop its copy.
void notifyTextureDestroyed(Texture2D* texture);
}  // namespace detail

// Draws nothing; for logic tests and benchmarks of game logic.
std::unique_ptr<Renderer> createNullRenderer();
// SDL renderer into a window owned by the caller (an SDL_Window*, passed as void* to keep SDL out).
std::unique_ptr<Renderer> createSdlWindowRenderer(void* sdlWindow);
// SDL software renderer into an offscreen surface of width x height pixels; needs no display.
std::unique_ptr<Renderer> createSdlOffscreenRenderer(int width, int height);

}  // namespace engine
