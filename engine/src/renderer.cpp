// SPDX-License-Identifier: MIT
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

namespace {
// Renderers alive right now; textures die on the main thread only, so no lock. Never destroyed, because
// cached textures are released by static destructors that may run after this list's would.
std::vector<Renderer*>& liveRenderers() {
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

Renderer::Renderer() {
    // The list holds plain pointers, so the destructor has to take this one out again or
    // notifyTextureDestroyed would call into a dead renderer.
    liveRenderers().push_back(this);
}

Renderer::~Renderer() {
    auto& list = liveRenderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void detail::notifyTextureDestroyed(Texture2D* texture) {
    // The loop walks the live list directly, so forgetTexture must not create or destroy a
    // renderer: either would change the vector under the iteration.
    for (Renderer* r : liveRenderers()) r->forgetTexture(texture);
}

// From here on currentMapping answers with these two values and leaves the Director alone. The
// guard it puts on the Director's scale does not cover them, so the caller must pass a positive
// scale.
void Renderer::setFixedMapping(float scale, Vec2 origin) {
    mFixedMapping = true;
    mFixedScale = scale;
    mFixedOrigin = origin;
}

void Renderer::currentMapping(float& scale, Vec2& origin) const {
    if (mFixedMapping) {
        scale = mFixedScale;
        origin = mFixedOrigin;
        return;
    }
    Director& d = Director::getInstance();
    scale = d.getContentScale();
    origin = d.getVisibleOrigin();
    // Written as a negated test so that NaN falls back to 1 as well; a plain scale <= 0 would let
    // it through.
    if (!(scale > 0)) scale = 1;
}

namespace {
// Bilinear in (s, t), so neighbouring parts compute their shared corners from the same numbers.
inline float mixCorners(float s, float t, float a0, float a1, float a2, float a3) {
    // a0 and a1 sit at t = 0, a2 and a3 at t = 1, with s running from the first to the second of
    // each pair. Corners 0, 10, 20, 30 at s = t = 0.5 give 5 and 25 along the two edges, then 15.
    return (a0 * (1 - s) + a1 * s) * (1 - t) + (a2 * (1 - s) + a3 * s) * t;
}

inline uint8_t mixChannel(float s, float t, uint8_t c0, uint8_t c1, uint8_t c2, uint8_t c3) {
    // Clamping comes before the cast because a value just past 255 would wrap to a dark one.
    // Channels 0 and 255 mixed half way give 127.5, which rounds to 128.
    return uint8_t(std::lround(std::clamp(mixCorners(s, t, c0, c1, c2, c3), 0.0f, 255.0f)));
}

inline Vertex cornerAt(const Vertex q[4], float s, float t, bool oneColour) {
    const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
    Vertex v;
    v.pos = {mixCorners(s, t, a.pos.x, b.pos.x, c.pos.x, d.pos.x),
             mixCorners(s, t, a.pos.y, b.pos.y, c.pos.y, d.pos.y)};
    // One colour at every corner mixes back to itself (the error is far below half a level).
    if (oneColour) {
        v.color = a.color;
    } else {
        v.color = {mixChannel(s, t, a.color.r, b.color.r, c.color.r, d.color.r),
                   mixChannel(s, t, a.color.g, b.color.g, c.color.g, d.color.g),
                   mixChannel(s, t, a.color.b, b.color.b, c.color.b, d.color.b),
                   mixChannel(s, t, a.color.a, b.color.a, c.color.a, d.color.a)};
    }
    v.u = mixCorners(s, t, a.u, b.u, c.u, d.u);
    v.v = mixCorners(s, t, a.v, b.v, c.v, d.v);
    return v;
}
}  // namespace

// The part is given as fractions of the quad, and out keeps the quad's corner order, so it can be
// drawn like a whole one. With s from 0 to 0.5 and t from 0 to 1 the result is the half next to
// corners 0 and 2.
void quadPartCorners(const Vertex quad[4], const QuadPart& part, Vertex out[4]) {
    const bool oneColour =
        quad[0].color == quad[1].color && quad[0].color == quad[2].color && quad[0].color == quad[3].color;
    out[0] = cornerAt(quad, part.s0, part.t0, oneColour);
    out[1] = cornerAt(quad, part.s1, part.t0, oneColour);
    out[2] = cornerAt(quad, part.s0, part.t1, oneColour);
    out[3] = cornerAt(quad, part.s1, part.t1, oneColour);
}

void Renderer::drawQuadPart(Texture2D* texture, const Vertex quad[4], BlendMode blend, const QuadPart& part) {
    Vertex sub[4];
    quadPartCorners(quad, part, sub);
    drawQuad(texture, sub, blend);
}

// Overdraw counts: on an 800 by 600 frame, 720000 admitted pixels give 1.5 screens. An empty frame
// gives 0 instead of dividing by zero.
double Renderer::screensFilled() const {
    const double frame = double(mFillWidth) * double(mFillHeight);
    return frame > 0 ? mFill / frame : 0;
}

// Must run before the frame's first quad, since admitQuad, planClear and the veil methods all
// convert to pixels with the scale, origin and size stored here. A fresh frame counts as plain
// until notePlain sees something else.
void Renderer::beginFill(float scale, Vec2 origin, int width, int height) {
    mPlainOnly = true;
    mPlain.clear();
    mPlainNext = false;
    mFill = 0;
    mFillScale = scale;
    mFillOrigin = origin;
    mFillWidth = std::max(0, width);
    mFillHeight = std::max(0, height);
}

namespace {

// Area of the quad's corners cut to the box, clipping against one side after another (at most 8 corners).
double clippedArea(const Vec2 corners[4], float l, float t, float r, float b) {
    // Inside the box every cut keeps the corners as they are: the same sum without the cuts.
    bool inside = true;
    for (int i = 0; i < 4; ++i)
        inside = inside && corners[i].x >= l && corners[i].x <= r && corners[i].y >= t && corners[i].y <= b;
    if (inside) {
        // Shoelace sum, which needs the corners in order around the outline. A box with corners
        // (0,0), (2,0), (2,1), (0,1) sums to 4, so its area is 2. The absolute value makes the
        // winding direction irrelevant.
        double twice = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = corners[i], q = corners[(i + 1) % 4];
            twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
        }
        return std::fabs(twice) / 2;
    }
    Vec2 one[12], two[12];
    Vec2* src = one;
    Vec2* dst = two;
    int n = 4;
    std::copy(corners, corners + 4, one);
    auto cut = [&](auto keep, auto cross) {
        int m = 0;
        // Walks the outline edge by edge: a corner on the kept side stays, and an edge that
        // changes sides adds the point where it crosses. Two buffers are needed because the old
        // outline is still being read while the new one is written.
        for (int i = 0; i < n; ++i) {
            const Vec2 p = src[i], q = src[(i + 1) % n];
            const bool kp = keep(p), kq = keep(q);
            if (kp) dst[m++] = p;
            if (kp != kq) dst[m++] = cross(p, q);
        }
        n = m;
        // After the swap src holds the latest outline, for the next cut and for the final sum
        // alike. If everything was cut away n is 0 and the area comes out as 0.
        std::swap(src, dst);
    };
    auto alongX = [](float x) {
        // The division cannot hit zero, because cross runs only when p and q lie on different
        // sides of the line. From (-2,0) to (2,4) cut at x = 0, the new corner is (0,2).
        return [x](Vec2 p, Vec2 q) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto alongY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    cut([l](Vec2 p) { return p.x >= l; }, alongX(l));
    cut([r](Vec2 p) { return p.x <= r; }, alongX(r));
    cut([t](Vec2 p) { return p.y >= t; }, alongY(t));
    cut([b](Vec2 p) { return p.y <= b; }, alongY(b));
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = src[i], q = src[(i + 1) % n];
        twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return std::fabs(twice) / 2;
}

}  // namespace

// Decides whether a quad gets drawn and books its visible area on the way. With mQuick off every
// quad is admitted, though one with no finite corners or no visible area adds nothing to the sum.
// The clip box is in pixels with rows counted from the top.
bool Renderer::admitQuad(const Vertex quad[4], float l, float t, float r, float b) {
    if (mQuick && quad[0].color.a == 0 && quad[1].color.a == 0 && quad[2].color.a == 0 &&
        quad[3].color.a == 0)
        return false;
    // Corners in pixels, top row first, walked around the quad (bl, br, tr, tl).
    const float h = float(mFillHeight);
    Vec2 px[4];
    // Vertices are stored bl, br, tl, tr, so the last two swap places. Visited in storage order, a
    // square would trace a bow tie whose two halves cancel to zero area.
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = quad[order[i]].pos;
        px[i] = {(p.x - mFillOrigin.x) * mFillScale, h - (p.y - mFillOrigin.y) * mFillScale};
        if (!std::isfinite(px[i].x) || !std::isfinite(px[i].y)) return !mQuick;
    }
    const double area = clippedArea(px, l, t, r, b);
    if (!(area > 0)) return !mQuick;
    mFill += area;
    notePlain(quad, l <= 0 && t <= 0 && r >= float(mFillWidth) && b >= float(mFillHeight));
    return true;
}

// True means that no part of the quad can touch the frame, so splitting it is pointless. It tests
// the bounding box, so a turned quad that misses only near a frame corner still answers false,
// which merely costs the work.
bool Renderer::partsMissFrame(const Vertex quad[4]) const {
    if (!mQuick) return false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = (quad[i].pos.x - mFillOrigin.x) * mFillScale,
                    y = (quad[i].pos.y - mFillOrigin.y) * mFillScale;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        // The first corner seeds the bounds; starting from 0 would stretch the box to include the
        // frame's origin and hide some misses.
        x0 = i ? std::min(x0, x) : x;
        x1 = i ? std::max(x1, x) : x;
        y0 = i ? std::min(y0, y) : y;
        y1 = i ? std::max(y1, y) : y;
    }
    // Rounding in the mix moves a corner by far less than the margin.
    constexpr float kMargin = 1;
    return x1 < -kMargin || y1 < -kMargin || x0 > float(mFillWidth) + kMargin ||
           y0 > float(mFillHeight) + kMargin;
}

// Second half of a handshake: planClear remembers a solid rectangle, and this confirms that the
// very same quad was then admitted without a clip cutting it. Anything else makes the frame's
// content unknown, and planClear then stops relying on the list.
void Renderer::notePlain(const Vertex quad[4], bool unclipped) {
    const bool plain = mPlainNext && unclipped &&
                       std::equal(quad, quad + 4, mPlainQuad, [](const Vertex& a, const Vertex& b) {
                           return a.pos == b.pos && a.color == b.color;
                       });
    // The mark is good for one quad, whether or not it matched.
    mPlainNext = false;
    // A few are enough for a frame's bands and edges; past that the frame counts as drawn.
    constexpr size_t kMostPlain = 32;
    if (!plain || mPlain.size() >= kMostPlain) {
        mPlainOnly = false;
        return;
    }
    if (mPlainOnly) mPlain.push_back(mPlainBox);
}

// True tells the caller to clear the frame to the quad's colour and then draw the returned strips,
// in place of the quad. On false the quad has to be drawn as usual, and stripCount is 0.
bool Renderer::planClear(Texture2D* texture, const Vertex quad[4], BlendMode blend, const Color4B& cleared,
                         bool onlyCleared, Vertex strips[4][4], int& stripCount) {
    stripCount = 0;
    mPlainNext = false;
    // Only an untextured, opaque quad of one colour hides what is under it completely, which is
    // what lets a clear stand in for it.
    if (!mQuick || texture || blend != BlendMode::Alpha || quad[0].color.a != 255) return false;
    for (int i = 1; i < 4; ++i)
        if (!(quad[i].color == quad[0].color)) return false;
    // Pixels, y up.
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = (quad[i].pos.x - mFillOrigin.x) * mFillScale;
        y[i] = (quad[i].pos.y - mFillOrigin.y) * mFillScale;
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    }
    const float minX = std::min({x[0], x[1], x[2], x[3]}), maxX = std::max({x[0], x[1], x[2], x[3]});
    const float minY = std::min({y[0], y[1], y[2], y[3]}), maxY = std::max({y[0], y[1], y[2], y[3]});
    for (int i = 0; i < 4; ++i)  // a rectangle along the axes: every corner on its bounds
        if ((x[i] != minX && x[i] != maxX) || (y[i] != minY && y[i] != maxY)) return false;
    const float w = float(mFillWidth), h = float(mFillHeight);
    if (minX <= 0 && minY <= 0 && maxX >= w && maxY >= h) {
        mPlainOnly = true;
        mPlain.clear();
        return true;
    }
    // The pixels it covers, as the offscreen filler snaps a rectangle (rows counted from the top).
    auto snap = [](float v) { return std::floor(v + 0.5f); };
    // With edges at 10.4 and 20.5 the covered columns run from 10 up to but not including 21. Rows
    // flip at the same time: the quad's highest y becomes its top row.
    const float l = std::max(0.0f, snap(minX)), r = std::min(w, snap(maxX));
    const float top = std::max(0.0f, snap(h - maxY)), bottom = std::min(h, snap(h - minY));
    if (!(r > l && bottom > top)) return false;
    // Set before the remaining checks, because a rectangle that fails them is still drawn the
    // normal way and should then count as plain.
    mPlainNext = true;
    std::copy(quad, quad + 4, mPlainQuad);
    mPlainBox = {int(l), int(top), int(r), int(bottom), quad[0].color};
    if (cleared.a != 255 || (!onlyCleared && !mPlainOnly)) return false;
    // Below half the frame, the strips would fill more pixels than the quad itself. At 800 by 600
    // the rectangle needs at least 240000 pixels.
    if ((r - l) * (bottom - top) < w * h / 2) return false;
    // What shows around it now shows there after the clear too.
    static const std::vector<PlainBox> kNone;
    Color4B around;
    if (!oneColourAround({int(l), int(top), int(r), int(bottom), false}, cleared,
                         onlyCleared ? kNone : mPlain, around))
        return false;
    // The quad will not be drawn now, so notePlain must not wait for it, and the new clear wipes
    // out the rectangles listed so far.
    mPlainNext = false;
    mPlainOnly = true;
    mPlain.clear();
    if (around == quad[0].color) return true;
    const float b = h - bottom, t = h - top;  // back to rows counted from the bottom
    auto strip = [&](float x0, float y0, float x1, float y1) {
        // A rectangle flush with a frame edge leaves nothing there. On an 800 by 600 frame, one
        // covering rows 50 to 550 at full width yields just two strips, below and above.
        if (!(x1 > x0 && y1 > y0)) return;
        Vertex* q = strips[stripCount++];
        const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of i picks the side and bit 1 the height, giving bl, br, tl, tr. Dividing by
            // the scale and adding the origin undoes the mapping to pixels.
            q[i].pos = {xs[i & 1] / mFillScale + mFillOrigin.x, ys[i >> 1] / mFillScale + mFillOrigin.y};
            q[i].color = around;
        }
    };
    strip(0, 0, l, h);  // left and right, whole height
    strip(r, 0, w, h);
    strip(l, 0, r, b);  // below and above, between them
    strip(l, t, r, h);
    return true;
}

