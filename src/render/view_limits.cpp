// What the player is kept from seeing: the ground above a cave (the ground cut), the
// floors and roofs above the player's head (the maximum view height), and foliage
// standing in front of the player.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/tile_flags.h"
#include "render/view_tables.h"
#include "render/world_view.h"
#include "world/world_manager.h"

namespace kv::render {

namespace flags = data::tile_flags;

namespace {

// Something this far above the player's feet is a ceiling; the view keeps at least
// the player's height visible.
constexpr int kCeilingClearance = 14;
constexpr int kPlayerHeadroom = 16;
// The roof flood stays near the player and follows roof tiles that step by little.
constexpr int kRoofFloodRadius = 16;
constexpr int kRoofFloodCells = 512;
constexpr int kRoofStep = 6;

template <class Fn>
void ForEachInCell(const world::WorldManager& world, int x, int y, Fn&& fn) {
  for (const world::CellObject* object = world.cells().HeadAt(x, y); object;
       object = object->cellNext) {
    if (object->x == x && object->y == y) fn(*object);
  }
}

bool IsPlainObject(const world::CellObject& object) {
  return !object.IsTerrain() && !object.IsMobile();
}

// The lowest roof z of cell (x, y) that lies within `step` of `near`; 128 for none.
int RoofZNear(const world::WorldManager& world, int x, int y, int near, int step) {
  int best = 128;
  ForEachInCell(world, x, y, [&](const world::CellObject& o) {
    if (IsPlainObject(o) && (o.GetTileFlags() & flags::kRoof) && std::abs(o.z - near) <= step)
      best = std::min<int>(best, o.z);
  });
  return best;
}

}  // namespace

void WorldView::UpdateViewLimits() {
  if (!world_.hasPlayer() || !world_.player().placed) return;
  UpdateGroundCut();
  const int height = ComputeMaxViewHeight();
  UpdateFoliage();
  world::ViewState& view = world_.view();
  if (height != view.maxViewHeight) {
    view.maxViewHeight = height;
    RequestFullRepaint();
  }
}

void WorldView::UpdateGroundCut() {
  const world::PlayerObject& player = world_.player();
  const int cut = player.z + kPlayerHeadroom;
  int ground = 0;
  bool found = false;
  ForEachInCell(world_, player.x, player.y, [&](const world::CellObject& o) {
    if (!found && o.IsTerrain()) {
      ground = o.z;
      found = true;
    }
  });
  world::ViewState& view = world_.view();
  if (cut < ground) {
    if (!view.groundCut || view.cutHeight != cut) {
      view.groundCut = true;
      view.cutHeight = cut;
      RequestFullRepaint();
    }
  } else if (view.groundCut) {
    view.groundCut = false;
    RequestFullRepaint();
  }
}

int WorldView::ComputeMaxViewHeight() {
  const world::PlayerObject& player = world_.player();
  const int floor = player.z + kCeilingClearance;
  int height = world::kNoViewHeightLimit;
  ForEachInCell(world_, player.x, player.y, [&](const world::CellObject& o) {
    if (!IsPlainObject(o) || o.z <= floor || o.z >= height) return;
    const uint32_t f = o.GetTileFlags();
    if (f & (flags::kFoliage | flags::kNotCeiling)) return;
    if (!(f & flags::kRoof) || (f & flags::kSurface)) height = o.z;
  });
  const int frontX = player.x + 1;
  const int frontY = player.y + 1;
  ForEachInCell(world_, frontX, frontY, [&](const world::CellObject& o) {
    if (!IsPlainObject(o) || o.z <= floor || o.z >= height) return;
    const uint32_t f = o.GetTileFlags();
    if ((f & (flags::kSurface | flags::kNotCeiling)) || !(f & flags::kRoof)) return;
    height = RoofAreaHeight(frontX, frontY, o.z, floor);
  });
  if (height != world::kNoViewHeightLimit) height = std::max(height, player.z + kPlayerHeadroom);
  return height;
}

int WorldView::RoofAreaHeight(int x, int y, int z, int floor) {
  // A flood over the connected roof tiles around the one found; the roof hides from
  // its lowest tile that is still above the player.
  struct Cell {
    int x, y, z;
  };
  std::vector<Cell> open{{x, y, z}};
  std::vector<Cell> seen{{x, y, z}};
  int lowest = z;
  while (!open.empty() && seen.size() < size_t(kRoofFloodCells)) {
    const Cell cell = open.back();
    open.pop_back();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = cell.x + step[0];
      const int ny = cell.y + step[1];
      if (std::abs(nx - x) > kRoofFloodRadius || std::abs(ny - y) > kRoofFloodRadius) continue;
      if (std::any_of(seen.begin(), seen.end(),
                      [&](const Cell& c) { return c.x == nx && c.y == ny; }))
        continue;
      const int nz = RoofZNear(world_, nx, ny, cell.z, kRoofStep);
      if (nz > 127 || nz <= floor) continue;
      seen.push_back({nx, ny, nz});
      open.push_back({nx, ny, nz});
      lowest = std::min(lowest, nz);
    }
  }
  return lowest;
}

bool WorldView::FoliageHides(const world::GameObject& object, const Rect& playerRect) const {
  const world::PlayerObject& player = world_.player();
  const int playerDiagonal = player.x + player.y;
  const auto range =
      std::find_if(kFoliageRanges.begin(), kFoliageRanges.end(),
                   [&](const GraphicRange& r) { return r.Contains(object.graphic); });
  if (range == kFoliageRanges.end()) {
    return object.bounds.Intersects(playerRect) && object.x + object.y > playerDiagonal;
  }
  // A piece of a big plant hides when any piece of the same plant covers the player.
  bool hides = false;
  world_.lists().foliage.ForEach([&](const world::GameObject* other) {
    if (hides || !range->Contains(other->graphic) || !other->placed) return;
    if (other->x + other->y != object.x + object.y) return;
    if (other->x - object.x != int(other->graphic) - int(object.graphic)) return;
    hides = other->bounds.Intersects(playerRect) && other->x + other->y > playerDiagonal;
  });
  return hides;
}

void WorldView::UpdateFoliage() {
  const Rect playerRect = world_.player().bounds;
  world_.lists().foliage.ForEach([&](world::GameObject* object) {
    const int32_t hidden = object->placed && FoliageHides(*object, playerRect) ? 1 : 0;
    if (hidden == object->hiddenCache) return;
    object->hiddenCache = hidden;
    if (object->placed) MarkDirty(object->bounds);
  });
}

}  // namespace kv::render
