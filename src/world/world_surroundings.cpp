/*
 * Keeps the land and statics loaded around a centre in step with the player, and culls objects by
 * range. LoadLand brings the land square to a new centre in one of three ways: it trades only the
 * strips that differ (MoveLand), puts back land stowed at that same centre, or does a full load.
 * LoadStatics does the same block by block for a window of statics blocks, tracked in statics_. In
 * the surface region, cells and blocks past the seam are read modulo the region's size, and
 * WrapPlayer shifts every loaded object by that size when the player crosses it. changes_ counts
 * these edits.
 */
#include "world/world_surroundings.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/tile_flags.h"
#include "world/death_records.h"
#include "world/world_geometry.h"
#include "world/world_manager.h"

namespace kv::world {

namespace flags = data::tile_flags;

namespace {

// Tile id given in CreateLand, in place of whatever the map read returned, to cells outside the
// map or left of the non-surface region whenever the centre lies outside the surface region.
inline constexpr uint16_t kOutsideRegionLand = 0x244;
// Surface size in statics blocks of 8 tiles, used to wrap block coordinates the way land cells are
// wrapped.
inline constexpr int kSurfaceBlocksX = kSurfaceWidth / 8;
inline constexpr int kSurfaceBlocksY = kSurfaceHeight / 8;

// Remainder that is never negative, so coordinates left of or above the region wrap to its far
// side: Modulo(-1, 8) is ((-1 % 8) + 8) % 8 = 7.
int Modulo(int value, int size) { return ((value % size) + size) % size; }

// Per-axis square test, not a circle: with range 18, (118, 82) is within range of (100, 100).
bool Within(int x, int y, int centreX, int centreY, int range) {
  return std::abs(x - centreX) <= range && std::abs(y - centreY) <= range;
}

// Searches only the leading run of terrain objects in the list at the cell's head and returns null
// at the first non-terrain object; the exact coordinate check skips terrain of another cell that
// shares the list.
CellObject* LandAt(const CellGrid& cells, int x, int y) {
  for (CellObject* object = cells.HeadAt(x, y); object && object->IsTerrain();
       object = object->cellNext) {
    if (object->x == x && object->y == y) return object;
  }
  return nullptr;
}

// Calls `fn(x, y)` row by row on the cells of the square around `a` that the square
// around `b` does not cover.
template <class Fn>
void ForEachCellOutside(std::pair<int, int> a, std::pair<int, int> b, Fn&& fn) {
  const auto [ax, ay] = a;
  const auto [bx, by] = b;
  // With range R, a = (100, 100) and b = (101, 100): every row is within b's rows; the left loop
  // runs to min(100+R, 100-R), so it visits only column 100-R; the right loop starts at max(100-R,
  // 102+R), past 100+R, so it visits none.
  for (int y = ay - kUpdateRange; y <= ay + kUpdateRange; ++y) {
    // Rows outside b's square lie wholly outside it; other rows keep only the stretches left and
    // right of b's columns, and the bounds bx-R-1 and bx+R+1 keep the two loops disjoint, so no
    // cell is visited twice.
    if (std::abs(y - by) > kUpdateRange) {
      for (int x = ax - kUpdateRange; x <= ax + kUpdateRange; ++x) fn(x, y);
      continue;
    }
    for (int x = ax - kUpdateRange; x <= std::min(ax + kUpdateRange, bx - kUpdateRange - 1); ++x) {
      fn(x, y);
    }
    for (int x = std::max(ax - kUpdateRange, bx + kUpdateRange + 1); x <= ax + kUpdateRange; ++x) {
      fn(x, y);
    }
  }
}

}  // namespace

// Land first, then statics; each returns early on its own test of whether its centre or window
// changed.
void WorldSurroundings::LoadAround(int centreX, int centreY) {
  LoadLand(centreX, centreY);
  LoadStatics(centreX, centreY);
}

// Picks the cheapest way to the new square: a move when land covers a known square, or the stowed
// land when it was stowed at this very centre. Otherwise it drops stowed land that no longer fits
// and does a full load. landCentre_ is set last, so every branch leaves it naming the square the
// land now covers.
void WorldSurroundings::LoadLand(int centreX, int centreY) {
  const std::pair centre{centreX, centreY};
  if (landCentre_ == centre) return;
  if (landCentre_) {
    MoveLand(*landCentre_, centre);
  } else if (!stowed_.empty() && stowedCentre_ == centre) {
    RestoreStowedLand();
  } else {
    DropStowedLand();
    LoadWholeLand(centreX, centreY);
  }
  landCentre_ = centre;
}

void WorldSurroundings::StowLand() {
  std::vector<CellObject*> land;
  world_.cells().ForEach([&](CellObject* object) {
    if (object->IsTerrain()) land.push_back(object);
  });
  if (land.empty()) return;
  // Only one stow is held: any older stowed land is destroyed before this land takes its place.
  DropStowedLand();
  // Near the seam of the regions a square may hold land read by the other region's
  // rule (moves keep the cells they share), which a new load would read differently.
  if (!landCentre_ || std::abs(landCentre_->first - kSurfaceWidth) <= 2 * kUpdateRange) {
    // With no known centre the land's square cannot be matched to a later load, so it is
    // destroyed, as is land near the seam.
    for (CellObject* object : land) world_.DestroyObject(*object);
    return;
  }
  // The objects leave their cells but stay alive; stowed_ holds them until RestoreStowedLand
  // places them back or DropStowedLand destroys them.
  for (CellObject* object : land) object->RemoveFromCell();
  stowed_ = std::move(land);
  stowedCentre_ = *landCentre_;
}

void WorldSurroundings::DropStowedLand() {
  // Off the map, the land is only released.
  for (CellObject* object : stowed_) world_.DestroyObject(*object);
  // An empty stowed_ is what LoadLand reads as nothing stowed, whatever stowedCentre_ still holds.
  stowed_.clear();
}

// Places each stowed object back at the coordinates it had, which fit because LoadLand calls this
// only when the new centre equals stowedCentre_; the whole restore counts as one change.
void WorldSurroundings::RestoreStowedLand() {
  for (CellObject* object : stowed_) object->PlaceInCell();
  stowed_.clear();
  ++changes_;
}

// The land covers exactly the square around `from`: only the cells that leave the
// square and those that enter it change, a strip for a step instead of the whole map.
void WorldSurroundings::MoveLand(std::pair<int, int> from, std::pair<int, int> to) {
  // All removals together count as one change and each created cell as one: a one-column step with
  // range R gives 1 + (2R + 1) changes.
  bool removed = false;
  ForEachCellOutside(from, to, [&](int x, int y) {
    if (CellObject* land = LandAt(world_.cells(), x, y)) {
      world_.DestroyObject(*land);
      removed = true;
    }
  });
  if (removed) ++changes_;
  ForEachCellOutside(to, from, [&](int x, int y) {
    // Each new cell is read with the target centre's x, so CreateLand applies the region rule of
    // the square being entered.
    CreateLand(x, y, to.first);
    ++changes_;
  });
}

void WorldSurroundings::LoadWholeLand(int centreX, int centreY) {
  // After a clear (entering, reconnecting) there is no land to look for on the map.
  const bool anyLand = world_.PlacedLand() > 0;
  // Land beyond the square would alias the cells of the window's far side.
  std::vector<CellObject*> far;
  // The grid is scanned only when some land is placed, both to remove far land and, below, to skip
  // cells already filled.
  if (anyLand) {
    world_.cells().ForEach([&](CellObject* object) {
      if (object->IsTerrain() && !Within(object->x, object->y, centreX, centreY, kUpdateRange)) {
        far.push_back(object);
      }
    });
  }
  // One change for all removals, plus one per created cell.
  if (!far.empty()) ++changes_;
  for (CellObject* object : far) world_.DestroyObject(*object);
  for (int y = centreY - kUpdateRange; y <= centreY + kUpdateRange; ++y) {
    for (int x = centreX - kUpdateRange; x <= centreX + kUpdateRange; ++x) {
      // Cells already holding land, such as after ShiftWorld or ForgetStatics cleared landCentre_,
      // keep it; only empty cells are read from the map.
      if (anyLand && LandAt(world_.cells(), x, y)) continue;
      CreateLand(x, y, centreX);
      ++changes_;
    }
  }
}

void WorldSurroundings::CreateLand(int x, int y, int centreX) {
  const data::MapReader& map = world_.data().Map();
  int mapX = x;
  int mapY = y;
  // Only when the centre is outside the surface region can a cell be outside; in the surface
  // region the coordinates wrap below instead.
  const bool outside = !InSurfaceRegion(centreX) && (x < kSurfaceWidth || x >= data::kMapWidth ||
                                                     y < 0 || y >= data::kMapHeight);
  // The object keeps the unwrapped x and y, so land past the seam sits beside the rest of the
  // window while its tile comes from the region's other side: with surface width W, x = -1 reads
  // map column W - 1.
  if (InSurfaceRegion(centreX)) {
    mapX = Modulo(x, kSurfaceWidth);
    mapY = Modulo(y, kSurfaceHeight);
  }
  auto [landId, corners] = map.LandTileAndCorners(mapX, mapY);
  if (outside) landId = kOutsideRegionLand;
  // Level means all four corners share one height.
  bool level = corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3];
  CellObject* land;
  // Textured tiles are stretched unless they are both level and flat per the map; any other land
  // is plain and takes the first corner's height.
  if (world_.tiles().Land(landId).textureId != 0 &&
      (!level || !map.IsFlat(mapX, mapY, corners[0]))) {
    auto* stretched = world_.CreateStretchedLand(landId, corners);
    // The stretched z is the corners' mean rounded down by the shift: corners 10, 12, 14, 16 give
    // 52 >> 2 = 13.
    stretched->z = int16_t((corners[0] + corners[1] + corners[2] + corners[3]) >> 2);
    land = stretched;
  } else {
    land = world_.CreateLand(landId);
    land->z = corners[0];
  }
  land->x = int16_t(x);
  land->y = int16_t(y);
  land->PlaceInCell();
}

