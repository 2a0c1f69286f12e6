#include "world/line_of_sight.h"

#include <algorithm>
#include <cstdlib>

#include "data/tile_flags.h"

namespace kv::world {
namespace {

// Whether something in the cell stands across height `z`.
bool BlocksAt(const CellGrid& cells, int x, int y, int z) {
  for (const CellObject* o = cells.FirstAt(x, y); o; o = o->cellNext) {
    if (o->x != x || o->y != y || o->IsMobile()) continue;
    if (o->IsTerrain()) {
      if (z < o->GetZ()) return true;
      continue;
    }
    if (!(o->GetTileFlags() & data::tile_flags::kImpassable)) continue;
    const int bottom = o->GetZ();
    const int top = std::max(o->GetTopZ(), bottom + 1);
    if (z >= bottom && z < top) return true;
  }
  return false;
}

}  // namespace

bool InLineOfSight(const CellGrid& cells, const SightPoint& eye, const SightPoint& target) {
  const int dx = target.x - eye.x;
  const int dy = target.y - eye.y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int i = 1; i < steps; ++i) {
    // The cell nearest the line at this step, rounded half away from the eye.
    const int x = eye.x + (2 * dx * i + (dx < 0 ? -steps : steps)) / (2 * steps);
    const int y = eye.y + (2 * dy * i + (dy < 0 ? -steps : steps)) / (2 * steps);
    const int z = eye.z + (target.z - eye.z) * i / steps;
    if (BlocksAt(cells, x, y, z)) return false;
  }
  return true;
}

}  // namespace kv::world
