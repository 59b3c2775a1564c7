// Points, sizes, rectangles and colours of the scene graph. Coordinates are in
// points with the origin at the lower-left corner of the window and y growing
// upwards; only touch locations "in view" use y growing downwards.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges included, as a touch on the border of a button still presses it.
    constexpr bool containsPoint(Point p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// The node-to-parent mapping of the scene graph: scale then translate (no
// rotation is ever used by the screens, so rectangles stay axis-aligned).
struct Transform {
    float sx = 1, sy = 1, tx = 0, ty = 0;

    constexpr Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    // this ∘ inner: first inner, then this.
    constexpr Transform combine(const Transform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    // A zero scale has no inverse; such a node is invisible and maps everything
    // to its origin, so its inverse maps everything to 0 instead of dividing by 0.
    constexpr Transform inverse() const {
        float ix = sx != 0 ? 1 / sx : 0, iy = sy != 0 ? 1 / sy : 0;
        return {ix, iy, -tx * ix, -ty * iy};
    }
    constexpr Rect apply(const Rect& r) const {
        Point a = apply(r.origin), b = apply(Point(r.maxX(), r.maxY()));
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
};

} // namespace engine
