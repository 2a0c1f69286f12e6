/*
 * Turns a point (u, v) on a built surface and a seed into a colour, one function per material.
 * Each lays a grid of courses, planks, rows or cells over the surface with floor and Frac, picks a
 * shade per grid cell from LatticeHash keyed by the cell's indices, darkens joints and edges by
 * fixed factors, then multiplies in fine noise from Grit. The same arguments always give the same
 * colour, since nothing but the inputs and the hash decides it.
 */
#include "materials.h"

#include <cmath>

#include "noise.h"

namespace kv::artgen {
namespace {

// Fractional part in [0, 1), also for negatives: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

// One hashed value per grid cell, 31 cells across and 4 up per unit (both times scale), so the
// speckle is streaked along v.
float Grit(float u, float v, uint32_t seed, float scale = 1.0f) {
  return LatticeHash(int(std::floor(u * 31.0f * scale)), int(std::floor(v * 4.0f * scale)), seed);
}

}  // namespace

Rgb StoneBlocks(float u, float v, uint32_t seed) {
  // A course is 3.2 z units; odd courses are pushed along by 0.16 cell so joints don't line up.
  constexpr float kCourse = 3.2f;  // z units per course
  float course = std::floor(v / kCourse);
  float inCourse = v - course * kCourse;
  float shift = std::fmod(course, 2.0f) * 0.16f;
  float along = Frac(u + shift) * 3.0f;  // three blocks per cell
  float block = std::floor(along);
  float inBlock = along - block;
  // Mortar is the lowest 0.3 of each course and the first 0.09 of each block. Example v = 5, u =
  // 0.5: course 1, inCourse 1.8, along = Frac(0.66) * 3 = 1.98, block 1, inBlock 0.98, so stone,
  // and the edge darkening below applies.
  bool mortar = inCourse < 0.3f || inBlock < 0.09f;
  if (mortar) return MakeRgb(88, 84, 78);
  // Keyed by block and course, so each block of a course gets its own shade.
  float tone = LatticeHash(int(block) + int(course) * 7, int(course), seed);
  Rgb c = Mix(MakeRgb(124, 118, 108), MakeRgb(168, 160, 146), tone);
  // Lit top edge, darker bottom edge: each block stands out a little.
  if (inCourse > kCourse - 0.6f) c = Scale(c, 1.1f);
  // With mortar below 0.3, this darkens the band 0.3..0.7 of each course; the brightening above
  // covers 2.6..3.2.
  if (inCourse < 0.7f) c = Scale(c, 0.85f);
  if (inBlock > 0.9f) c = Scale(c, 0.88f);
  return Scale(c, 0.9f + 0.18f * Grit(u, v, seed + 3));
}

Rgb TimberPlaster(float u, float v, uint32_t seed) {
  float uu = Frac(u);
  bool post = uu < 0.07f || uu > 0.93f;
  // Rails lie at 9.3..10.7 and outside 1..19, so the plaster panels fill 1..9.3 and 10.7..19.
  bool rail = std::fabs(v - 10.0f) < 0.7f || v > 19.0f || v < 1.0f;
  // A brace running up from the left post.
  bool brace = std::fabs((uu - 0.07f) * 20.0f / 0.86f - (v - 1.0f) * 1.0f) < 1.1f && v < 10.0f;
  if (post || rail || brace) return Scale(kTimber, 0.85f + 0.25f * Grit(u, v, seed, 0.5f));
  // Frac(v / 20) makes the plaster noise repeat every 20 z units, the height between the outer
  // rails.
  float n = PeriodicFbm(uu, Frac(v / 20.0f), 4, 2, seed);
  return Scale(MakeRgb(222, 212, 186), 0.88f + 0.14f * n);
}

Rgb Planks(float u, float v, uint32_t seed, Rgb base) {
  // Not wrapped with Frac: the plank index keeps growing with u, and only its low three bits pick
  // the tone.
  float along = u * 5.0f;  // five planks per cell
  float plank = std::floor(along);
  float inPlank = along - plank;
  float tone = LatticeHash(int(plank) & 7, 3, seed);
  Rgb c = Scale(base, 0.82f + 0.3f * tone);
  // A sine along v, warped by a slower sine, with a per-plank phase from tone so neighbouring
  // planks don't share grain.
  float grain = std::sin((v * 0.9f + tone * 7.0f) * 3.0f + std::sin(v * 0.4f + tone * 5.0f) * 2.0f);
  c = Scale(c, 0.94f + 0.06f * grain);
  // The first tenth of each plank is the dark gap between planks.
  if (inPlank < 0.1f) c = Scale(c, 0.55f);
  return c;
}

Rgb Slate(float u, float v, uint32_t seed) {
  float row = std::floor(v * 6.0f);
  float inRow = v * 6.0f - row;
  // Odd rows move by 0.5 / 5 = 0.1 in u, half of a 0.2-wide tile.
  float shift = std::fmod(row, 2.0f) * 0.5f;
  float along = Frac(u + shift / 5.0f) * 5.0f;
  float tile = std::floor(along);
  float inTile = along - tile;
  float tone = LatticeHash(int(tile) + int(row) * 5, int(row), seed);
  Rgb c = Mix(MakeRgb(70, 80, 96), MakeRgb(104, 114, 132), tone);
  if (inRow > 0.78f) c = Scale(c, 0.6f);  // shadow under the next row's edge
  if (inTile < 0.07f) c = Scale(c, 0.7f);
  // Each row brightens from 0.9 at its bottom towards 1.1 at its top, on top of the shadow band.
  return Scale(c, 0.9f + 0.2f * inRow);
}

Rgb Thatch(float u, float v, uint32_t seed) {
  float row = std::floor(v * 4.0f);
  float inRow = v * 4.0f - row;
  // Sixty strands per cell, each hashed anew in each of the four rows per unit of v.
  float strand = LatticeHash(int(std::floor(Frac(u) * 60.0f)), int(row), seed);
  Rgb c = Mix(MakeRgb(150, 120, 62), MakeRgb(206, 174, 98), strand);
  c = Scale(c, 0.7f + 0.4f * inRow);
  return Scale(c, 0.92f + 0.16f * Grit(u, v * 6.0f, seed + 1));
}

Rgb Flagstones(float u, float v, uint32_t seed) {
  float second = 0, tone = 0;
  // d and second are the distances to the nearest and second-nearest cell points; a small gap
  // between them means the pixel lies on a cell border, drawn as a joint.
  float d = PeriodicCells(Frac(u), Frac(v), 3, seed, &second, &tone);
  if (second - d < 0.07f) return MakeRgb(74, 70, 66);
  Rgb c = Mix(MakeRgb(120, 116, 110), MakeRgb(160, 154, 144), tone);
  return Scale(c, 0.92f + 0.14f * LatticeHash(int(u * 50.0f), int(v * 50.0f), seed));
}

Rgb RoughRock(float u, float v, uint32_t seed) {
  float n = PeriodicFbm(Frac(u), Frac(v), 3, 4, seed);
  float second = 0, facet = 0;
  // The seed differs from the fbm's so the facets don't follow the shading; a narrow gap between
  // the two distances marks a crack.
  float d = PeriodicCells(Frac(u), Frac(v), 4, seed + 9, &second, &facet);
  Rgb c = Mix(MakeRgb(70, 62, 56), MakeRgb(128, 116, 102), n);
  c = Scale(c, 0.85f + 0.3f * facet);
  if (second - d < 0.05f) c = Scale(c, 0.6f);
  return c;
}

}  // namespace kv::artgen
