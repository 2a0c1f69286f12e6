#pragma once
// Whether the player's eye sees a place: the one test behind dropping on the ground,
// handing things to mobiles and containers, and closing container windows out of sight.
#include "world/cell_grid.h"

namespace kv::world {

struct SightPoint {
  int x = 0;
  int y = 0;
  int z = 0;
};

// The eye sees the target when, in every cell strictly between them along the line, the
// sight line's height (running evenly from the eye's z to the target's) lies above the
// ground and outside every blocking object (tile flag 0x40). Mobiles never block.
bool InLineOfSight(const CellGrid& cells, const SightPoint& eye, const SightPoint& target);

// How far above the feet the eye is.
inline constexpr int kEyeHeight = 12;

}  // namespace kv::world
