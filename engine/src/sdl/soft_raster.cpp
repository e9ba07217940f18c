// SPDX-License-Identifier: MIT
#include "sdl/soft_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/texture.h"

namespace engine::detail {

namespace {

// The filler's per-pixel helpers are lambdas; left to itself the compiler calls them for every pixel.
#define OS_INLINE __attribute__((always_inline))

constexpr int kBlock = 8;  // texels a coverage block is wide and high

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

using I4 = int32_t __attribute__((vector_size(16)));
using F4 = float __attribute__((vector_size(16)));
using B4 = uint8_t __attribute__((vector_size(4)));
using B16 = uint8_t __attribute__((vector_size(16)));
using U16 = uint16_t __attribute__((vector_size(16)));
using B8 = uint8_t __attribute__((vector_size(8)));
using Q2 = uint64_t __attribute__((vector_size(16)));

// x / 255 for 0 <= x < 65535 (every blend sum here stays below 255 * 255 + 128), without a division.
inline int div255(int x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Out of line, so the value is known not to change under the stores and the row fills in wide steps.
__attribute__((noinline)) void fillRow(uint32_t* out, int n, uint32_t value) {
    for (int i = 0; i < n; ++i) out[i] = value;
}

float snap(float v) {
    return std::floor(v + 0.5f);
}

void solidOver(uint8_t* d, int n, Color4B c);

// A run of one colour over what is there, as the general blend computes it per pixel but with the
// colour's products taken once.
void solidRun(uint8_t* d, int n, Color4B c, bool additive) {
    const int a = c.a;
    if (additive) {
        const int ar = div255(c.r * a + 127), ag = div255(c.g * a + 127), ab = div255(c.b * a + 127);
        for (int i = 0; i < n; ++i, d += 4) {
            d[0] = uint8_t(std::min(255, d[0] + ar));
            d[1] = uint8_t(std::min(255, d[1] + ag));
            d[2] = uint8_t(std::min(255, d[2] + ab));
        }
        return;
    }
    solidOver(d, n, c);
}

// Four channels in one register. The products are taken in float lanes, which every target multiplies
// fast (x86's base vector set has no 32-bit integer multiply): every sum here is an integer below 2^24,
// which a float holds exactly, so the results are the very integers the scalar sums give.
// Widened by interleaving with zeros, which every target does in two instructions (a plain conversion
// takes the bytes apart one by one).
F4 texel(const uint8_t* p) {
    uint32_t bits;
    std::memcpy(&bits, p, 4);
    const B16 b = std::bit_cast<B16>(I4{int32_t(bits), 0, 0, 0}), zero{};
    const U16 h = std::bit_cast<U16>(
        __builtin_shufflevector(b, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const U16 none{};
    return __builtin_convertvector(
        std::bit_cast<I4>(__builtin_shufflevector(h, none, 0, 8, 1, 9, 2, 10, 3, 11)), F4);
}

// Lanes already in 0..255.
void store(uint8_t* d, I4 v) {
#if defined(__SSE2__)
    const auto half = __builtin_ia32_packssdw128(v, v);
    const I4 bytes = std::bit_cast<I4>(__builtin_ia32_packuswb128(half, half));
    const int32_t bits = bytes[0];
    std::memcpy(d, &bits, 4);
#else
    const B4 b = __builtin_convertvector(v, B4);
    std::memcpy(d, &b, 4);
#endif
}

I4 div255(I4 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// floor(x / 2^16) for the bilinear sums, which are whole and not negative.
I4 unweight(F4 x) {
    return __builtin_convertvector((x + 32768.0f) * (1.0f / 65536.0f), I4);
}

// Two pixels, 16 bits a channel: enough for bilinear sums whose weights are whole sixteenths, and for
// every blend sum.
U16 load2(const uint8_t* p) {
    B8 b;
    std::memcpy(&b, p, 8);
    return __builtin_convertvector(b, U16);
}

void store2(uint8_t* d, U16 v) {
    const B8 b = __builtin_convertvector(v, B8);
    std::memcpy(d, &b, 8);
}

// Built in registers: two half stores read back whole would stall the load for a dozen cycles.
U16 pair(const uint16_t* a, const uint16_t* b) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return std::bit_cast<U16>(Q2{x, y});
}

U16 div255(U16 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The general alpha blend of two tinted texels at once. It needs no tests: a texel of alpha 0 leaves the
// pixel as it is ((d * 255 + 127) / 255 == d) and an opaque one replaces it.
U16 over(U16 s, U16 there) {
    const U16 sa = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    const U16 src = s | U16{0, 0, 0, 255, 0, 0, 0, 255};
    return div255(src * sa + there * (255 - sa) + 127);
}

U16 load16(const uint16_t* p) {
    U16 v;
    std::memcpy(&v, p, 16);
    return v;
}

// Mixes two pixels' texels across: d0 and d1 hold each pixel's left and right texels, already mixed
// down between the two texel rows, k0 and k1 their weights. In sixteenths every sum fits 16 bits as it
// is; in 256ths (sums below 2^24) the high and the low bytes of d0 and d1 are mixed apart, each sum then
// below 2^16, and floor((256 * hi + lo + 32768) / 65536) == (hi + lo / 256 + 128) / 256, all floors.
template <int kUnit>
U16 across(U16 d0, U16 d1, U16 k0, U16 k1) {
    if constexpr (kUnit == 16) {
        return (d0 * k0 + d1 * k1 + 128) >> 8;
    } else {
        const U16 hi = (d0 >> 8) * k0 + (d1 >> 8) * k1;
        const U16 lo = (d0 & 255) * k0 + (d1 & 255) * k1;
        return (hi + (lo >> 8) + 128) >> 8;
    }
}

// A run of pixels two at a time: `down` holds the row's texels from `lo` mixed between the two texel rows
// (in sixteenths or 256ths, as kUnit), k0 and k1 the columns' weights in the same unit. Neighbouring
// columns mostly read neighbouring texels (scale 2 and up), which load as one.
template <bool kPlain, int kUnit>
void pairsRun(uint8_t* d, int n, const SoftRaster::Column* cols, const uint16_t* k0, const uint16_t* k1,
              const uint16_t* down, int lo, U16 tint) {
    auto mixed = [&](const SoftRaster::Column& a, const SoftRaster::Column& b, size_t k) OS_INLINE {
        const uint16_t* a0 = down + size_t(a.tx - lo) * 4;
        const uint16_t* a1 = down + size_t(a.tx1 - lo) * 4;
        const U16 d0 = b.tx == a.tx + 1 ? load16(a0) : pair(a0, down + size_t(b.tx - lo) * 4);
        const U16 d1 = b.tx1 == a.tx1 + 1 ? load16(a1) : pair(a1, down + size_t(b.tx1 - lo) * 4);
        const U16 m = across<kUnit>(d0, d1, load16(k0 + k), load16(k1 + k));
        if constexpr (kPlain) return m;
        return div255(m * tint + 127);
    };
    int i = 0;
    for (; i + 1 < n; i += 2, d += 8) {
        const U16 s = mixed(cols[i], cols[i + 1], size_t(i) * 4);
        if ((s[3] & s[7]) == 255) {  // both opaque: what is there does not show
            store2(d, s);
        } else {
            store2(d, over(s, load2(d)));
        }
    }
    if (i < n) {  // the last one alone, as the first of a pair whose second is thrown away
        uint8_t two[8];
        std::memcpy(two, d, 4);
        std::memcpy(two + 4, d, 4);
        uint16_t k[2][8];
        std::memcpy(k[0], k0 + size_t(i) * 4, 8);
        std::memcpy(k[0] + 4, k0 + size_t(i) * 4, 8);
        std::memcpy(k[1], k1 + size_t(i) * 4, 8);
        std::memcpy(k[1] + 4, k1 + size_t(i) * 4, 8);
        const SoftRaster::Column& c = cols[i];
        const U16 d0 = pair(down + size_t(c.tx - lo) * 4, down + size_t(c.tx - lo) * 4);
        const U16 d1 = pair(down + size_t(c.tx1 - lo) * 4, down + size_t(c.tx1 - lo) * 4);
        U16 m = across<kUnit>(d0, d1, load16(k[0]), load16(k[1]));
        if (!kPlain) m = div255(m * tint + 127);
        store2(two, over(m, load2(two)));
        std::memcpy(d, two, 4);
    }
}

// The alpha channel has the same form as the others: a + (d * keep + 127) / 255 == (255 * a + 127 +
// d * keep) / 255, so a pixel is four lanes of one sum, two pixels at a time.
void solidOver(uint8_t* d, int n, Color4B c) {
    const int a = c.a, keep = 255 - a;
    const uint16_t r = uint16_t(c.r * a + 127), g = uint16_t(c.g * a + 127), b = uint16_t(c.b * a + 127),
                   top = uint16_t(255 * a + 127);
    const U16 pre{r, g, b, top, r, g, b, top};
    int i = 0;
    for (; i + 1 < n; i += 2, d += 8) store2(d, div255(pre + load2(d) * uint16_t(keep)));
    if (i < n) {
        uint8_t two[8];
        std::memcpy(two, d, 4);
        std::memcpy(two + 4, d, 4);
        store2(two, div255(pre + load2(two) * uint16_t(keep)));
        std::memcpy(d, two, 4);
    }
}

// A run of texels one to one onto a run of pixels through the tint (white for `kPlain`): the general
// blend, two pixels at a time, with opaque and see-through pairs copied or passed over.
template <bool kPlain>
void copyRun(uint8_t* d, const uint8_t* s, int n, U16 tint) {
    auto tinted = [&](U16 t) OS_INLINE {
        if constexpr (kPlain) return t;
        return div255(t * tint + 127);
    };
    auto onePair = [&](uint8_t* at, const uint8_t* from) OS_INLINE {
        if (kPlain && (from[3] & from[7]) == 255) {
            std::memcpy(at, from, 8);
        } else if (from[3] | from[7]) {
            const U16 t = tinted(load2(from));
            store2(at, (t[3] & t[7]) == 255 ? t : over(t, load2(at)));
        }
    };
    int i = 0;
    if constexpr (kPlain) {
        // Eight opaque texels in a row copy as one, eight see-through ones are passed over as one: most of
        // a picture is either. Eight of both go pair by pair, and the next eight are tested afresh.
        // (Tinted, the test costs more than it saves.)
        for (; i + 7 < n; i += 8, d += 32, s += 32) {
            uint64_t q[4];
            std::memcpy(q, s, 32);
            const uint64_t all = q[0] & q[1] & q[2] & q[3], any = q[0] | q[1] | q[2] | q[3];
            uint8_t allBytes[8], anyBytes[8];
            std::memcpy(allBytes, &all, 8);
            std::memcpy(anyBytes, &any, 8);
            const bool opaque = (allBytes[3] & allBytes[7]) == 255;
            if (opaque) {
                std::memcpy(d, s, 32);
            } else if (anyBytes[3] | anyBytes[7]) {
                for (int k = 0; k < 32; k += 8) onePair(d + k, s + k);
            }
        }
    }
    for (; i + 1 < n; i += 2, d += 8, s += 8) onePair(d, s);
    if (i < n && s[3]) {
        uint8_t two[8], src[8];
        std::memcpy(two, d, 4);
        std::memcpy(two + 4, d, 4);
        std::memcpy(src, s, 4);
        std::memcpy(src + 4, s, 4);
        store2(two, over(tinted(load2(src)), load2(two)));
        std::memcpy(d, two, 4);
    }
}

struct Tint {
    F4 lanes;
    bool additive;
};

// The general blend of a mixed texel (alpha above 0) through the tint, all channels at once. An opaque
// tinted texel under an opaque tint comes out as itself: its alpha lane is 255 and what is there is
// multiplied by nothing.
OS_INLINE inline void blendPixel(uint8_t* d, I4 m, const Tint& t) {
    const I4 s = div255(__builtin_convertvector(__builtin_convertvector(m, F4) * t.lanes + 127.0f, I4));
    const int sa = s[3];
    if (sa == 255 && !t.additive) {
        store(d, s);
        return;
    }
    if (sa == 0) return;
    const F4 there = texel(d);
    const F4 src = __builtin_convertvector(s, F4);
    if (t.additive) {
        const I4 add = div255(__builtin_convertvector(src * float(sa) + 127.0f, I4));
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::min(255, d[c] + add[c]));
        return;
    }
    // The alpha lane: sa + (d * keep + 127) / 255 == (255 * sa + d * keep + 127) / 255.
    F4 over = src;
    over[3] = 255;
    const I4 out = div255(__builtin_convertvector(over * float(sa) + there * float(255 - sa) + 127.0f, I4));
    store(d, out);
}

// Where a turned picture's texels are: the sheet and the bounds its samples are clamped to.
struct Sampling {
    const uint8_t* tex;
    size_t rowBytes;
    float uMin, uMax, vMin, vMax;
    int ixMax, iyMax;
};

// Where four pixels of a row of a turned (or any affine) picture sample: the very float sums the per-pixel
// path takes, so they round alike on every CPU, then whole texels and weights in 256ths.
struct Samples {
    I4 tx, ty, tx1, ty1, fx, fy;
};

OS_INLINE inline Samples samplesAt(int i, float su0, float sv0, float dudx, float dvdx, const Sampling& s) {
    const F4 lanes{0, 1, 2, 3};
    const I4 one{1, 1, 1, 1};
    const I4 ixMax{s.ixMax, s.ixMax, s.ixMax, s.ixMax}, iyMax{s.iyMax, s.iyMax, s.iyMax, s.iyMax};
    const F4 at = float(i) + lanes;  // exact: pixel columns are far below 2^24
    F4 su = su0 + dudx * at, sv = sv0 + dvdx * at;
    su = su < s.uMin ? s.uMin : su;
    su = su > s.uMax ? s.uMax : su;
    sv = sv < s.vMin ? s.vMin : sv;
    sv = sv > s.vMax ? s.vMax : sv;
    Samples out;
    out.tx = __builtin_convertvector(su, I4);
    out.ty = __builtin_convertvector(sv, I4);
    out.fx = __builtin_convertvector((su - __builtin_convertvector(out.tx, F4)) * 256.0f + 0.5f, I4);
    out.fy = __builtin_convertvector((sv - __builtin_convertvector(out.ty, F4)) * 256.0f + 0.5f, I4);
    out.tx1 = out.tx + one < ixMax ? out.tx + one : ixMax;
    out.ty1 = out.ty + one < iyMax ? out.ty + one : iyMax;
    return out;
}

// The byte offsets of the four texels each pixel mixes, four pixels at a time: the top row's two, then
// the bottom row's. Exact while the sheet has under 2^24 texels.
struct Corners {
    I4 o00, o10, o01, o11;
};

OS_INLINE inline Corners cornersOf(const Samples& p, const Sampling& s) {
    const float rowTexels = float(s.rowBytes) / 4;
    const I4 r0 = __builtin_convertvector(__builtin_convertvector(p.ty, F4) * rowTexels, I4);
    const I4 r1 = __builtin_convertvector(__builtin_convertvector(p.ty1, F4) * rowTexels, I4);
    return {(r0 + p.tx) * 4, (r0 + p.tx1) * 4, (r1 + p.tx) * 4, (r1 + p.tx1) * 4};
}

// One pixel of a turned picture, mixed in float lanes and blended as the general path blends.
template <bool kAdditive>
OS_INLINE inline void turnedPixel(uint8_t* d, const Samples& p, int k, const Sampling& s, const Tint& tint) {
    const uint8_t* r0 = s.tex + size_t(p.ty[k]) * s.rowBytes;
    const uint8_t* r1 = s.tex + size_t(p.ty1[k]) * s.rowBytes;
    const size_t a = size_t(p.tx[k]) * 4, b = size_t(p.tx1[k]) * 4;
    const float wx1 = float(p.fx[k]), wx0 = 256.0f - wx1, wy1 = float(p.fy[k]), wy0 = 256.0f - wy1;
    const F4 top = texel(r0 + a) * wx0 + texel(r0 + b) * wx1;
    const F4 bottom = texel(r1 + a) * wx0 + texel(r1 + b) * wx1;
    const I4 m = unweight(top * wy0 + bottom * wy1);
    if (m[3]) blendPixel(d, m, {tint.lanes, kAdditive});
}

// A row of a turned picture that adds light, four pixels at a time.
void turnedRunAdditive(uint8_t* row, int from, int to, float su0, float sv0, float dudx, float dvdx,
                       const Sampling& s, const Tint& tint) {
    for (int i = from; i < to; i += 4) {
        const Samples p = samplesAt(i, su0, sv0, dudx, dvdx, s);
        const int n = std::min(4, to - i);
        uint8_t* d = row + size_t(i) * 4;
        for (int k = 0; k < n; ++k, d += 4) turnedPixel<true>(d, p, k, s, tint);
    }
}

// Two texels (of two pixels) side by side in 16-bit lanes.
OS_INLINE inline U16 texelPair(const uint8_t* a, const uint8_t* b) {
    uint32_t x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    const B16 bytes = std::bit_cast<B16>(I4{int32_t(x), int32_t(y), 0, 0}), zero{};
    return std::bit_cast<U16>(
        __builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

// A row of a turned picture blended over what is there, two pixels at a time in 16-bit lanes: across
// each texel row in 256ths (the sums fit), then down between the two rows as scaled pictures mix across.
// Texel offsets are worked out four at a time in float lanes, exact while the sheet has under 2^24 texels.
template <bool kPlain>
void turnedPairs(uint8_t* row, int from, int to, float su0, float sv0, float dudx, float dvdx,
                 const Sampling& s, const Tint& tint, U16 tint16) {
    using W4 = uint16_t __attribute__((vector_size(8)));
    for (int i = from; i < to; i += 4) {
        const Samples p = samplesAt(i, su0, sv0, dudx, dvdx, s);
        const int n = std::min(4, to - i);
        int32_t off[4][4];
        const Corners c = cornersOf(p, s);
        const I4 offs[4] = {c.o00, c.o10, c.o01, c.o11};
        std::memcpy(off, offs, sizeof off);
        const W4 fx4 = __builtin_convertvector(p.fx, W4), fy4 = __builtin_convertvector(p.fy, W4);
        const U16 fx = __builtin_shufflevector(fx4, fx4, 0, 1, 2, 3, 0, 1, 2, 3);
        const U16 fy = __builtin_shufflevector(fy4, fy4, 0, 1, 2, 3, 0, 1, 2, 3);
        uint8_t* d = row + size_t(i) * 4;
        auto two = [&](int k, U16 wx1, U16 wy1) OS_INLINE {
            const uint8_t* t = s.tex;
            const U16 t00 = texelPair(t + off[0][k], t + off[0][k + 1]);
            const U16 t10 = texelPair(t + off[1][k], t + off[1][k + 1]);
            const U16 t01 = texelPair(t + off[2][k], t + off[2][k + 1]);
            const U16 t11 = texelPair(t + off[3][k], t + off[3][k + 1]);
            const U16 wx0 = 256 - wx1, wy0 = 256 - wy1;
            const U16 top = t00 * wx0 + t10 * wx1, bottom = t01 * wx0 + t11 * wx1;
            U16 m = across<256>(top, bottom, wy0, wy1);
            if constexpr (!kPlain) m = div255(m * tint16 + 127);
            uint8_t* out = d + size_t(k) * 4;
            store2(out, (m[3] & m[7]) == 255 ? m : over(m, load2(out)));
        };
        if (n >= 2)
            two(0, __builtin_shufflevector(fx, fx, 0, 0, 0, 0, 1, 1, 1, 1),
                __builtin_shufflevector(fy, fy, 0, 0, 0, 0, 1, 1, 1, 1));
        if (n == 4) {
            two(2, __builtin_shufflevector(fx, fx, 2, 2, 2, 2, 3, 3, 3, 3),
                __builtin_shufflevector(fy, fy, 2, 2, 2, 2, 3, 3, 3, 3));
        } else if (n % 2) {
            turnedPixel<false>(d + size_t(n - 1) * 4, p, n - 1, s, tint);
        }
    }
}

// A row of a turned picture under a tint with no colour (the crash's dark specks, shadows): only the
// texels' alpha shows, so four pixels' alpha mix in one set of 16-bit lanes, as turnedPairs mixes two.
void turnedShadow(uint8_t* row, int from, int to, float su0, float sv0, float dudx, float dvdx,
                  const Sampling& s, int ca) {
    using W4 = uint16_t __attribute__((vector_size(8)));
    for (int i = from; i < to; i += 4) {
        const Samples p = samplesAt(i, su0, sv0, dudx, dvdx, s);
        const int n = std::min(4, to - i);
        const Corners c = cornersOf(p, s);  // each texel's alpha is its fourth byte
        const I4 o00 = c.o00 + 3, o10 = c.o10 + 3, o01 = c.o01 + 3, o11 = c.o11 + 3;
        W4 t00{}, t10{}, t01{}, t11{};
        for (int k = 0; k < n; ++k) {
            t00[k] = s.tex[o00[k]];
            t10[k] = s.tex[o10[k]];
            t01[k] = s.tex[o01[k]];
            t11[k] = s.tex[o11[k]];
        }
        const W4 wx1 = __builtin_convertvector(p.fx, W4), wy1 = __builtin_convertvector(p.fy, W4);
        const W4 wx0 = 256 - wx1, wy0 = 256 - wy1;
        const W4 top = t00 * wx0 + t10 * wx1, bottom = t01 * wx0 + t11 * wx1;
        const W4 hi = (top >> 8) * wy0 + (bottom >> 8) * wy1;
        const W4 lo = (top & 255) * wy0 + (bottom & 255) * wy1;
        const W4 m = (hi + (lo >> 8) + 128) >> 8;
        const W4 tinted = m * uint16_t(ca) + 127;
        const W4 sa = (tinted + 1 + (tinted >> 8)) >> 8;
        uint8_t* d = row + size_t(i) * 4;
        int k = 0;
        for (; k + 1 < n; k += 2, d += 8) {
            if ((sa[k] | sa[k + 1]) == 0) continue;  // nothing of it shows here
            store2(d, over(U16{0, 0, 0, sa[k], 0, 0, 0, sa[k + 1]}, load2(d)));
        }
        if (k < n && sa[k]) {
            uint8_t two[8];
            std::memcpy(two, d, 4);
            std::memcpy(two + 4, d, 4);
            store2(two, over(U16{0, 0, 0, sa[k], 0, 0, 0, sa[k]}, load2(two)));
            std::memcpy(d, two, 4);
        }
    }
}

}  // namespace

void SoftRaster::buildColumns(float su0, float dudx, int ixMin, int ixMax, int from, int to) {
    mColumnsValid = true;
    mColumnsFrom = from;
    mColumnsTo = to;
    mColumns.resize(size_t(to - from));
    mK0.resize(size_t(to - from) * 4);
    mK1.resize(size_t(to - from) * 4);
    mW0.resize(size_t(to - from) * 4);
    mW1.resize(size_t(to - from) * 4);
    mColumnsInSixteenths = true;
    mRuns.clear();
    for (int i = from; i < to; ++i) {
        // As the general path samples a pixel: the same float sums, clamped the same way.
        const float su = std::clamp(su0 + dudx * float(i), float(ixMin), float(ixMax));
        const int tx = int(su);
        Column& c = mColumns[size_t(i - from)];
        c.tx = tx;
        c.tx1 = std::min(tx + 1, ixMax);
        const int fx = int((su - float(tx)) * 256 + 0.5f);
        c.w0 = float(256 - fx);
        c.w1 = float(fx);
        mColumnsInSixteenths = mColumnsInSixteenths && fx % 16 == 0;
        for (size_t l = 0; l < 4; ++l) {
            mK0[size_t(i - from) * 4 + l] = uint16_t((256 - fx) / 16);
            mK1[size_t(i - from) * 4 + l] = uint16_t(fx / 16);
            mW0[size_t(i - from) * 4 + l] = uint16_t(256 - fx);
            mW1[size_t(i - from) * 4 + l] = uint16_t(fx);
        }
        const int block = tx / kBlock;
        if (mRuns.empty() || mRuns.back().block != block) {
            mRuns.push_back({i, i + 1, block});
        } else {
            mRuns.back().to = i + 1;
        }
    }
}

void SoftRaster::mixRowsDown(const uint8_t* r0, const uint8_t* r1, int fy, int lo, int hi) {
    mDown.resize(size_t(hi - lo + 1));
    // Channel by channel, so the compiler widens many bytes at once.
    float* out = reinterpret_cast<float*>(mDown.data());
    const uint8_t* a = r0 + size_t(lo) * 4;
    const uint8_t* b = r1 + size_t(lo) * 4;
    const int w0 = 256 - fy;
    for (size_t j = 0, n = size_t(hi - lo + 1) * 4; j < n; ++j) out[j] = float(a[j] * w0 + b[j] * fy);
}

void SoftRaster::mixRowsDown16(const uint8_t* r0, const uint8_t* r1, int ky0, int ky1, int lo, int hi) {
    const size_t n = size_t(hi - lo + 1) * 4;
    mDown16.resize(n);
    const uint8_t* a = r0 + size_t(lo) * 4;
    const uint8_t* b = r1 + size_t(lo) * 4;
    for (size_t j = 0; j < n; ++j) mDown16[j] = uint16_t(a[j] * ky0 + b[j] * ky1);
}

void SoftRaster::clear(const Color4B& c) {
    if (!mPixels) return;
    uint32_t value = 0;
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&value, bytes, 4);
    for (int y = 0; y < mHeight; ++y) {
        fillRow(reinterpret_cast<uint32_t*>(mPixels + size_t(y) * size_t(mPitch)), mWidth, value);
    }
}

void SoftRaster::forget(Texture2D* texture) {
    if (texture == mLastTexture) {
        mLastTexture = nullptr;
        mLastCoverage = nullptr;
    }
    mCoverage.erase(texture);
}

const SoftRaster::Coverage& SoftRaster::coverage(Texture2D* texture) {
    if (texture == mLastTexture && mLastCoverage) return *mLastCoverage;
    auto it = mCoverage.find(texture);
    if (it == mCoverage.end()) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        const uint8_t* px = texture->getPixels().data();
        Coverage c;
        c.cols = (w + kBlock - 1) / kBlock;
        c.rows = (h + kBlock - 1) / kBlock;
        c.visible.assign(size_t(c.cols) * size_t(c.rows), 0);
        for (int by = 0; by < c.rows; ++by)
            for (int bx = 0; bx < c.cols; ++bx) {
                // One texel of margin: a sample in this block also reads its right and lower neighbours.
                const int x0 = std::max(0, bx * kBlock - 1), x1 = std::min(w, bx * kBlock + kBlock + 1);
                const int y0 = std::max(0, by * kBlock - 1), y1 = std::min(h, by * kBlock + kBlock + 1);
                bool any = false;
                for (int y = y0; y < y1 && !any; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3]) {
                            any = true;
                            break;
                        }
                c.visible[size_t(by) * size_t(c.cols) + size_t(bx)] = any;
            }
        it = mCoverage.emplace(texture, std::move(c)).first;
    }
    mLastTexture = texture;
    mLastCoverage = &it->second;
    return it->second;
}

bool SoftRaster::fill(Texture2D* texture, const Vertex quad[4], BlendMode blend, const PixelRect* clip,
                      const QuadPart* part) {
    for (int i = 0; i < 4; ++i)  // a broken transform draws nothing rather than everything
        if (!std::isfinite(quad[i].pos.x) || !std::isfinite(quad[i].pos.y) || !std::isfinite(quad[i].u) ||
            !std::isfinite(quad[i].v))
            return true;
    const Color4B col = quad[0].color;
    for (int i = 1; i < 4; ++i)
        if (!(quad[i].color == col)) return false;
    Vec2 p0 = quad[0].pos, p1 = quad[1].pos, p2 = quad[2].pos;
    const Vec2 p3 = quad[3].pos;
    if (!near(p3.x, p1.x + p2.x - p0.x, 0.01f) || !near(p3.y, p1.y + p2.y - p0.y, 0.01f)) return false;
    if (!near(quad[3].u, quad[1].u + quad[2].u - quad[0].u, 1e-4f) ||
        !near(quad[3].v, quad[1].v + quad[2].v - quad[0].v, 1e-4f))
        return false;
    if (col.a == 0 || !mPixels) return true;  // draws nothing either way
    // The part of the quad whose pixels are drawn, in its (s, t) coordinates.
    const float sLo = part ? std::max(0.0f, part->s0) : 0.0f, sHi = part ? std::min(1.0f, part->s1) : 1.0f;
    const float tLo = part ? std::max(0.0f, part->t0) : 0.0f, tHi = part ? std::min(1.0f, part->t1) : 1.0f;
    if (!(sLo < sHi) || !(tLo < tHi)) return true;

    // A picture whose sides run along the pixel grid lands on whole pixels, as a copy would: unturned or
    // quarter-turned, its texels then map one to one (or evenly scaled) instead of blurring between two.
    const float grid = 1e-3f;
    if (near(p1.y, p0.y, grid) && near(p2.x, p0.x, grid)) {
        p0 = {snap(p0.x), snap(p0.y)};
        p1 = {snap(p1.x), p0.y};
        p2 = {p0.x, snap(p2.y)};
    } else if (near(p1.x, p0.x, grid) && near(p2.y, p0.y, grid)) {
        p0 = {snap(p0.x), snap(p0.y)};
        p1 = {p0.x, snap(p1.y)};
        p2 = {snap(p2.x), p0.y};
    }
    const Vec2 e1 = p1 - p0, e2 = p2 - p0;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return true;
    const float inv = 1.0f / det;

    // Pixel bounds, cut to the target and the clip.
    const Vec2 q3 = p1 + e2;
    const float fw = float(mWidth), fh = float(mHeight);
    int x0 = int(std::clamp(std::floor(std::min({p0.x, p1.x, p2.x, q3.x})), 0.0f, fw));
    int x1 = int(std::clamp(std::ceil(std::max({p0.x, p1.x, p2.x, q3.x})), 0.0f, fw));
    int y0 = int(std::clamp(std::floor(std::min({p0.y, p1.y, p2.y, q3.y})), 0.0f, fh));
    int y1 = int(std::clamp(std::ceil(std::max({p0.y, p1.y, p2.y, q3.y})), 0.0f, fh));
    if (clip) {
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->w);
        y1 = std::min(y1, clip->y + clip->h);
    }
    if (part) {
        // Only rows near the part can hold its pixels (a pixel of slack for rounding). The columns stay:
        // a row's coordinates are stepped from its first column, and must round as the whole quad's do.
        const Vec2 c[4] = {p0 + e1 * sLo + e2 * tLo, p0 + e1 * sHi + e2 * tLo, p0 + e1 * sLo + e2 * tHi,
                           p0 + e1 * sHi + e2 * tHi};
        const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        y0 = std::max(y0, int(std::clamp(std::floor(minY) - 1, 0.0f, fh)));
        y1 = std::min(y1, int(std::clamp(std::ceil(maxY) + 1, 0.0f, fh)));
    }
    if (x0 >= x1 || y0 >= y1) return true;

    // Texture side: texel coordinates follow (s, t) in the unit square linearly.
    const uint8_t* tex = nullptr;
    int tw = 0, th = 0;
    const Coverage* cov = nullptr;
    float u0 = 0, du1 = 0, du2 = 0, v0 = 0, dv1 = 0, dv2 = 0;
    int ixMin = 0, ixMax = 0, iyMin = 0, iyMax = 0;
    if (texture) {
        tw = texture->getPixelsWide();
        th = texture->getPixelsHigh();
        if (tw <= 0 || th <= 0) return true;
        tex = texture->getPixels().data();
        cov = &coverage(texture);
        u0 = quad[0].u * float(tw);
        du1 = (quad[1].u - quad[0].u) * float(tw);
        du2 = (quad[2].u - quad[0].u) * float(tw);
        v0 = quad[0].v * float(th);
        dv1 = (quad[1].v - quad[0].v) * float(th);
        dv2 = (quad[2].v - quad[0].v) * float(th);
        // Samples stay inside the texels the quad shows, so a frame never bleeds in its sheet neighbours.
        const float u3 = u0 + du1 + du2, v3 = v0 + dv1 + dv2;
        const float uLo = std::min({u0, u0 + du1, u0 + du2, u3}),
                    uHi = std::max({u0, u0 + du1, u0 + du2, u3});
        const float vLo = std::min({v0, v0 + dv1, v0 + dv2, v3}),
                    vHi = std::max({v0, v0 + dv1, v0 + dv2, v3});
        ixMin = std::clamp(int(std::floor(uLo + 1e-3f)), 0, tw - 1);
        ixMax = std::clamp(int(std::ceil(uHi - 1e-3f)) - 1, ixMin, tw - 1);
        iyMin = std::clamp(int(std::floor(vLo + 1e-3f)), 0, th - 1);
        iyMax = std::clamp(int(std::ceil(vHi - 1e-3f)) - 1, iyMin, th - 1);
    }
    const int cr = col.r, cg = col.g, cb = col.b, ca = col.a;
    const bool additive = blend == BlendMode::Additive;
    const bool plain = !additive && cr == 255 && cg == 255 && cb == 255 && ca == 255;
    const bool opaqueTint = !additive && ca == 255;
    const float dsdx = e2.y * inv, dtdx = -e1.y * inv;
    // Texel steps along a row, so a run of one row walks the picture by adds.
    const float dudx = dsdx * du1 + dtdx * du2, dvdx = dsdx * dv1 + dtdx * dv2;
    const bool rowKeepsTexelRow = dvdx == 0;
    uint32_t solid = 0;
    {
        const uint8_t c[4] = {col.r, col.g, col.b, col.a};
        std::memcpy(&solid, c, 4);
    }

    auto blendOne = [&](uint8_t* d, int r, int g, int b, int a) OS_INLINE {
        const int sr = div255(r * cr + 127), sg = div255(g * cg + 127), sb = div255(b * cb + 127);
        if (a == 255 && opaqueTint) {  // nothing of what is there shows through: the tinted texel itself
            d[0] = uint8_t(sr);
            d[1] = uint8_t(sg);
            d[2] = uint8_t(sb);
            d[3] = 255;
            return;
        }
        const int sa = div255(a * ca + 127);
        if (sa == 0) return;
        if (additive) {
            d[0] = uint8_t(std::min(255, d[0] + div255(sr * sa + 127)));
            d[1] = uint8_t(std::min(255, d[1] + div255(sg * sa + 127)));
            d[2] = uint8_t(std::min(255, d[2] + div255(sb * sa + 127)));
        } else {
            const int keep = 255 - sa;
            d[0] = uint8_t(div255(sr * sa + d[0] * keep + 127));
            d[1] = uint8_t(div255(sg * sa + d[1] * keep + 127));
            d[2] = uint8_t(div255(sb * sa + d[2] * keep + 127));
            d[3] = uint8_t(sa + div255(d[3] * keep + 127));
        }
    };
    auto inside = [&](float s, float t) { return s >= sLo && s < sHi && t >= tLo && t < tHi; };

    bool haveRun = false;
    float runS0 = 0;
    int runStart = 0, runEnd = 0;
    for (int py = y0; py < y1; ++py) {
        const float cy = float(py) + 0.5f - p0.y;
        const float cx = float(x0) + 0.5f - p0.x;
        const float s0 = (cx * e2.y - cy * e2.x) * inv;
        const float t0 = (e1.x * cy - e1.y * cx) * inv;
        // A row meets a parallelogram in one run: solve for it, then settle its ends pixel by pixel.
        // Where t is the same along a row (unturned pictures), every row inside the quad has the run of
        // the first, from the same s sums.
        int iStart = 0, iEnd = 0;
        if (dtdx == 0 && haveRun && s0 == runS0) {
            if (t0 < tLo || t0 >= tHi) continue;
            iStart = runStart;
            iEnd = runEnd;
        } else {
            float lo = 0, hi = float(x1 - x0);
            bool empty = false, tOutside = false;
            auto narrow = [&](float f, float k, float fLo, float fHi, bool& outside) {
                if (k == 0) {
                    if (f < fLo || f >= fHi) outside = true;
                    return;
                }
                float a = (fLo - f) / k, b = (fHi - f) / k;
                if (a > b) std::swap(a, b);
                lo = std::max(lo, a);
                hi = std::min(hi, b);
            };
            narrow(s0, dsdx, sLo, sHi, empty);
            narrow(t0, dtdx, tLo, tHi, tOutside);
            if (tOutside) continue;
            if (!empty && lo <= hi + 1) {
                iStart = std::max(0, int(std::floor(lo)) - 1);
                iEnd = std::min(x1 - x0, int(std::ceil(hi)) + 1);
                while (iStart < iEnd && !inside(s0 + dsdx * float(iStart), t0 + dtdx * float(iStart)))
                    ++iStart;
                while (iEnd > iStart && !inside(s0 + dsdx * float(iEnd - 1), t0 + dtdx * float(iEnd - 1)))
                    --iEnd;
            }
            if (dtdx == 0) {
                haveRun = true;
                runS0 = s0;
                runStart = iStart;
                runEnd = iEnd;
            }
        }
        if (iStart >= iEnd) continue;
        uint8_t* row = mPixels + size_t(py) * size_t(mPitch) + size_t(x0) * 4;

        if (!tex) {
            if (!additive && ca == 255) {
                fillRow(reinterpret_cast<uint32_t*>(row) + iStart, iEnd - iStart, solid);
            } else if (mFast) {
                solidRun(row + size_t(iStart) * 4, iEnd - iStart, col, additive);
            } else {
                for (int i = iStart; i < iEnd; ++i) blendOne(row + size_t(i) * 4, 255, 255, 255, 255);
            }
            continue;
        }
        const float su0 = u0 + s0 * du1 + t0 * du2 - 0.5f, sv0 = v0 + s0 * dv1 + t0 * dv2 - 0.5f;
        if (mFast && rowKeepsTexelRow) {
            // The texel row and its vertical weight hold for the whole run.
            const float sv = std::clamp(sv0, float(iyMin), float(iyMax));
            const int ty = int(sv), ty1 = std::min(ty + 1, iyMax);
            const int fy = int((sv - float(ty)) * 256 + 0.5f);
            const uint8_t* r0 = tex + size_t(ty) * size_t(tw) * 4;
            const uint8_t* r1 = tex + size_t(ty1) * size_t(tw) * 4;
            const uint8_t* centreRow = fy ? r1 : r0;
            const bool onCentreRow = fy == 0 || fy == 256;
            const uint8_t* covRow = cov->visible.data() + size_t(ty / kBlock) * size_t(cov->cols);
            auto put = [&](uint8_t* d, const uint8_t* t) OS_INLINE {
                if (t[3] == 0) return;
                if (plain && t[3] == 255) {
                    std::memcpy(d, t, 4);
                    return;
                }
                blendOne(d, t[0], t[1], t[2], t[3]);
            };
            auto mixRows = [&](uint8_t* d, const uint8_t* a0, const uint8_t* a1) OS_INLINE {
                auto m = [&](int c) OS_INLINE {
                    return (a0[c] * 256 * (256 - fy) + a1[c] * 256 * fy + 32768) >> 16;
                };
                const int a = m(3);
                if (a) blendOne(d, m(0), m(1), m(2), a);
            };
            // One texel a pixel, on texel centres to well within the filler's 1/256 weights: a copy.
            const float first = su0 + dudx * float(iStart), last = su0 + dudx * float(iEnd - 1);
            const float k0 = std::nearbyint(first);
            if (std::fabs(first) < 4096 && std::fabs(last) < 4096 &&
                std::fabs(dudx - 1) * float(iEnd - iStart) + std::fabs(first - k0) <= 5e-4f) {
                int e = int(k0);
                if (onCentreRow && !additive) {
                    // Texels in a row but at the ends, where the sampling holds the edge texel.
                    const int a = std::clamp(ixMin - e + iStart, iStart, iEnd);
                    const int b = std::clamp(ixMax - e + iStart + 1, a, iEnd);
                    for (int i = iStart; i < a; ++i) put(row + size_t(i) * 4, centreRow + size_t(ixMin) * 4);
                    uint8_t* d = row + size_t(a) * 4;
                    const uint8_t* t = centreRow + size_t(e + (a - iStart)) * 4;
                    if (plain) {
                        copyRun<true>(d, t, b - a, U16{});
                    } else {
                        const U16 tint{uint16_t(cr), uint16_t(cg), uint16_t(cb), uint16_t(ca),
                                       uint16_t(cr), uint16_t(cg), uint16_t(cb), uint16_t(ca)};
                        copyRun<false>(d, t, b - a, tint);
                    }
                    for (int i = b; i < iEnd; ++i) put(row + size_t(i) * 4, centreRow + size_t(ixMax) * 4);
                    continue;
                }
                for (int i = iStart; i < iEnd; ++i, ++e) {
                    const int x = std::clamp(e, ixMin, ixMax);
                    uint8_t* d = row + size_t(i) * 4;
                    if (onCentreRow) {
                        put(d, centreRow + size_t(x) * 4);
                    } else {
                        mixRows(d, r0 + size_t(x) * 4, r1 + size_t(x) * 4);
                    }
                }
                continue;
            }
            // Every row of an unturned picture samples the same columns: their texels and weights are
            // worked out once a quad, in runs of one coverage block.
            // The parts of one picture come as the same quad, so they share the table too.
            const ColumnKey key{su0, dudx, ixMin, ixMax, x0};
            if (!mColumnsValid || !(key == mColumnsKey)) {
                mColumnsKey = key;
                buildColumns(su0, dudx, ixMin, ixMax, iStart, iEnd);
            } else if (iStart < mColumnsFrom || iEnd > mColumnsTo) {
                buildColumns(su0, dudx, ixMin, ixMax, std::min(iStart, mColumnsFrom),
                             std::max(iEnd, mColumnsTo));
            }
            const Column* cols = mColumns.data();
            const int c0 = mColumnsFrom;
            // The row's stretches of columns over visible blocks, each drawn in one go.
            auto shown = [&](auto&& draw) OS_INLINE {
                // Shrunk, a block is only a pixel or two wide: testing it costs what drawing it would.
                if (std::fabs(dudx) > 2) {
                    draw(iStart, iEnd);
                    return;
                }
                int open = -1, end = -1;
                // The runs follow one another along the row: a part of a wide picture starts at its own.
                auto it = std::partition_point(mRuns.begin(), mRuns.end(),
                                               [&](const ColumnRun& r) { return r.to <= iStart; });
                for (; it != mRuns.end() && it->from < iEnd; ++it) {
                    const ColumnRun& run = *it;
                    const int i0 = std::max(run.from, iStart), i1 = std::min(run.to, iEnd);
                    if (i0 >= i1) continue;
                    if (!covRow[run.block]) {
                        if (open >= 0) draw(open, end);
                        open = -1;
                        continue;
                    }
                    if (open < 0) open = i0;
                    end = i1;
                }
                if (open >= 0) draw(open, end);
            };
            // Two pixels at once in 16-bit lanes, with no tests per pixel, wherever mixing the row's texels
            // down first costs little (up to a few texels a pixel). Weights in whole sixteenths (scale 2, 4,
            // 8 on the grid) mix in one step; any others in 256ths, a byte at a time.
            const U16 tintLanes{uint16_t(cr), uint16_t(cg), uint16_t(cb), uint16_t(ca),
                                uint16_t(cr), uint16_t(cg), uint16_t(cb), uint16_t(ca)};
            // The row's texels mixed down once, then two pixels at a time in 16-bit lanes across.
            auto pairs = [&](auto unit, auto plainRun, auto tintedRun) OS_INLINE {
                const uint16_t* w0 = unit == 16 ? mK0.data() : mW0.data();
                const uint16_t* w1 = unit == 16 ? mK1.data() : mW1.data();
                shown([&](int i0, int i1) {
                    const int spanLo = std::min(cols[i0 - c0].tx, cols[i1 - 1 - c0].tx);
                    const int spanHi = std::max(cols[i0 - c0].tx1, cols[i1 - 1 - c0].tx1);
                    mixRowsDown16(r0, r1, (256 - fy) / (256 / unit), fy / (256 / unit), spanLo, spanHi);
                    const size_t at = size_t(i0 - c0);
                    uint8_t* d = row + size_t(i0) * 4;
                    (plain ? plainRun : tintedRun)(d, i1 - i0, cols + at, w0 + at * 4, w1 + at * 4,
                                                   mDown16.data(), spanLo, tintLanes);
                });
            };
            if (mColumnsInSixteenths && fy % 16 == 0 && !additive) {
                // Weights in whole sixteenths (scale 2, 4, 8 on the grid) mix in one step.
                pairs(std::integral_constant<int, 16>{}, pairsRun<true, 16>, pairsRun<false, 16>);
                continue;
            }
            if (!additive && std::fabs(dudx) <= 4) {
                // Any other weights in 256ths, a byte at a time, wherever mixing the row's texels down
                // first costs little (up to a few texels a pixel).
                pairs(std::integral_constant<int, 256>{}, pairsRun<true, 256>, pairsRun<false, 256>);
                continue;
            }
            // Up to two texels a pixel, the row's texels are mixed down first (the same integer sums).
            const bool mixDown = std::fabs(dudx) <= 2;
            const Tint tint{F4{float(cr), float(cg), float(cb), float(ca)}, additive};
            const float wy0 = float(256 - fy), wy1 = float(fy);
            shown([&](int i0, int i1) {
                uint8_t* d = row + size_t(i0) * 4;
                if (mixDown) {
                    const int spanLo = std::min(cols[i0 - c0].tx, cols[i1 - 1 - c0].tx);
                    const int spanHi = std::max(cols[i0 - c0].tx1, cols[i1 - 1 - c0].tx1);
                    mixRowsDown(r0, r1, fy, spanLo, spanHi);
                    const F4* down = mDown.data();
                    for (int i = i0; i < i1; ++i, d += 4) {
                        const Column& c = cols[i - c0];
                        const I4 m = unweight(down[c.tx - spanLo] * c.w0 + down[c.tx1 - spanLo] * c.w1);
                        if (m[3]) blendPixel(d, m, tint);
                    }
                } else {
                    for (int i = i0; i < i1; ++i, d += 4) {
                        const Column& c = cols[i - c0];
                        const size_t a = size_t(c.tx) * 4, b = size_t(c.tx1) * 4;
                        const F4 top = texel(r0 + a) * c.w0 + texel(r0 + b) * c.w1;
                        const F4 bottom = texel(r1 + a) * c.w0 + texel(r1 + b) * c.w1;
                        const I4 m = unweight(top * wy0 + bottom * wy1);
                        if (m[3]) blendPixel(d, m, tint);
                    }
                }
            });
            continue;
        }
        if (mFast) {
            const Sampling sampling{tex,          size_t(tw) * 4, float(ixMin), float(ixMax),
                                    float(iyMin), float(iyMax),   ixMax,        iyMax};
            const Tint tint{F4{float(cr), float(cg), float(cb), float(ca)}, additive};
            const U16 tint16{uint16_t(cr), uint16_t(cg), uint16_t(cb), uint16_t(ca),
                             uint16_t(cr), uint16_t(cg), uint16_t(cb), uint16_t(ca)};
            if (additive) {
                turnedRunAdditive(row, iStart, iEnd, su0, sv0, dudx, dvdx, sampling, tint);
            } else if (float(tw) * float(th) > 16777216.0f) {  // offsets past what a float holds exactly
                for (int i = iStart; i < iEnd; i += 4) {
                    const Samples p = samplesAt(i, su0, sv0, dudx, dvdx, sampling);
                    for (int k = 0; k < std::min(4, iEnd - i); ++k)
                        turnedPixel<false>(row + size_t(i + k) * 4, p, k, sampling, tint);
                }
            } else if (cr == 0 && cg == 0 && cb == 0) {
                turnedShadow(row, iStart, iEnd, su0, sv0, dudx, dvdx, sampling, ca);
            } else if (plain) {
                turnedPairs<true>(row, iStart, iEnd, su0, sv0, dudx, dvdx, sampling, tint, tint16);
            } else {
                turnedPairs<false>(row, iStart, iEnd, su0, sv0, dudx, dvdx, sampling, tint, tint16);
            }
            continue;
        }
        for (int i = iStart; i < iEnd; ++i) {
            const float su = std::clamp(su0 + dudx * float(i), float(ixMin), float(ixMax));
            const float sv = std::clamp(sv0 + dvdx * float(i), float(iyMin), float(iyMax));
            const int tx = int(su), ty = int(sv);
            const int bx = tx / kBlock;
            if (!cov->visible[size_t(ty / kBlock) * size_t(cov->cols) + size_t(bx)]) {
                // Along a texel row, jump over the rest of an empty block (a step short, to be safe).
                if (rowKeepsTexelRow && dudx != 0) {
                    const float edge = dudx > 0 ? float((bx + 1) * kBlock) : float(bx * kBlock);
                    const float steps = (edge - su) / dudx;
                    if (steps > 2 && steps < 1e6f) i += int(steps) - 2;
                }
                continue;
            }
            const int tx1 = std::min(tx + 1, ixMax), ty1 = std::min(ty + 1, iyMax);
            const int fx = int((su - float(tx)) * 256 + 0.5f), fy = int((sv - float(ty)) * 256 + 0.5f);
            const uint8_t* a00 = tex + (size_t(ty) * size_t(tw) + size_t(tx)) * 4;
            uint8_t* d = row + size_t(i) * 4;
            if ((fx == 0 || fx == 256) && (fy == 0 || fy == 256)) {
                // On a texel centre: no mixing.
                const uint8_t* t = tex + (size_t(fy ? ty1 : ty) * size_t(tw) + size_t(fx ? tx1 : tx)) * 4;
                if (t[3] == 0) continue;
                if (plain && t[3] == 255) {
                    std::memcpy(d, t, 4);
                    continue;
                }
                blendOne(d, t[0], t[1], t[2], t[3]);
                continue;
            }
            const uint8_t* a10 = tex + (size_t(ty) * size_t(tw) + size_t(tx1)) * 4;
            const uint8_t* a01 = tex + (size_t(ty1) * size_t(tw) + size_t(tx)) * 4;
            const uint8_t* a11 = tex + (size_t(ty1) * size_t(tw) + size_t(tx1)) * 4;
            auto mix = [&](int c) OS_INLINE {
                const int top = a00[c] * (256 - fx) + a10[c] * fx;
                const int bottom = a01[c] * (256 - fx) + a11[c] * fx;
                return (top * (256 - fy) + bottom * fy + 32768) >> 16;
            };
            const int a = mix(3);
            if (a == 0) continue;
            blendOne(d, mix(0), mix(1), mix(2), a);
        }
    }
    return true;
}

}  // namespace engine::detail
