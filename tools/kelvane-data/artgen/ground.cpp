/*
 * Wraps the cell coordinates into [0, 1) and picks one colour function per ground material. Each
 * function builds its colour by mixing fixed RGB endpoints with periodic noise (PeriodicFbm,
 * PeriodicCells) and LatticeHash grain. VariantFbm lets the variant index change a noise field
 * only away from the cell's edges: it blends from a shared field toward a field with an offset
 * seed, weighted by EdgeWeight. Rock serves the Rock, Cliff and CaveMouth grounds with different
 * colour ranges.
 */
#include "ground.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace kv::artgen {
namespace {

constexpr float kPi = 3.14159265f;

// 0 on the cell's edges, 1 from `width` inwards.
float EdgeWeight(float wx, float wy, float width) {
  // d is the distance to the nearest cell edge: 0 on an edge, 0.5 at the centre.
  float d = std::min({wx, 1.0f - wx, wy, 1.0f - wy});
  float t = std::clamp(d / width, 0.0f, 1.0f);
  // Smoothstep of the clamped ratio. With width 0.22, a point 0.11 from the edge gives t = 0.5 and
  // a weight of 0.5. Callers pass positive widths.
  return t * t * (3.0f - 2.0f * t);
}

// Noise shared by every variant near the edges and the variant's own inside.
float VariantFbm(float wx, float wy, int cells, int octaves, uint32_t seed, int variant) {
  float shared = PeriodicFbm(wx, wy, cells, octaves, seed);
  // Variant 0 is the shared field itself, so it needs only one noise call.
  if (variant == 0) return shared;
  // Multiplying by 7919 spreads the variants' seeds apart. The uint32_t arithmetic wraps on
  // overflow.
  float own = PeriodicFbm(wx, wy, cells, octaves, seed + 7919u * uint32_t(variant));
  // On an edge the weight is 0, so the result equals the shared field exactly. That is what keeps
  // variants matching along their borders.
  return shared + (own - shared) * EdgeWeight(wx, wy, 0.22f);
}

Rgb Grass(float wx, float wy, uint32_t seed, int variant) {
  // patch is broad colour blotches (2 cells, 3 octaves). fine is close texture (16 cells).
  float patch = VariantFbm(wx, wy, 2, 3, seed, variant);
  float fine = VariantFbm(wx, wy, 16, 2, seed + 11, variant);
  // The hash lattice runs along the diagonals. The + 100 keeps the second coordinate positive, so
  // truncation by int() does not fold -0.5 and 0.5 into the same lattice cell. Its seed uses the
  // variant directly, without edge blending.
  float blade =
      LatticeHash(int(wx * 44.0f + wy * 44.0f), int((wx - wy) * 22.0f + 100.0f), seed + variant);
  Rgb dark = MakeRgb(46, 88, 28), light = MakeRgb(104, 150, 54);
  // Stretches patch around 0.5: 0 becomes -0.1 and 1 becomes 1.1.
  Rgb c = Mix(dark, light, patch * 1.2f - 0.1f);
  c = Scale(c, 0.82f + 0.36f * fine);
  // Only the high and low tails of the hash get bright tips or dark gaps.
  if (blade > 0.93f)
    c = Mix(c, MakeRgb(150, 190, 80), 0.55f);
  else if (blade < 0.06f)
    c = Scale(c, 0.72f);
  float dry = VariantFbm(wx, wy, 4, 2, seed + 29, variant);
  // The yellowing ramps in from dry = 0.62. For example, dry = 0.87 gives a weight of 0.4.
  if (dry > 0.62f) c = Mix(c, MakeRgb(140, 140, 70), (dry - 0.62f) * 1.6f);
  return c;
}

Rgb Sand(float wx, float wy, uint32_t seed, int variant) {
  float patch = VariantFbm(wx, wy, 2, 3, seed, variant);
  float grain = LatticeHash(int(wx * 88.0f), int(wy * 88.0f), seed + uint32_t(variant));
  // The whole-number frequencies (3 along wx, 1 along wy) keep the sine periodic over the cell.
  // patch * 0.8 bends the ripple lines.
  float ripple = std::sin((wx * 3.0f + wy * 1.0f + patch * 0.8f) * 2.0f * kPi);
  Rgb c = Mix(MakeRgb(196, 172, 112), MakeRgb(232, 214, 160), patch);
  // Brightness is 0.94 plus up to ±0.06 from ripple and ±0.05 from grain, so from 0.83 to 1.05.
  c = Scale(c, 0.94f + 0.06f * ripple + 0.1f * (grain - 0.5f));
  return c;
}

Rgb Dirt(float wx, float wy, uint32_t seed, int variant) {
  float patch = VariantFbm(wx, wy, 2, 3, seed, variant);
  float fine = VariantFbm(wx, wy, 12, 2, seed + 5, variant);
  Rgb c = Mix(MakeRgb(96, 66, 40), MakeRgb(146, 106, 68), patch);
  c = Scale(c, 0.85f + 0.3f * fine);
  float second = 0;
  // The seed shift by variant * 3 moves the pebbles per variant. The inside test below keeps
  // pebbles off the edges, where they would not match.
  float d = PeriodicCells(wx, wy, 8, seed + 17 + uint32_t(variant) * 3, &second);
  // A weight above 0.5 means more than 0.04 from any edge, since the smoothstep is 0.5 at half the
  // width.
  float inside = EdgeWeight(wx, wy, 0.08f);
  // Pebbles are the region where d < 0.16. The colour runs from light at d = 0 to dark at d =
  // 0.16.
  if (d < 0.16f && inside > 0.5f) {
    // A pebble: lit from the upper left.
    c = Mix(MakeRgb(150, 132, 110), MakeRgb(190, 176, 150), 1.0f - d / 0.16f);
  } else if (d < 0.22f && inside > 0.5f) {
    // The band from 0.16 to 0.22 is a shadow ring around each pebble.
    c = Scale(c, 0.75f);
  }
  return c;
}

Rgb Water(float wx, float wy, uint32_t seed, int variant) {
  float patch = VariantFbm(wx, wy, 2, 3, seed, variant);
  float warp = VariantFbm(wx, wy, 4, 2, seed + 3, variant);
  // (wx - wy) * 3 has a whole-number period, so the waves wrap. warp bends their phase.
  float wave = std::sin(((wx - wy) * 3.0f + warp * 1.5f) * 2.0f * kPi);
  float wave2 = std::sin(((wx + wy) * 2.0f + patch * 2.0f) * 2.0f * kPi);
  Rgb c = Mix(MakeRgb(24, 58, 118), MakeRgb(46, 96, 160), patch);
  // Crests need wave > 0.85 and are broken where wave2 drops below -0.2. The highlight weight is
  // (wave - 0.85) * 5, so 0.75 at wave = 1.
  if (wave > 0.85f && wave2 > -0.2f)
    c = Mix(c, MakeRgb(150, 190, 230), (wave - 0.85f) * 5.0f);
  else if (wave < -0.7f)
    c = Scale(c, 0.85f);
  return c;
}

Rgb Rock(float wx, float wy, uint32_t seed, int variant, Rgb low, Rgb high) {
  float patch = VariantFbm(wx, wy, 2, 4, seed, variant);
  float second = 0, facet = 0;
  // The cell seed ignores variant, so the crack layout is the same in every variant. facet
  // receives a per-cell tone.
  float d = PeriodicCells(wx, wy, 3, seed + 13, &second, &facet);
  // crack is small where the nearest and second-nearest distances are close, i.e. on the boundary
  // between two cells.
  float crack = second - d;
  Rgb c = Mix(low, high, patch);
  c = Scale(c, 0.9f + 0.2f * facet);
  // Darkening runs from 0.55 at crack = 0 to 0.85 just below 0.06, then stops.
  if (crack < 0.06f) c = Scale(c, 0.55f + crack * 5.0f);
  float grit = LatticeHash(int(wx * 60.0f), int(wy * 60.0f), seed + uint32_t(variant));
  return Scale(c, 0.93f + 0.14f * grit);
}

Rgb Cobbles(float wx, float wy, uint32_t seed, int variant) {
  float second = 0, tone = 0;
  // The stone layout depends only on seed. The variant changes just the grit below.
  float d = PeriodicCells(wx, wy, 4, seed, &second, &tone);
  float mortar = second - d;
  Rgb stone = Mix(MakeRgb(118, 112, 104), MakeRgb(168, 160, 146), tone);
  float grit = LatticeHash(int(wx * 70.0f), int(wy * 70.0f), seed + uint32_t(variant));
  stone = Scale(stone, 0.92f + 0.14f * grit);
  // Mortar returns early, so stones are never bulge-shaded there. Its brightness runs from 0.8 at
  // mortar = 0 to 1.0 at mortar = 0.1.
  if (mortar < 0.1f) return Scale(MakeRgb(70, 64, 58), 0.8f + mortar * 2.0f);
  // Each stone bulges a little: lighter toward its centre.
  return Scale(stone, 1.12f - 0.35f * std::min(d, 0.7f));
}

Rgb CaveMouth(float wx, float wy, uint32_t seed, int variant) {
  Rgb rock = Rock(wx, wy, seed, variant, MakeRgb(54, 48, 44), MakeRgb(92, 84, 74));
  // The fade ignores variant, scaling the darker rock by 0.45 to 0.85.
  float fade = PeriodicFbm(wx, wy, 2, 2, seed + 40);
  return Scale(rock, 0.45f + 0.4f * fade);
}

Rgb NoDraw(float wx, float wy) {
  // Four grid lines per cell along each axis, each 12% of its spacing wide. The inputs are already
  // wrapped, so fmod sees non-negative values.
  bool line = std::fmod(wx * 4.0f, 1.0f) < 0.12f || std::fmod(wy * 4.0f, 1.0f) < 0.12f;
  return line ? MakeRgb(120, 40, 120) : MakeRgb(50, 20, 50);
}

}  // namespace

