// SPDX-License-Identifier: MIT
#include "engine/color_picker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core_internal.h"
#include "engine/texture.h"

namespace engine {

namespace {

// Builds a colour control from a hue ring around a saturation and brightness square, with the
// pictures computed pixel by pixel. A touch on either part moves that part's slider and calls
// partChanged() on the owner, which collects the values of both parts, redraws the square if the
// hue moved and then runs mOnChange. setColor() works the other way, from RGB out to the parts,
// and does not run mOnChange. The control keeps its state as HSV, since RGB cannot hold the hue of
// a grey.
constexpr float kOuterRadius = 54;  // the control is 108 points across
constexpr float kRingWidth = 14;
// The hole has radius 54 - 14 = 40, and the square's half diagonal is about 36.8.
constexpr float kSquareSide = 52;  // fits inside the ring's hole
constexpr int kDotSize = 12;

// A node's own flag says nothing about a hidden parent, so the walk goes up to the root.
bool shownWithAncestors(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

uint8_t toByte(float f) {
    // Rounds instead of truncating: 0.5 gives 127.5 and so 128. The clamp keeps slight overshoots
    // from wrapping around in a byte.
    return uint8_t(std::clamp(std::lround(f * 255.0f), 0l, 255l));
}

// Coverage of a pixel by a disc edge, for smooth rims without supersampling.
float edge(float distanceInside) {
    // A pixel centre exactly on the rim is half covered; from half a pixel outside to half a pixel
    // inside the result runs from 0 to 1.
    return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f);
}

Ptr<Texture2D> makeRing(float outer, float inner) {
    int size = int(std::ceil(outer * 2));
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 0);
    float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres. Flipping y makes hue grow counterclockwise
            // from the right, matching the angles used by HuePicker: with size 108, row 0 has dy =
            // 53.5.
            float dx = x + 0.5f - c, dy = (size - y - 0.5f) - c;  // rows are stored top first
            float d = std::sqrt(dx * dx + dy * dy);
            // The smaller coverage wins, so a pixel must lie inside the outer rim and outside the
            // inner one.
            float a = std::min(edge(outer - d), edge(d - inner));
            if (a <= 0) continue;
            float hue = float(std::atan2(dy, dx) * 180 / std::numbers::pi);
            // atan2 gives -180 to 180, so the lower half is moved to 180 to 360.
            if (hue < 0) hue += 360;
            Color3B rgb = hsvToRgb(HSV{hue, 1, 1});
            uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = rgb.r, p[1] = rgb.g, p[2] = rgb.b, p[3] = toByte(a);
        }
    return Texture2D::createFromPixels(std::move(px), size, size);
}

Ptr<Texture2D> makeSquare(float hue, int side) {
    // Filling with 255 makes each pixel opaque at once; the loop below writes only the colour
    // bytes.
    std::vector<uint8_t> px(size_t(side) * size_t(side) * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float s = (x + 0.5f) / side, v = 1 - (y + 0.5f) / side;  // brightness grows upwards
            Color3B rgb = hsvToRgb(HSV{hue, s, v});
            uint8_t* p = &px[(size_t(y) * size_t(side) + size_t(x)) * 4];
            p[0] = rgb.r, p[1] = rgb.g, p[2] = rgb.b;
        }
    return Texture2D::createFromPixels(std::move(px), side, side);
}

// A white dot with a dark rim: readable on every colour.
Ptr<Texture2D> makeDot(int size) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 0);
    // Half a pixel is left free so the soft rim fits the picture: size 12 gives a centre of 6 and
    // a radius of 5.5.
    float c = size / 2.0f, r = c - 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = edge(r - d);
            if (a <= 0) continue;
            // The outer two pixels are dark; with a radius of 5.5 that starts beyond 3.5 from the
            // centre.
            uint8_t shade = d > r - 2 ? 40 : 255;
            uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = shade, p[3] = toByte(a);
        }
    return Texture2D::createFromPixels(std::move(px), size, size);
}

void setUpPartTouch(Layer* part) {
    part->setTouchMode(TouchMode::OneByOne);
    part->setSwallowsTouches(true);
    part->setTouchEnabled(true);
}

}  // namespace

// The largest channel picks the 120 degree sector and the other two the offset within it. (255,
// 128, 0) gives a hue of about 30 with s and v at 1. For greys d is 0, so h keeps its default and
// the caller must decide on a hue.
HSV rgbToHsv(const Color3B& c) {
    float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    HSV out;
    out.v = mx;
    out.s = mx > 0 ? d / mx : 0;
    if (d > 0) {
        float h;
        if (mx == r)
            h = std::fmod((g - b) / d, 6.0f);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
        // Reds leaning to blue come out negative: (255, 0, 128) gives about -30, which becomes
        // 330.
        if (h < 0) h += 360;
        out.h = h;
    }
    return out;
}

