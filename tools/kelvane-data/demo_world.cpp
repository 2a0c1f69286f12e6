/*
 * Stores the demo world being built: land cells in 8 x 8 blocks keyed by map block number, statics
 * in a list per block, and reserved cells in a map keyed by packed coordinates. The land and
 * statics accessors split an absolute cell into block (x / 8, y / 8) and in-block offset (x % 8, y
 * % 8). Cells outside the map are dropped on write and read as empty.
 */
#include "demo_world.h"

namespace kv::demo {
namespace {

// Puts x in the high 32 bits and y in the low 32. The uint32_t casts stop a negative coordinate
// from sign-extending over the other half, so (-1, 0) and (0, -1) get different keys.
uint64_t CellKey(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

}  // namespace

uint64_t Random::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void DemoWorld::TouchBlock(int blockX, int blockY) {
  // try_emplace leaves an existing block alone, so touching a block that SetLand already wrote
  // keeps its cells.
  land_.try_emplace(data::MapBlockNumber(blockX, blockY), LandBlock{});
}

bool DemoWorld::HasBlock(int blockX, int blockY) const {
  return land_.count(data::MapBlockNumber(blockX, blockY)) != 0;
}

void DemoWorld::SetLand(int x, int y, uint16_t landId, int z) {
  if (!data::InsideMap(x, y)) return;
  // operator[] creates the block on its first write, so a single SetLand is enough to put a block
  // into the map file.
  LandBlock& block = land_[data::MapBlockNumber(x / 8, y / 8)];
  // Cells are row-major within the block: cell (10, 3) is in block (1, 0) at index 3 * 8 + 2 = 26.
  // z is narrowed to int8_t.
  block[size_t((y % 8) * 8 + (x % 8))] = data::MapCell{landId, int8_t(z)};
}

data::MapCell DemoWorld::Land(int x, int y) const {
  if (!data::InsideMap(x, y)) return {};
  auto it = land_.find(data::MapBlockNumber(x / 8, y / 8));
  if (it == land_.end()) return {};
  return it->second[size_t((y % 8) * 8 + (x % 8))];
}

void DemoWorld::AddStatic(int x, int y, int z, uint16_t graphic, uint16_t hue) {
  if (!data::InsideMap(x, y)) return;
  data::StaticRecord record{graphic, uint8_t(x % 8), uint8_t(y % 8), int8_t(z), hue};
  statics_[data::MapBlockNumber(x / 8, y / 8)].push_back(record);
}

std::vector<data::StaticRecord> DemoWorld::StaticsAt(int x, int y) const {
  std::vector<data::StaticRecord> found;
  if (!data::InsideMap(x, y)) return found;
  auto it = statics_.find(data::MapBlockNumber(x / 8, y / 8));
  if (it == statics_.end()) return found;
  for (const data::StaticRecord& record : it->second) {
    // Records hold only in-block offsets, so a match compares against x % 8 and y % 8. Found
    // records keep their insertion order.
    if (record.x == x % 8 && record.y == y % 8) found.push_back(record);
  }
  return found;
}

void DemoWorld::Reserve(int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    // Has no map bounds check, so cells outside the map can be reserved as well.
    for (int x = x0; x <= x1; ++x) reserved_[CellKey(x, y)] = true;
  }
}

bool DemoWorld::Reserved(int x, int y) const { return reserved_.count(CellKey(x, y)) != 0; }

}  // namespace kv::demo