// The colour is meaningful only when the answer is true; on false it holds whichever cell was
// looked at last.
bool Renderer::oneColourAround(const PixelBox& box, const Color4B& cleared,
                               const std::vector<PlainBox>& plain, Color4B& colour) {
    // Cells between every edge there is; each shows the last rectangle over it, or the clear.
    mGridX.assign({0, box.l, box.r, mFillWidth});
    mGridY.assign({0, box.t, box.b, mFillHeight});
    for (const PlainBox& p : plain) {
        mGridX.push_back(std::clamp(p.l, 0, mFillWidth));
        mGridX.push_back(std::clamp(p.r, 0, mFillWidth));
        mGridY.push_back(std::clamp(p.t, 0, mFillHeight));
        mGridY.push_back(std::clamp(p.b, 0, mFillHeight));
    }
    for (std::vector<int>* grid : {&mGridX, &mGridY}) {
        // Sorting must come first, as unique drops only neighbouring duplicates. Width 100 with
        // the box at 20 to 80 and a rectangle at 0 to 50 leaves 0, 20, 50, 80, 100.
        std::sort(grid->begin(), grid->end());
        grid->erase(std::unique(grid->begin(), grid->end()), grid->end());
    }
    bool found = false;
    for (size_t j = 0; j + 1 < mGridY.size(); ++j)
        for (size_t i = 0; i + 1 < mGridX.size(); ++i) {
            // No edge runs through a cell, so its top left pixel speaks for the whole of it.
            const int x0 = mGridX[i], y0 = mGridY[j];
            if (x0 >= box.l && x0 < box.r && y0 >= box.t && y0 < box.b) continue;  // under the new one
            Color4B shown = cleared;
            for (auto p = plain.rbegin(); p != plain.rend(); ++p)
                if (x0 >= p->l && x0 < p->r && y0 >= p->t && y0 < p->b) {
                    shown = p->color;
                    break;
                }
            if (found && !(shown == colour)) return false;
            colour = shown;
            found = true;
        }
    // Happens when the box rounds to the whole frame, as with a left edge at 0.3 that planClear
    // did not accept as full cover.
    if (!found) colour = cleared;
    return true;
}

