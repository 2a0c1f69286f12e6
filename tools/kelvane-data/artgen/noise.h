#pragma once
// Value noise that repeats with period 1 on both axes, so a ground pattern sampled in
// cell coordinates joins seamlessly with the same tile beside it.
#include <cstdint>

namespace kv::artgen {

// Hash of a lattice point, uniform in [0, 1).
float LatticeHash(int x, int y, uint32_t seed);

// Smooth noise in [0, 1) over a lattice of `cells` points per unit, periodic in 1.
float PeriodicNoise(float x, float y, int cells, uint32_t seed);

// Sum of `octaves` layers of PeriodicNoise starting at `cells`, each twice as fine and
// half as strong; normalised to [0, 1).
float PeriodicFbm(float x, float y, int cells, int octaves, uint32_t seed);

// Cellular noise: distance from (x, y) to the nearest of `cells` x `cells` jittered
// points, periodic in 1, scaled so 1 is about one lattice spacing. `second` receives
// the distance to the second nearest point, `cellValue` a value in [0, 1) that is
// constant over the nearest point's cell.
float PeriodicCells(float x, float y, int cells, uint32_t seed, float* second = nullptr,
                    float* cellValue = nullptr);

}  // namespace kv::artgen
