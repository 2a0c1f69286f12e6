#pragma once
// Leafy masses and bark, the drawing helpers of trees, bushes and hedges. A canopy is
// drawn as many small leaf clumps spread over an ellipsoid, back to front, each lit
// from the upper left and darkened toward the canopy's shaded side.
#include "canvas.h"
#include "rng.h"

namespace kv::artgen {

struct LeafColours {
  Rgb dark, mid, light;
};

constexpr LeafColours kOakLeaves{MakeRgb(22, 48, 16), MakeRgb(58, 106, 34), MakeRgb(132, 176, 64)};
constexpr LeafColours kPineLeaves{MakeRgb(14, 38, 26), MakeRgb(34, 80, 50), MakeRgb(86, 130, 82)};
constexpr LeafColours kBirchLeaves{MakeRgb(40, 66, 18), MakeRgb(96, 140, 40),
                                   MakeRgb(176, 204, 90)};
constexpr LeafColours kHedgeLeaves{MakeRgb(18, 44, 18), MakeRgb(46, 94, 36), MakeRgb(110, 156, 70)};

// Clumps over the ellipsoid centred at (cx, cy) with radii rx (across), ry (up and
// down on the screen); `clumpRadius` is the size of one clump in pixels.
void DrawCanopy(Canvas& c, float cx, float cy, float rx, float ry, float clumpRadius, int clumps,
                const LeafColours& colours, Rng& rng);

// A tapering trunk from (x, bottom) up to (x, top), `r0` wide at the foot and `r1` at
// the top, with bark streaks and a few roots.
void DrawTrunk(Canvas& c, float x, float bottom, float top, float r0, float r1, Rgb bark, Rng& rng,
               bool roots = true);

}  // namespace kv::artgen
