/*
 * Paints foliage and bark onto a Canvas. DrawCanopy scatters leaf clumps over an ellipsoid, sorts
 * them back to front by depth and fills each one as a shaded ellipse. DrawTrunk shades capsules
 * for the optional roots and then for the trunk. Every random choice comes from the Rng passed in,
 * so the same Rng state gives the same picture.
 */
#include "foliage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw.h"
#include "noise.h"

namespace kv::artgen {

void DrawCanopy(Canvas& c, float cx, float cy, float rx, float ry, float clumpRadius, int clumps,
                const LeafColours& colours, Rng& rng) {
  struct Clump {
    float x, y, r, depth, light;
  };
  std::vector<Clump> list;
  list.reserve(size_t(clumps));
  for (int i = 0; i < clumps; ++i) {
    // A point on (or just inside) the ellipsoid, favouring the side facing the viewer.
    float theta = rng.Between(0.0f, 6.2831853f);
    // zc is the depth toward the viewer; cutting it at -0.35 leaves out most of the far side,
    // which later clumps would hide anyway.
    float zc = rng.Between(-0.35f, 1.0f);
    float ring = std::sqrt(std::max(0.0f, 1.0f - zc * zc));
    float nx = ring * std::cos(theta), ny = ring * std::sin(theta), nz = zc;
    // shell pulls a clump up to 22 % inward, so the outline is ragged rather than a clean ellipse.
    float shell = rng.Between(0.78f, 1.0f);
    Clump k;
    k.x = cx + nx * rx * shell;
    k.y = cy + ny * ry * shell;
    k.depth = nz;
    k.r = clumpRadius * rng.Between(0.75f, 1.25f);
    // Light from the upper left and the front; the underside stays dark.
    float lambert = std::max(0.0f, -0.55f * nx - 0.6f * ny + 0.58f * nz);
    k.light = std::clamp(0.2f + 0.9f * lambert * shell, 0.0f, 1.0f);
    list.push_back(k);
  }
  // Ascending depth draws the far clumps first, so nearer ones paint over them.
  std::sort(list.begin(), list.end(),
            [](const Clump& a, const Clump& b) { return a.depth < b.depth; });
  // One speckle seed per canopy gives each pixel the same speckle whichever clump covers it.
  uint32_t speckleSeed = rng.Next();
  for (const Clump& k : list) {
    FillEllipse(c, k.x, k.y, k.r, k.r * 0.85f, [&](int x, int y, float u, float v) {
      float d2 = u * u + v * v;
      float local =
          std::max(0.0f, -0.6f * u - 0.7f * v + 0.4f * std::sqrt(std::max(0.0f, 1.0f - d2)));
      // t mixes the clump's overall light with the light at this pixel. Below 0.5 it blends dark
      // to mid, above it mid to light; for example t = 0.75 lands halfway from mid to light.
      float t = std::clamp(k.light * 0.75f + local * 0.45f - 0.1f, 0.0f, 1.0f);
      Rgb col = t < 0.5f ? Mix(colours.dark, colours.mid, t * 2.0f)
                         : Mix(colours.mid, colours.light, (t - 0.5f) * 2.0f);
      float speckle = LatticeHash(x, y, speckleSeed);
      if (speckle > 0.86f)
        col = Scale(col, 1.18f);
      else if (speckle < 0.1f)
        col = Scale(col, 0.8f);
      if (d2 > 0.8f) col = Scale(col, 0.72f);  // the clump's edge separates it from the next
      return col;
    });
  }
}

void DrawTrunk(Canvas& c, float x, float bottom, float top, float r0, float r1, Rgb bark, Rng& rng,
               bool roots) {
  uint32_t seed = rng.Next();
  auto shade = [&](int px, int py, float /*t*/, float s) {
    // lit falls as s grows: 0.8 at s = -1, 0.55 at 0 and 0.3 at 1.
    float lit = 0.55f + 0.5f * (0.5f - 0.5f * s) - 0.25f * s * s;
    // Streak cells are two pixels across and five tall, so the bark shows short vertical grain;
    // the lowest 15 % of hash values are darkened further.
    float streak = LatticeHash(int(std::floor((float(px) - x) / 2.0f + 50.0f)), int(py) / 5, seed);
    Rgb col = Scale(bark, lit * (0.85f + 0.25f * streak));
    if (streak < 0.15f) col = Scale(col, 0.7f);
    return col;
  };
  if (roots) {
    // Two roots spread to the left (i < 2) and two to the right, each with a random reach.
    for (int i = 0; i < 4; ++i) {
      float dir = (i < 2 ? -1.0f : 1.0f) * rng.Between(0.6f, 1.4f);
      Pt a{x + dir * r0 * 0.3f, bottom - r0 * 0.8f};
      Pt b{x + dir * r0 * 2.0f, bottom + rng.Between(-1.0f, 2.0f)};
      FillCapsule(c, a, b, r0 * 0.5f, r0 * 0.2f, shade);
    }
  }
  // The trunk is drawn last so it covers the roots' inner ends.
  FillCapsule(c, Pt{x, bottom}, Pt{x, top}, r0, r1, shade);
}

}  // namespace kv::artgen
