// Small value types of the engine: points, sizes, rectangles, colours and the
// 2D affine transform every node carries.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2& o) const = default;
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  // All four edges count as inside: a rectangle from 0 to 10 contains 10, and two that share an
  // edge both contain its points.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect& o) const = default;
};

struct Color3B {
  // White is the neutral tint: multiplying by it leaves a colour unchanged.
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B& o) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B& o) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  // The defaults are the identity, which maps every point to itself.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * other: apply other first, then this.
  constexpr Affine operator*(const Affine& o) const {
    // Moving by 10 times scaling by 2 sends x = 1 to 12; in the other order it gives 22.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Undoes apply(): scaling by 2 and moving by 10 inverts to scaling by 0.5 and moving by -5.
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
    // identity is returned instead of dividing by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace engine