Rgb GroundColour(Ground ground, float wx, float wy, uint32_t seed, int variant) {
  // Wrapping makes every function below see [0, 1). For example, 2.3 becomes 0.3 and -0.25 becomes
  // 0.75.
  wx -= std::floor(wx);
  wy -= std::floor(wy);
  switch (ground) {
    case Ground::Grass:
      return Grass(wx, wy, seed, variant);
    case Ground::Sand:
      return Sand(wx, wy, seed, variant);
    case Ground::Dirt:
      return Dirt(wx, wy, seed, variant);
    case Ground::Water:
      return Water(wx, wy, seed, variant);
    case Ground::Rock:
      return Rock(wx, wy, seed, variant, MakeRgb(98, 92, 84), MakeRgb(150, 144, 132));
    case Ground::Cliff:
      return Rock(wx, wy, seed, variant, MakeRgb(78, 66, 54), MakeRgb(124, 108, 90));
    case Ground::Cobbles:
      return Cobbles(wx, wy, seed, variant);
    case Ground::CaveMouth:
      return CaveMouth(wx, wy, seed, variant);
    case Ground::Darkness:
      return Scale(MakeRgb(18, 16, 20), 0.7f + 0.6f * PeriodicFbm(wx, wy, 4, 2, seed));
    case Ground::Void:
      return MakeRgb(0, 0, 0);
    case Ground::NoDraw:
      return NoDraw(wx, wy);
  }
  // Reached only for a value outside the listed enumerators. It yields magenta.
  return MakeRgb(255, 0, 255);
}

}  // namespace kv::artgen
