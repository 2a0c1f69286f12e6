#pragma once
// Game data for fuzzing the world: a few tiles with the flags that pick object kinds
// (container, map item, light source, animated), a flat map, one static per block and
// small multis. Nothing here changes once built, so one instance serves every input.
#include "world/world_data.h"

namespace kv::fuzz {

class FuzzWorldData final : public world::WorldData {
 public:
  FuzzWorldData();
  // The process's one instance: building the tile table takes longer than most inputs.
  static FuzzWorldData& Shared();

  const data::TileData& Tiles() const override { return tiles_; }
  const data::MapReader& Map() const override { return map_; }
  std::vector<data::StaticRecord> StaticsBlock(int blockX, int blockY) override;
  std::optional<data::MultiDescription> Multi(uint32_t number) override;

 private:
  data::TileData tiles_;
  std::vector<uint8_t> block_;
  data::MapReader map_;
};

}  // namespace kv::fuzz