void WorldSurroundings::LoadStatics(int centreX, int centreY) {
  BlockXY first = StaticsWindow::FirstBlockFor(centreX, centreY);
  // Nothing changes while the window's first block stays the same, even if the centre moved within
  // it.
  if (first == statics_.first) return;
  ++changes_;
  statics_.first = first;
  // Objects outside the new window go first. Slots of blocks that left it are then freed, so those
  // blocks are read again if the window comes back.
  DestroyOutsideWindow();
  for (BlockXY& loaded : statics_.loaded) {
    if (!statics_.Contains(loaded)) loaded = {};
  }
  bool surface = InSurfaceRegion(centreX);
  for (int by = first.y; by < first.y + kStaticsWindowBlocks; ++by) {
    for (int bx = first.x; bx < first.x + kStaticsWindowBlocks; ++bx) {
      BlockXY block{bx, by};
      // Blocks still loaded from the previous window keep their objects and are not read twice.
      if (std::find(statics_.loaded.begin(), statics_.loaded.end(), block) !=
          statics_.loaded.end()) {
        continue;
      }
      // Blocks across the seam of the surface region are read from its other side,
      // as the land there is.
      int readX = surface ? Modulo(bx, kSurfaceBlocksX) : bx;
      int readY = surface ? Modulo(by, kSurfaceBlocksY) : by;
      // Blocks off the map are skipped and, never recorded as loaded, are checked again on the
      // next window change.
      if (readX < 0 || readX >= data::kMapBlocksX || readY < 0 || readY >= data::kMapBlocksY) {
        continue;
      }
      for (const data::StaticRecord& record : world_.data().StaticsBlock(readX, readY)) {
        // Graphics at or above 0x4000 are replaced by graphic 1 before the tile lookup.
        uint16_t graphic = record.graphic >= 0x4000 ? 1 : record.graphic;
        GameObject* object = world_.CreateStatic(graphic);
        object->hue = record.hue;
        const data::StaticTileData& tile = world_.tiles().Static(graphic);
        // For light sources the tile's quality value is stored in direction.
        if (tile.flags & flags::kLightSource) object->direction = tile.quality;
        // Blocks are 8 tiles square and records hold offsets within them: block 3 with offset 5
        // gives x = 29. The block number is the unwrapped one, so the statics sit where that
        // block's land does.
        world_.SetPosition(*object, bx * 8 + record.x, by * 8 + record.y, record.z);
      }
      // The block takes the first free slot, one equal to BlockXY{}.
      for (BlockXY& slot : statics_.loaded) {
        if (slot == BlockXY{}) {
          slot = block;
          break;
        }
      }
    }
  }
}

