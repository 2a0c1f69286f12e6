/*
 * Builds tileable value noise and cellular noise from a hashed integer lattice. LatticeHash maps a
 * lattice point and a seed to [0, 1). PeriodicNoise blends the four corners around a point,
 * PeriodicFbm sums finer layers of it, and PeriodicCells measures distances to jittered lattice
 * points. Lattice indices wrap modulo `cells`, so every result repeats with period 1 in x and y.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace kv::artgen {
namespace {

// The unsigned compare also sends negatives to the modulo: Wrap(-1, 4) first gives -1, then 3.
int Wrap(int v, int n) {
  if (unsigned(v) < unsigned(n)) return v;
  int r = v % n;
  return r < 0 ? r + n : r;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float LatticeHash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x85EBCA6Bu;
  h ^= h >> 16;
  h *= 0xC2B2AE35u;
  h ^= h >> 15;
  return float(h >> 8) * (1.0f / 16777216.0f);
}

float PeriodicNoise(float x, float y, int cells, uint32_t seed) {
  float fx = x * float(cells), fy = y * float(cells);
  float ix = std::floor(fx), iy = std::floor(fy);
  float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
  int x0 = Wrap(int(ix), cells), y0 = Wrap(int(iy), cells);
  // With cells = 4 and x = 0.9, x0 = 3 and x1 = Wrap(4, 4) = 0, so the right edge blends toward
  // the same corner that x = 0 uses.
  int x1 = Wrap(x0 + 1, cells), y1 = Wrap(y0 + 1, cells);
  float a = LatticeHash(x0, y0, seed), b = LatticeHash(x1, y0, seed);
  float c = LatticeHash(x0, y1, seed), d = LatticeHash(x1, y1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float PeriodicFbm(float x, float y, int cells, int octaves, uint32_t seed) {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Each layer gets its own seed, and cells << o is an integer multiple of cells, so every layer
    // still repeats with period 1.
    sum += amplitude * PeriodicNoise(x, y, cells << o, seed + uint32_t(o) * 977u);
    total += amplitude;
    amplitude *= 0.5f;
  }
  return std::min(sum / total, 0.99999f);
}

float PeriodicCells(float x, float y, int cells, uint32_t seed, float* second, float* cellValue) {
  float fx = x * float(cells), fy = y * float(cells);
  int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  float best = 1e9f, next = 1e9f, value = 0.0f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = ix + dx, cy = iy + dy;
      int wx = Wrap(cx, cells), wy = Wrap(cy, cells);
      // Position uses the unwrapped cx so distances stay correct across the seam, while the hash
      // uses the wrapped wx so the point matches its twin one period away.
      float px = float(cx) + LatticeHash(wx, wy, seed);
      float py = float(cy) + LatticeHash(wx, wy, seed ^ 0x5bd1e995u);
      float d = std::hypot(px - fx, py - fy);
      if (d < best) {
        next = best;
        best = d;
        value = LatticeHash(wx, wy, seed + 0x68E31DA4u);
      } else if (d < next) {
        next = d;
      }
    }
  if (second) *second = next;
  if (cellValue) *cellValue = value;
  return best;
}

}  // namespace kv::artgen
