#pragma once
// Ground materials as colour fields over one map cell. (wx, wy) are cell coordinates
// in [0, 1): (0, 0) is the diamond's top corner, wx grows toward the right corner and
// wy toward the left one. Every field repeats with period 1, so a tile meets copies of
// itself without a seam; variants differ only away from the cell's edges, so they also
// meet each other without one.
#include <cstdint>

#include "color.h"

namespace kv::artgen {

enum class Ground : uint8_t {
  Grass,
  Sand,
  Dirt,
  Water,
  Rock,
  Cliff,
  Cobbles,
  CaveMouth,
  Darkness,
  Void,
  NoDraw,
};

Rgb GroundColour(Ground ground, float wx, float wy, uint32_t seed, int variant);

}  // namespace kv::artgen