namespace {
// A hole box in pixels, rows from the top; edges rounded, so boxes that share an edge still do.
Renderer::PixelBox holeInPixels(const Veil::Box& box, float scale, Vec2 origin, int width, int height) {
    const float h = float(height);
    const float x0 = std::round((box.x0 - origin.x) * scale), x1 = std::round((box.x1 - origin.x) * scale);
    const float y0 = std::round(h - (box.y0 - origin.y) * scale),
                y1 = std::round(h - (box.y1 - origin.y) * scale);
    auto clampTo = [](float v, int hi) { return std::isfinite(v) ? int(std::clamp(v, 0.0f, float(hi))) : 0; };
    // Flipping y swaps top and bottom, hence the min and max. A box wholly outside the frame
    // clamps to zero width or height, which setVeil skips.
    return {clampTo(std::min(x0, x1), width), clampTo(std::min(y0, y1), height),
            clampTo(std::max(x0, x1), width), clampTo(std::max(y0, y1), height), false};
}
}  // namespace

// Checks whether the cover can be folded into the colours of what lies below it. That needs a
// partly transparent cover over the whole frame, so one darkening factor holds everywhere outside
// the holes.
bool Renderer::veilsFrame(const Veil& veil) const {
    if (!mQuick || !foldsVeils() || veil.alpha == 0 || veil.alpha == 255) return false;
    if (mFillWidth <= 0 || mFillHeight <= 0) return false;
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = (veil.quad[i].pos.x - mFillOrigin.x) * mFillScale;
        y[i] = (veil.quad[i].pos.y - mFillOrigin.y) * mFillScale;
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    }
    const float minX = std::min({x[0], x[1], x[2], x[3]}), maxX = std::max({x[0], x[1], x[2], x[3]});
    const float minY = std::min({y[0], y[1], y[2], y[3]}), maxY = std::max({y[0], y[1], y[2], y[3]});
    for (int i = 0; i < 4; ++i)  // along the axes: a turned cover would leave corners of the frame bare
        if ((x[i] != minX && x[i] != maxX) || (y[i] != minY && y[i] != maxY)) return false;
    const float w = float(mFillWidth), h = float(mFillHeight);
    if (!(minX <= 0 && minY <= 0 && maxX >= w && maxY >= h)) return false;
    // Big or many holes would cut most quads in pieces for little gain.
    if (veil.holes.size() > 64) return false;
    double area = 0;
    for (const Veil::Box& box : veil.holes) {
        const PixelBox p = holeInPixels(box, mFillScale, mFillOrigin, mFillWidth, mFillHeight);
        area += double(p.r - p.l) * double(p.b - p.t);
    }
    // Overlapping holes are counted twice, which only makes the limit stricter. At 800 by 600 the
    // holes may take up 120000 pixels.
    return area <= double(w) * double(h) / 4;
}

