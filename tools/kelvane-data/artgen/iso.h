#pragma once
// Isometric drawing of scenery inside one static tile's picture. Positions are in
// cell units on the ground (x toward the lower right, y toward the lower left, the
// cell spanning 0..1 on both) and z units upward (4 pixels each), with the origin at
// the cell's top corner on the ground. The picture is placed the way the client
// places static art: centred on the cell and ending at the diamond's bottom row.
#include <cmath>

#include "draw.h"

namespace kv::artgen {

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// Face brightness: the light comes from the left, so faces toward +y (lower left)
// are lit, faces toward +x (lower right) are in shade.
constexpr float kTopLight = 1.08f;
constexpr float kSouthLight = 0.92f;
constexpr float kEastLight = 0.66f;

class Iso {
 public:
  // A picture `width` (even) by `height` pixels.
  Iso(int width, int height)
      : canvas_(width, height), ox_(float(width >> 1)), oy_(float(height - 43)) {}

  Canvas& canvas() { return canvas_; }
  Pt Project(V3 p) const {
    return {ox_ + 22.0f * (p.x - p.y), oy_ + 22.0f * (p.x + p.y) - 4.0f * p.z};
  }

  // The parallelogram a, a + u, a + u + v, a + v; the shader gets (s, t) in [0, 1]
  // along u and v.
  template <class Shader>
  void Face(V3 a, V3 u, V3 v, Shader shade) {
    Pt pa = Project(a), pu = Project(a + u), pv = Project(a + v), puv = Project(a + u + v);
    float ux = pu.x - pa.x, uy = pu.y - pa.y, vx = pv.x - pa.x, vy = pv.y - pa.y;
    float det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-4f) return;
    FillPolygon(canvas_, {pa, pu, puv, pv}, [&](int x, int y) {
      float dx = float(x) + 0.5f - pa.x, dy = float(y) + 0.5f - pa.y;
      float s = std::clamp((dx * vy - dy * vx) / det, 0.0f, 1.0f);
      float t = std::clamp((ux * dy - uy * dx) / det, 0.0f, 1.0f);
      return shade(s, t);
    });
  }

  // The three visible faces of an axis-aligned box. Each shader gets (s, t): along x
  // and y on the top, along the face's length and upward on the sides.
  template <class Top, class South, class East>
  void Box(V3 lo, V3 hi, Top top, South south, East east) {
    V3 size = hi - lo;
    Face(V3{lo.x, hi.y, lo.z}, V3{size.x, 0, 0}, V3{0, 0, size.z}, south);
    Face(V3{hi.x, lo.y, lo.z}, V3{0, size.y, 0}, V3{0, 0, size.z}, east);
    Face(V3{lo.x, lo.y, hi.z}, V3{size.x, 0, 0}, V3{0, size.y, 0}, top);
  }
  void Box(V3 lo, V3 hi, Rgb colour) {
    Box(
        lo, hi, [&](float, float) { return Scale(colour, kTopLight); },
        [&](float, float) { return Scale(colour, kSouthLight); },
        [&](float, float) { return Scale(colour, kEastLight); });
  }

  // An upright cylinder (round post, trunk, barrel); the shader gets the position
  // across u (-1 left .. 1 right), the height fraction `up` and whether the pixel is
  // on the top cap.
  template <class Shader>
  void Cylinder(V3 base, float radius, float height, Shader shade) {
    Pt b = Project(base), t = Project(base + V3{0, 0, height});
    float rx = radius * 22.0f * 1.41421f, ry = rx;  // ground circles stay circles
    int x0 = int(std::floor(b.x - rx)), x1 = int(std::ceil(b.x + rx));
    for (int x = x0; x <= x1; ++x) {
      float u = (float(x) + 0.5f - b.x) / rx;
      if (std::fabs(u) > 1.0f) continue;
      float dy = ry * std::sqrt(1.0f - u * u);
      for (int y = int(std::floor(t.y)); y < int(std::ceil(b.y + dy)); ++y) {
        float up = std::clamp((b.y - (float(y) + 0.5f)) / std::max(1.0f, b.y - t.y), 0.0f, 1.0f);
        canvas_.Set(x, y, shade(u, up, false));
      }
      for (int y = int(std::floor(t.y - dy)); y < int(std::ceil(t.y + dy)); ++y)
        canvas_.Set(x, y, shade(u, 1.0f, true));
    }
  }

 private:
  Canvas canvas_;
  float ox_, oy_;
};

// Trims a static picture's empty top rows and an equal number of empty columns on
// both sides, keeping its horizontal centre and its bottom row where the client
// expects them.
Canvas TrimStatic(const Canvas& art);

}  // namespace kv::artgen
