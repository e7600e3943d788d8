// Small value types shared by the engine: vectors, colours, rectangles and a 2D affine matrix.
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped: from (0,0) to (10,0), t = 1.5 gives (15,0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a plane point is a space point at z 0
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Depth counts here; take xy() of both points first for a distance in the plane.
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Colour as four floats in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Multiplies channel by channel, as for a tint: white leaves a colour unchanged, and an alpha of
  // 0.5 halves the other's alpha.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y up) unless a caller says otherwise.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  // All four edges count as inside, so a point on the shared edge of two touching rectangles is in
  // both. A negative w or h contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct RectInt {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectInt&) const = default;
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
  // Smallest rectangle holding both; an empty side is ignored.
  static RectInt Union(RectInt a, RectInt b) {
    // Without these checks a default {0,0,0,0} would pull the result to the origin: joined with
    // {5,5,2,2} it would give {0,0,7,7}.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    // Work with far edges, then turn them back into sizes: {0,0,2,2} and {5,1,1,4} reach x 6 and y
    // 5, giving {0,0,6,5}.
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static RectInt Intersect(RectInt a, RectInt b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that merely touch share no area: {0,0,4,4} and {4,0,4,4} give {}. This also keeps
    // negative sizes out of the result.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// 2D affine transform: p' = (a c; b d) p + (tx, ty).
struct Affine2 {
  // The defaults are the identity. (a, b) is where the x axis lands and (c, d) where the y axis
  // lands.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and offsets rather than positions.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The right-hand transform applies first: (m * n).Apply(p) equals m.Apply(n.Apply(p)). Translate
  // by 5 times scale by 2 takes x = 1 to 7; the other order takes it to 12.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    // A flattened transform, such as one with a zero scale, has no inverse. The all-zero matrix
    // returned instead maps every point to the origin, so callers get finite numbers rather than a
    // division by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Undoes the translation through the already inverted linear part, so r.a to r.d must be set
    // first. With scale 2 and tx 6, r.a is 0.5 and r.tx is -3, which takes 8 back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // Translation * rotation (degrees, counter-clockwise) * scale.
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Scale acts along the object's own axes before the turn: at 90 degrees with scale (2,1) and t
    // (5,0), the point (1,0) lands on (5,2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

// The axis-aligned box around r once mapped by m.
inline Rect TransformedBounds(const Affine2& m, Rect r) {
  Vec2  c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
  // Starts from a real corner, not from zero, which would force the origin into the box.
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Extrapolates when t is outside 0..1; pass t through Clamp01 to stay between a and b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