// Accepts any input: hue wraps, s and v are clamped, and non-finite values count as 0. For hue 30
// with s = v = 1, c is 1, hp is 0.5, x is 0.5 and m is 0, giving (255, 128, 0).
Color3B hsvToRgb(const HSV& hsv) {
    float h = std::isfinite(hsv.h) ? std::fmod(hsv.h, 360.0f) : 0;
    if (h < 0) h += 360;
    float s = std::isfinite(hsv.s) ? std::clamp(hsv.s, 0.0f, 1.0f) : 0;
    float v = std::isfinite(hsv.v) ? std::clamp(hsv.v, 0.0f, 1.0f) : 0;
    float c = v * s, hp = h / 60, x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    // The modulo matters for a tiny negative hue: adding 360 can round to exactly 360, so hp is 6
    // and must fall back to sector 0.
    switch (int(hp) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return Color3B(toByte(r + m), toByte(g + m), toByte(b + m));
}

// --- hue ring -----------------------------------------------------------------------------------------

Ptr<HuePicker> HuePicker::create(ColorPicker* owner, float outerRadius) {
    Ptr<HuePicker> p(new HuePicker());
    if (!p->initWithOwner(owner, outerRadius)) return nullptr;
    return p;
}

bool HuePicker::initWithOwner(ColorPicker* owner, float outerRadius) {
    // Written as a negated comparison so that a NaN radius is refused as well.
    if (!Layer::init() || !(outerRadius > kRingWidth)) return false;
    mOwner = owner;
    mOuter = outerRadius;
    setContentSize(Size(outerRadius * 2, outerRadius * 2));
    auto ring = makeRing(outerRadius, outerRadius - kRingWidth);
    auto dot = makeDot(kDotSize);
    if (!ring || !dot) return false;
    mRing = Sprite::createWithTexture(ring.get());
    mSlider = Sprite::createWithTexture(dot.get());
    if (!mRing || !mSlider) return false;
    mRing->setPosition(Vec2(outerRadius, outerRadius));
    addChild(mRing.get(), 0);
    addChild(mSlider.get(), 1);
    setHue(0);
    setUpPartTouch(this);
    return true;
}

// Wraps any angle into one turn, so -90 becomes 270. The slider sits on the middle of the band:
// with an outer radius of 54 that is 47 from the centre, so hue 270 puts it at (54, 7).
void HuePicker::setHue(float degrees) {
    if (!std::isfinite(degrees)) degrees = 0;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0) degrees += 360;
    mHue = degrees;
    float mid = mOuter - kRingWidth / 2, rad = float(degrees * std::numbers::pi / 180);
    if (mSlider) mSlider->setPosition(Vec2(mOuter + std::cos(rad) * mid, mOuter + std::sin(rad) * mid));
}

// A touch must start on the band, which reaches 4 points into the hole (36 to 54 from the centre).
// While dragging, only the direction counts, so the finger may wander off the ring.
bool HuePicker::pick(Vec2 worldPoint, bool mustStartOnRing) {
    Vec2 p = convertToNodeSpace(worldPoint) - Vec2(mOuter, mOuter);
    float d = p.length();
    if (mustStartOnRing && (d > mOuter || d < mOuter - kRingWidth - 4)) return false;
    if (d < 1e-3f) return mustStartOnRing ? false : true;  // no direction at the very centre
    setHue(float(std::atan2(p.y, p.x) * 180 / std::numbers::pi));
    // Called after setHue(), because the owner reads the hue back from this part.
    if (mOwner) mOwner->partChanged();
    return true;
}

bool HuePicker::touchBegan(Touch* t) {
    if (!shownWithAncestors(this) || detail::isCollapsed(this)) return false;
    return pick(t->getLocation(), true);
}

void HuePicker::touchMoved(Touch* t) {
    pick(t->getLocation(), false);
}

// --- saturation / brightness square -------------------------------------------------------------------

Ptr<SaturationBrightnessPicker> SaturationBrightnessPicker::create(ColorPicker* owner, float side) {
    Ptr<SaturationBrightnessPicker> p(new SaturationBrightnessPicker());
    if (!p->initWithOwner(owner, side)) return nullptr;
    return p;
}

bool SaturationBrightnessPicker::initWithOwner(ColorPicker* owner, float side) {
    // The upper limit bounds the generated picture, which takes side * side * 4 bytes: 64 MiB at
    // 4096. A NaN side fails the first comparison.
    if (!Layer::init() || !(side >= 2) || side > 4096) return false;
    mOwner = owner;
    mSide = side;
    setContentSize(Size(side, side));
    auto dot = makeDot(kDotSize);
    if (!dot) return false;
    mSlider = Sprite::createWithTexture(dot.get());
    if (!mSlider) return false;
    addChild(mSlider.get(), 1);
    updateWithHue(0);
    setSaturationBrightness(mSat, mBri);
    setUpPartTouch(this);
    return true;
}

