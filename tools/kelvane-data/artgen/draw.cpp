/*
 * Holds the drawing helpers that are not templates. They shade a colour by Lambert lighting
 * against one fixed light, draw thick lines through FillCapsule, run passes over a shape's border,
 * and draw a bevelled frame. The two border passes first collect every matching pixel and only
 * then write, so pixels changed during a pass never feed the neighbour tests of that same pass.
 */
#include "draw.h"

namespace kv::artgen {

Rgb Lit(Rgb base, float nx, float ny, float nz, float ambient) {
  // The vector (-0.45, -0.6, 0.66) has squared length 0.998, so it is used without normalising.
  // Negative x and y point up and left, and positive z points toward the viewer.
  constexpr float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A zero normal is left as it is, which gives diffuse 0 and so only the ambient share.
  if (len > 0) {
    nx /= len;
    ny /= len;
    nz /= len;
  }
  float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  // The factor is ambient + (1 - ambient) * 1.25 * diffuse. With ambient 0.45, a face turned
  // straight at the light gets 0.45 + 0.55 * 1.25 = 1.1375, brighter than the base colour, and a
  // face turned away gets 0.45.
  return Scale(base, ambient + (1.0f - ambient) * 1.25f * diffuse);
}

Rgb LitSphere(Rgb base, float u, float v, float ambient) {
  // Points outside the unit disc get nz 0 instead of the square root of a negative number.
  float nz = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
  return Lit(base, u, v, nz, ambient);
}

void DrawLine(Canvas& c, Pt a, Pt b, Rgb colour, float width) {
  // The radius is at least 0.5, so a width below 1 still draws one pixel wide.
  float r = std::max(0.5f, width * 0.5f);
  FillCapsule(c, a, b, r, r, [colour](int, int, float, float) { return colour; });
}

void OutlineOutside(Canvas& c, Rgb colour) {
  std::vector<std::pair<int, int>> edge;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (!c.Opaque(x, y) &&
          (c.Opaque(x - 1, y) || c.Opaque(x + 1, y) || c.Opaque(x, y - 1) || c.Opaque(x, y + 1)))
        edge.emplace_back(x, y);
  // Writing after the scan keeps pixels coloured here from counting as opaque neighbours, which
  // would otherwise thicken the outline as the scan proceeds.
  for (auto [x, y] : edge) c.Set(x, y, colour);
}

void DarkenRim(Canvas& c, float factor) {
  std::vector<std::pair<int, int>> rim;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Opaque(x, y) && (!c.Opaque(x - 1, y) || !c.Opaque(x + 1, y) || !c.Opaque(x, y - 1) ||
                             !c.Opaque(x, y + 1)))
        rim.emplace_back(x, y);
  // Each rim pixel is scaled exactly once, from the colour it had before the pass.
  for (auto [x, y] : rim) c.Set(x, y, Scale(c.At(x, y), factor));
}

void Bevel(Canvas& c, Box box, int width, Rgb light, Rgb dark, bool sunken) {
  Rgb topLeft = sunken ? dark : light, bottomRight = sunken ? light : dark;
  for (int i = 0; i < width; ++i) {
    // Ring i is inset by i on every side, and right and bottom are exclusive. A box of 0..10 with
    // width 2 gives rings over columns 0..9 and 1..8.
    int l = box.left + i, t = box.top + i, r = box.right - 1 - i, b = box.bottom - 1 - i;
    for (int x = l; x <= r; ++x) {
      // Corners are written twice. Top-right ends in the bottom-right colour and bottom-left ends
      // in the top-left colour, because the column loop runs last.
      c.Set(x, t, topLeft);
      c.Set(x, b, bottomRight);
    }
    for (int y = t; y <= b; ++y) {
      c.Set(l, y, topLeft);
      c.Set(r, y, bottomRight);
    }
  }
}

}  // namespace kv::artgen
