// SPDX-License-Identifier: MIT
#pragma once
// Plain value types shared by the whole engine: points, sizes, rectangles, colours, affine transforms.
#include <cmath>
#include <cstdint>

namespace engine {

// Supplies the arithmetic and geometry that positions, bounds, colours and transforms are built
// on, as plain structs copied by value. A Rect is a Vec2 origin plus a Size, and AffineTransform
// moves single points through apply, which applyToRect calls on the corners of a Rect. Default
// values are neutral: zero points and sizes, opaque white colours, the identity transform.
// Equality compares members exactly, so two floats that differ by rounding are unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The length test keeps a zero vector from being divided by zero: it comes back as (0, 0).
    // Otherwise (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 normalized() const {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    // The min and max getters expect a size that is not negative. With a negative width getMinX
    // lies above getMaxX, and containsPoint then rejects every point.
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside, so a touch exactly on a button's border hits it.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles miss each other when a gap separates them on either axis. The comparisons are
    // strict, so shared edges intersect: x ranges 0 to 10 and 10 to 20 overlap at 10.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * other): apply `other` first, then `this`.
    AffineTransform concat(const AffineTransform& t) const;
    AffineTransform inverted() const;
    Rect applyToRect(const Rect& r) const;  // axis-aligned bounds of the transformed rectangle
};

// The translation of `t` goes through this transform's linear part before tx and ty are added.
// With this = move by (10, 0) and t = scale by 2, the result has a = 2 and tx = 10, so (1, 0)
// lands on (12, 0).
inline AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + c * t.b, b * t.a + d * t.b,        a * t.c + c * t.d,
            b * t.c + d * t.d, a * t.tx + c * t.ty + tx, b * t.tx + d * t.ty + ty};
}

// A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse and yields
// the identity.
inline AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float id = 1.0f / det;
    // The new translation is the inverted linear part applied to (-tx, -ty). For scale 2 and tx =
    // 10, det is 4, a becomes 0.5 and tx becomes -5, which takes x = 12 back to 1.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed because rotation or mirroring can make a different corner the
    // extreme one. A quarter turn (a = 0, b = 1, c = -1, d = 0) takes the rectangle (0, 0, 2, 1)
    // to (-1, 0, 1, 2).
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
