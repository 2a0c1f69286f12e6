#pragma once
// The demo world as it is being built: land cells of the written map blocks, statics
// per block, and a mask of cells that decoration must leave free. Blocks that are never
// written stay out of the map file (it is sparse) and read as void land.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/map_reader.h"
#include "data/statics_reader.h"

namespace kv::demo {

// Deterministic generator (splitmix64): the same seed builds the same world.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // 0 .. bound - 1.
  uint32_t Below(uint32_t bound) { return uint32_t(Next() % bound); }
  // True with probability per-mille / 1000.
  bool Chance(uint32_t perMille) { return Below(1000) < perMille; }

 private:
  uint64_t state_;
};

using LandBlock = std::array<data::MapCell, 64>;

class DemoWorld {
 public:
  void SetLand(int x, int y, uint16_t landId, int z);
  // The cell as the client will read it: void land (id 0, z 0) in unwritten blocks.
  data::MapCell Land(int x, int y) const;
  bool HasBlock(int blockX, int blockY) const;
  // Makes sure the block exists in the map file (filled with void land).
  void TouchBlock(int blockX, int blockY);

  void AddStatic(int x, int y, int z, uint16_t graphic, uint16_t hue = 0);
  // Statics standing on cell (x, y).
  std::vector<data::StaticRecord> StaticsAt(int x, int y) const;

  // Cells that random decoration must not use.
  void Reserve(int x0, int y0, int x1, int y1);  // inclusive
  bool Reserved(int x, int y) const;

  const std::map<uint32_t, LandBlock>& landBlocks() const { return land_; }
  const std::map<uint32_t, std::vector<data::StaticRecord>>& staticBlocks() const {
    return statics_;
  }

 private:
  std::map<uint32_t, LandBlock> land_;
  std::map<uint32_t, std::vector<data::StaticRecord>> statics_;
  std::map<uint64_t, bool> reserved_;
};

}  // namespace kv::demo