// The first call creates the sprite and later ones only swap its texture. If a new picture cannot
// be made, the previous one stays.
void SaturationBrightnessPicker::updateWithHue(float hue) {
    auto tex = makeSquare(hue, int(std::lround(mSide)));
    if (!tex) return;
    if (!mSquare) {
        mSquare = Sprite::createWithTexture(tex.get());
        if (!mSquare) return;
        mSquare->setPosition(Vec2(mSide / 2, mSide / 2));
        addChild(mSquare.get(), 0);
    } else {
        mSquare->setTexture(tex.get());
        // The texture rectangle is set along with the texture so the sprite shows the whole new
        // picture.
        mSquare->setTextureRect(Rect(Vec2(), tex->getContentSize()));
    }
}

void SaturationBrightnessPicker::setSaturationBrightness(float s, float v) {
    mSat = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0;
    mBri = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0;
    if (mSlider) mSlider->setPosition(Vec2(mSat * mSide, mBri * mSide));
}

bool SaturationBrightnessPicker::pick(Vec2 worldPoint) {
    Vec2 p = convertToNodeSpace(worldPoint);
    // The setter clamps, so a drag outside the square sticks to its edge: with a side of 52, x =
    // 60 gives saturation 1 and y = -5 gives brightness 0.
    setSaturationBrightness(p.x / mSide, p.y / mSide);
    if (mOwner) mOwner->partChanged();
    return true;
}

bool SaturationBrightnessPicker::touchBegan(Touch* t) {
    if (!shownWithAncestors(this) || detail::isCollapsed(this)) return false;
    Vec2 p = convertTouchToNodeSpace(t);
    // Only the start of a touch has to lie inside; touchMoved() does not test this.
    if (!Rect(0, 0, mSide, mSide).containsPoint(p)) return false;
    return pick(t->getLocation());
}

void SaturationBrightnessPicker::touchMoved(Touch* t) {
    pick(t->getLocation());
}

// --- the control --------------------------------------------------------------------------------------

Ptr<ColorPicker> ColorPicker::create() {
    Ptr<ColorPicker> p(new ColorPicker());
    if (!p->init()) return nullptr;
    return p;
}

bool ColorPicker::init() {
    if (!Layer::init()) return false;
    // Placed by its centre, like a sprite.
    setContentSize(Size(kOuterRadius * 2, kOuterRadius * 2));
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    mHue = HuePicker::create(this, kOuterRadius);
    mSatBri = SaturationBrightnessPicker::create(this, kSquareSide);
    if (!mHue || !mSatBri) return false;
    mHue->setPosition(Vec2());
    // Centres the square in the ring: 54 - 26 = 28, so it spans 28 to 80 around 54.
    mSatBri->setPosition(Vec2(kOuterRadius - kSquareSide / 2, kOuterRadius - kSquareSide / 2));
    addChild(mHue.get(), 0);
    addChild(mSatBri.get(), 1);
    // Comes after both parts exist, so the ring, the square and the sliders all start at red.
    setColor(Color3B(255, 0, 0));
    return true;
}

void ColorPicker::setColor(const Color3B& c) {
    Layer::setColor(c);
    HSV hsv = rgbToHsv(c);
    // Greys and black have no hue of their own: keep the ring where it is.
    if (hsv.s == 0 || hsv.v == 0) hsv.h = mHsv.h;
    // Black has lost its saturation too, so the last one is kept and the slider moves straight
    // down instead of jumping to the left.
    if (hsv.v == 0) hsv.s = mHsv.s;
    mHsv = hsv;
    if (mHue) mHue->setHue(hsv.h);
    if (mSatBri) {
        mSatBri->updateWithHue(hsv.h);
        mSatBri->setSaturationBrightness(hsv.s, hsv.v);
    }
}

Color3B ColorPicker::getColorValue() const {
    return hsvToRgb(mHsv);
}

void ColorPicker::setTouchPriority(int priority) {
    Layer::setTouchPriority(priority);
}

void ColorPicker::partChanged() {
    float hue = mHue ? mHue->getHue() : mHsv.h;
    // Redrawing means computing a whole picture, so it is skipped when only saturation or
    // brightness changed.
    if (mSatBri && hue != mHsv.h) mSatBri->updateWithHue(hue);
    mHsv.h = hue;
    if (mSatBri) {
        mHsv.s = mSatBri->getSaturation();
        mHsv.v = mSatBri->getBrightness();
    }
    // The base class method is named on purpose: this class's setColor() would derive HSV again
    // from rounded bytes and shift the sliders during a drag.
    Layer::setColor(getColorValue());
    // Runs last, so the listener reads the new colour.
    if (mOnChange) mOnChange(this);
}

}  // namespace engine
