#pragma once
// The game data the world model reads: the tile-data table, the map, statics and
// multis. The file-backed version reads through the data-file manager; tests may
// hand in their own.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/map_reader.h"
#include "data/multi_reader.h"
#include "data/statics_reader.h"
#include "data/tile_data.h"

namespace kv::data {
class FileManager;
}

namespace kv::world {

class WorldData {
 public:
  virtual ~WorldData() = default;

  virtual const data::TileData& Tiles() const = 0;
  virtual const data::MapReader& Map() const = 0;
  // The statics of a map block; none outside the map.
  virtual std::vector<data::StaticRecord> StaticsBlock(int blockX, int blockY) = 0;
  // The description of a multi; nothing when it is absent or empty.
  virtual std::optional<data::MultiDescription> Multi(uint32_t number) = 0;
};

class FileWorldData final : public WorldData {
 public:
  // Both must outlive this object.
  FileWorldData(data::FileManager& files, const data::TileData& tiles);

  const data::TileData& Tiles() const override { return tiles_; }
  const data::MapReader& Map() const override { return map_; }
  std::vector<data::StaticRecord> StaticsBlock(int blockX, int blockY) override;
  std::optional<data::MultiDescription> Multi(uint32_t number) override;

 private:
  data::FileManager& files_;
  const data::TileData& tiles_;
  data::MapReader map_;
};

}  // namespace kv::world
