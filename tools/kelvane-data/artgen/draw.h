#pragma once
// Drawing primitives over a Canvas. Shapes take a shader, a callable that gives the
// colour of each covered pixel, so gradients, textures and lighting stay with the
// caller while the rasterising lives here.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

#include "canvas.h"

namespace kv::artgen {

struct Pt {
  float x = 0, y = 0;
};

// Lambert shading of a base colour for a surface normal (nx right, ny down, nz toward
// the viewer); the light comes from the upper left, in front.
Rgb Lit(Rgb base, float nx, float ny, float nz, float ambient = 0.45f);
// The same for a point on a sphere seen from the front: (u, v) in the unit disc.
Rgb LitSphere(Rgb base, float u, float v, float ambient = 0.45f);

template <class Shader>
void FillRect(Canvas& c, int x0, int y0, int x1, int y1, Shader shade) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, c.Width());
  y1 = std::min(y1, c.Height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) c.Set(x, y, shade(x, y));
}

inline void FillRect(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
  FillRect(c, x0, y0, x1, y1, [colour](int, int) { return colour; });
}

// Even-odd scanline fill of a polygon, sampled at pixel centres.
template <class Shader>
void FillPolygon(Canvas& c, std::span<const Pt> pts, Shader shade) {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const Pt& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(c.Height() - 1, int(std::ceil(maxY)));
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    float sy = float(y) + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      int xa = std::max(0, int(std::ceil(xs[i] - 0.5f)));
      int xb = std::min(c.Width() - 1, int(std::ceil(xs[i + 1] - 0.5f)) - 1);
      for (int x = xa; x <= xb; ++x) c.Set(x, y, shade(x, y));
    }
  }
}

template <class Shader>
void FillPolygon(Canvas& c, std::initializer_list<Pt> pts, Shader shade) {
  FillPolygon(c, std::span<const Pt>(pts.begin(), pts.size()), shade);
}

inline void FillPolygon(Canvas& c, std::initializer_list<Pt> pts, Rgb colour) {
  FillPolygon(c, pts, [colour](int, int) { return colour; });
}

// Ellipse; the shader also gets the pixel's offset from the centre in radii (u, v).
template <class Shader>
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Shader shade) {
  int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
      if (u * u + v * v <= 1.0f) c.Set(x, y, shade(x, y, u, v));
    }
}

inline void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb colour) {
  FillEllipse(c, cx, cy, rx, ry, [colour](int, int, float, float) { return colour; });
}

// A segment with round ends whose radius goes from r0 to r1; the shader gets the
// position along the segment t (0..1) and the signed offset across it s (-1..1).
template <class Shader>
void FillCapsule(Canvas& c, Pt a, Pt b, float r0, float r1, Shader shade) {
  float rmax = std::max(r0, r1);
  int x0 = int(std::floor(std::min(a.x, b.x) - rmax)),
      x1 = int(std::ceil(std::max(a.x, b.x) + rmax));
  int y0 = int(std::floor(std::min(a.y, b.y) - rmax)),
      y1 = int(std::ceil(std::max(a.y, b.y) + rmax));
  float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float px = float(x) + 0.5f - a.x, py = float(y) + 0.5f - a.y;
      float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      float ex = px - t * dx, ey = py - t * dy;
      float r = r0 + (r1 - r0) * t;
      float d2 = ex * ex + ey * ey;
      if (d2 > r * r) continue;
      float side = (len2 > 0 ? (ex * dy - ey * dx) : ex) >= 0 ? 1.0f : -1.0f;
      c.Set(x, y, shade(x, y, t, side * std::sqrt(d2) / std::max(r, 0.01f)));
    }
}

void DrawLine(Canvas& c, Pt a, Pt b, Rgb colour, float width = 1.0f);

// Transparent pixels that touch an opaque one (4-neighbourhood) become `colour`.
void OutlineOutside(Canvas& c, Rgb colour);
// Opaque pixels that touch a transparent one are darkened by `factor`.
void DarkenRim(Canvas& c, float factor);

// A raised (or, with sunken, lowered) rectangular frame of `width` pixels.
void Bevel(Canvas& c, Box box, int width, Rgb light, Rgb dark, bool sunken = false);

}  // namespace kv::artgen
