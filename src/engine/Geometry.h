#pragma once
// Points, sizes, rectangles, colours and 2D affine transforms in design points. The engine's
// space has its origin at the bottom left and y pointing up, like the layouts it loads.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hm {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  constexpr float left() const { return x; }
  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y; }
  constexpr float top() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool intersects(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.top() && o.y < top();
  }
  Rect intersection(const Rect& o) const {
    const float l = std::max(x, o.x);
    const float b = std::max(y, o.y);
    const float r = std::min(right(), o.right());
    const float t = std::min(top(), o.top());
    return {l, b, std::max(0.f, r - l), std::max(0.f, t - b)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {255, 255, 255, 255}; }
  static constexpr Color black() { return {0, 0, 0, 255}; }
  // "#rrggbb" or "#rrggbbaa"; white for anything else.
  static Color fromHex(const char* hex);
};

// How far apart two colours lie in lightness, as the web's readability rules measure it: from
// 1 (the same) to 21 (black on white). Body text wants at least 4.5.
double contrastRatio(Color a, Color b);

// x' = a x + c y + tx ; y' = b x + d y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(float degrees) {
    // Positive degrees turn clockwise on screen, as layouts expect.
    const float r = -degrees * 3.14159265358979f / 180.f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // this ∘ o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float id = 1 / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // The axis-aligned box around a transformed rectangle.
  Rect applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.top()}),
                       apply({r.right(), r.top()})};
    float l = p[0].x, rr = p[0].x, bt = p[0].y, t = p[0].y;
    for (const Vec2& q : p) {
      l = std::min(l, q.x);
      rr = std::max(rr, q.x);
      bt = std::min(bt, q.y);
      t = std::max(t, q.y);
    }
    return {l, bt, rr - l, t - bt};
  }
};

}  // namespace hm