void Renderer::setVeil(Node* cover, const Veil& veil) {
    // The old veil goes first, so a refused cover leaves no veil at all instead of the previous
    // one.
    endVeil();
    if (!cover || !veilsFrame(veil)) return;
    mVeilCover = cover;
    mVeilHold = cover;
    mVeilOn = true;
    mVeilKeep = 255 - veil.alpha;
    // Starts inside out, so the first hole sets all four sides, and with no holes the bounds
    // overlap nothing.
    mHoleBounds = {mFillWidth, mFillHeight, 0, 0, false};
    for (const Veil::Box& box : veil.holes) {
        const PixelBox p = holeInPixels(box, mFillScale, mFillOrigin, mFillWidth, mFillHeight);
        if (p.r <= p.l || p.b <= p.t) continue;
        mHoles.push_back(p);
        mHoleBounds = {std::min(mHoleBounds.l, p.l), std::min(mHoleBounds.t, p.t),
                       std::max(mHoleBounds.r, p.r), std::max(mHoleBounds.b, p.b), false};
    }
    veilSet();
}

void Renderer::endVeil() {
    mVeilCover = nullptr;
    mVeilHold = nullptr;
    mVeilOn = false;
    mHoles.clear();
}

// Ends the darkening once drawing arrives at the cover. The holes stay listed so that pushVeilHole
// can be called with 0 up to the returned count; endVeil clears them. A second call returns 0.
int Renderer::reachVeil() {
    const int holes = mVeilOn ? int(mHoles.size()) : 0;
    mVeilOn = false;
    mVeilCover = nullptr;  // the cover's own children draw as they are
    return holes;
}