void WorldSurroundings::DestroyOutsideWindow() {
  std::vector<GameObject*> outside;
  world_.lists().world.ForEach([&](GameObject* object) {
    // Objects that can be contained and kept objects are left to other rules.
    if (object->CanBeContained() || object->IsKept()) return;
    // The shift by 3 gives the 8-tile block and floors negative coordinates, so x = -1 is in block
    // -1.
    if (!statics_.Contains({object->x >> 3, object->y >> 3})) outside.push_back(object);
  });
  // Destroyed after the walk so the list is not changed while ForEach runs over it.
  for (GameObject* object : outside) world_.DestroyObject(*object);
}

void WorldSurroundings::ShiftWorld(int dx, int dy) {
  // Objects off the map (kept objects out of range, items not placed) move first;
  // the placed ones are taken out of their cells, moved, and placed again.
  ++changes_;
  // The land centre and the stowed land refer to old coordinates. Forgetting the centre lets the
  // next LoadWholeLand keep shifted land that covers the new square, and the stowed land is
  // destroyed.
  landCentre_.reset();
  DropStowedLand();
  WorldLists& lists = world_.lists();
  auto move = [dx, dy](CellObject& object) {
    object.x = int16_t(object.x + dx);
    object.y = int16_t(object.y + dy);
  };
  lists.all.ForEach([&](ItemObject* item) {
    if (!item->parent && !item->placed) move(*item);
  });
  lists.kept.ForEach([&](GameObject* object) {
    if (!object->placed && !object->CanBeContained()) move(*object);
  });
  std::vector<CellObject*> placed;
  // Every object in the grid is collected before any is moved, and all are taken out before any is
  // put back, so no cell ever lists a mix of shifted and unshifted objects.
  world_.cells().ForEach([&](CellObject* object) { placed.push_back(object); });
  for (CellObject* object : placed) object->RemoveFromCell();
  for (CellObject* object : placed) {
    move(*object);
    object->PlaceInCell();
  }
  lists.mobiles.ForEach([&](MobileObject* mobile) {
    // Queued steps and previous positions are absolute coordinates and must move with the world,
    // or a mobile would walk toward a spot in the old frame.
    for (int i = 0; i < mobile->stepCount; ++i) {
      mobile->steps[i].x = int16_t(mobile->steps[i].x + dx);
      mobile->steps[i].y = int16_t(mobile->steps[i].y + dy);
    }
    mobile->prevX = int16_t(mobile->prevX + dx);
    mobile->prevY = int16_t(mobile->prevY + dy);
  });
  lists.all.ForEach([&](ItemObject* item) {
    // Shifting placedX and placedY keeps PlaceMulti's unchanged-position check matching after the
    // shift.
    if (!item->multi) return;
    item->multi->placedX = int16_t(item->multi->placedX + dx);
    item->multi->placedY = int16_t(item->multi->placedY + dy);
  });
  // Tiles become blocks by dividing by 8; empty slots are skipped so they stay free.
  auto shiftBlock = [dx, dy](BlockXY& block) {
    if (block == BlockXY{}) return;
    block.x += dx / 8;
    block.y += dy / 8;
  };
  shiftBlock(statics_.first);
  for (BlockXY& block : statics_.loaded) shiftBlock(block);
}

bool WorldSurroundings::WrapPlayer(int fromX) {
  if (!InSurfaceRegion(fromX)) return false;
  const PlayerObject& player = world_.player();
  int dx = 0;
  int dy = 0;
  // A player past an edge moves by one surface size, so x = -1 becomes kSurfaceWidth - 1; both
  // axes may wrap in one call.
  if (player.x < 0) dx = kSurfaceWidth;
  if (player.x >= kSurfaceWidth) dx = -kSurfaceWidth;
  if (player.y < 0) dy = kSurfaceHeight;
  if (player.y >= kSurfaceHeight) dy = -kSurfaceHeight;
  if (dx == 0 && dy == 0) return false;
  ShiftWorld(dx, dy);
  return true;
}

void WorldSurroundings::RangeCull() {
  const PlayerObject& player = world_.player();
  WorldLists& lists = world_.lists();
  std::vector<GameObject*> returning;
  // Kept objects are never destroyed here. Leaving the range takes them out of the world; coming
  // back, they are collected and placed again after the walk, at the coordinates they kept.
  lists.kept.ForEach([&](GameObject* object) {
    bool inside = Within(object->x, object->y, player.x, player.y, kUpdateRange);
    if (!inside && !object->removedFromWorld) object->RemoveFromWorld();
    if (inside && object->removedFromWorld) returning.push_back(object);
  });
  for (GameObject* object : returning) world_.SetPosition(*object, object->x, object->y, object->z);

  std::vector<ItemObject*> far;
  lists.all.ForEach([&](ItemObject* item) {
    // Contained items, the player and kept objects are never culled here.
    if (item->parent || item->IsPlayer() || item->IsKept()) return;
    // A mobile with a death record stays even out of range.
    if (item->IsMobile() && world_.deaths().Find(item->serial)) return;
    if (!world_.InRange(*item, kUpdateRange)) far.push_back(item);
  });
  // Only top-level objects are collected: destroying one takes its contents along
  // and never another collected object.
  for (ItemObject* item : far) world_.DestroyKeepingTexts(*item);
}

}  // namespace kv::world