void Renderer::pushVeilHole(int i) {
    if (i < 0 || size_t(i) >= mHoles.size()) {
        pushPixelClip(0, 0, 0, 0);  // still one to pop
        return;
    }
    const PixelBox& p = mHoles[size_t(i)];
    pushPixelClip(p.l, p.t, p.r, p.b);
}

Color4B Renderer::veiled(const Color4B& c) const {
    // Rounded as the offscreen filler rounds a blend, so an opaque picture under the cover comes out
    // to the bit as the cover over it would.
    auto dark = [&](uint8_t v) { return uint8_t((int(v) * mVeilKeep + 127) / 255); };
    return {dark(c.r), dark(c.g), dark(c.b), c.a};
}

// Splits the quad's pixel box into pieces that lie under the cover (dark) and pieces seen through
// a hole. An empty result means there is nothing to split. The reference points at a shared buffer
// that the next call overwrites.
const std::vector<Renderer::PixelBox>& Renderer::veilPieces(const Vertex quad[4]) {
    mPieces.clear();
    if (mHoles.empty()) return mPieces;
    const float h = float(mFillHeight);
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = (quad[i].pos.x - mFillOrigin.x) * mFillScale;
        const float y = h - (quad[i].pos.y - mFillOrigin.y) * mFillScale;
        if (!std::isfinite(x) || !std::isfinite(y)) return mPieces;
        minX = i ? std::min(minX, x) : x;
        maxX = i ? std::max(maxX, x) : x;
        minY = i ? std::min(minY, y) : y;
        maxY = i ? std::max(maxY, y) : y;
    }
    // Every pixel the quad can fill lies in its box of whole pixels, cut to the frame.
    const int l = int(std::clamp(std::floor(minX), 0.0f, float(mFillWidth)));
    const int r = int(std::clamp(std::ceil(maxX), 0.0f, float(mFillWidth)));
    const int t = int(std::clamp(std::floor(minY), 0.0f, float(mFillHeight)));
    const int b = int(std::clamp(std::ceil(maxY), 0.0f, float(mFillHeight)));
    const PixelBox& hb = mHoleBounds;
    if (r <= l || b <= t || r <= hb.l || l >= hb.r || b <= hb.t || t >= hb.b) return mPieces;
    for (const PixelBox& p : mHoles)
        if (l >= p.l && r <= p.r && t >= p.t && b <= p.b) {
            mPieces.push_back({l, t, r, b, false});
            return mPieces;
        }
    // Bands between the holes' top and bottom edges; in each, the holes' spans and the gaps between.
    mCuts.assign({t, b});
    // Cutting at the hole edges means a hole either spans a band completely or misses it, which
    // the test below relies on. For rows 0 to 100 and a hole from 30 to 60 the bands are 0-30,
    // 30-60 and 60-100.
    for (const PixelBox& p : mHoles) {
        if (p.t > t && p.t < b) mCuts.push_back(p.t);
        if (p.b > t && p.b < b) mCuts.push_back(p.b);
    }
    std::sort(mCuts.begin(), mCuts.end());
    mCuts.erase(std::unique(mCuts.begin(), mCuts.end()), mCuts.end());
    const size_t firstPiece = mPieces.size();
    for (size_t k = 0; k + 1 < mCuts.size(); ++k) {
        const int y0 = mCuts[k], y1 = mCuts[k + 1];
        const size_t bandStart = mPieces.size();
        for (const PixelBox& p : mHoles)
            if (p.t <= y0 && p.b >= y1 && p.r > l && p.l < r)
                mPieces.push_back({std::max(p.l, l), y0, std::min(p.r, r), y1, false});
        std::sort(mPieces.begin() + long(bandStart), mPieces.end(),
                  [](const PixelBox& a, const PixelBox& c) { return a.l < c.l; });
        // Fixed before the gaps are appended to the same vector, so the sweep visits holes alone.
        // x is how far the band is covered; the max keeps it from moving back when holes overlap.
        // A hole at 40 to 70 in a band 0 to 100 leaves gaps 0-40 and 70-100.
        const size_t holesEnd = mPieces.size();
        int x = l;
        for (size_t i = bandStart; i < holesEnd; ++i) {
            if (mPieces[i].l > x) mPieces.push_back({x, y0, mPieces[i].l, y1, true});
            x = std::max(x, mPieces[i].r);
        }
        if (x < r) mPieces.push_back({x, y0, r, y1, true});
    }
    // A dark piece continuing the one above it, with the same sides, joins it (fewer clips).
    size_t out = firstPiece;
    for (size_t i = firstPiece; i < mPieces.size(); ++i) {
        // Copied because the list is packed in place: out never passes i, so unread pieces
        // survive. Light pieces join by the same test, which puts back together a hole that
        // another hole's edge had split.
        PixelBox p = mPieces[i];
        bool joined = false;
        for (size_t j = firstPiece; j < out && !joined; ++j) {
            PixelBox& q = mPieces[j];
            if (q.dark == p.dark && q.l == p.l && q.r == p.r && q.b == p.t) {
                q.b = p.b;
                joined = true;
            }
        }
        if (!joined) mPieces[out++] = p;
    }
    mPieces.resize(out);
    return mPieces;
}

void Renderer::pushPixelClip(int l, int t, int r, int b) {
    const float h = float(mFillHeight);
    // Reverses the pixel mapping; the rectangle starts at its lower edge, so y comes from b. With
    // height 600, scale 2 and origin 0, columns 100 to 300 and rows 50 to 150 become x 50, y 225,
    // 100 wide and 50 high.
    pushClip(Rect(float(l) / mFillScale + mFillOrigin.x, (h - float(b)) / mFillScale + mFillOrigin.y,
                  float(r - l) / mFillScale, float(b - t) / mFillScale));
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h) || w <= 0 || h <= 0) {
        logError(pngPath + ": cannot save a screenshot: the renderer kept no pixels of that frame");
        return false;
    }
    // The surface borrows the vector's memory without copying it, so rgba has to outlive s. Rows
    // are tightly packed at four bytes a pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logError(pngPath + ": cannot save a screenshot: " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, pngPath.c_str());
    // Released before the result is checked, so the failing path does not leak it.
    SDL_FreeSurface(s);
    if (rc != 0) {
        logError(pngPath + ": cannot save a screenshot: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
