#pragma once
// The terrain of an install: "map0.mul", the statics, "tiledata.mul" and the multis,
// with the patch file applied, read the way the client reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/file_manager.h"
#include "data/map_reader.h"
#include "data/statics_reader.h"
#include "data/tile_data.h"
#include "terrain.h"

namespace kv::server {

class DataTerrain final : public Terrain {
 public:
  // Nothing, with the reason, when the install's data files cannot be opened.
  static std::unique_ptr<DataTerrain> Open(const std::string& home, std::string* error);
  ~DataTerrain() override;

  std::optional<LandCell> Land(int x, int y) const override;
  void Statics(int x, int y, std::vector<TileObject>& out) const override;
  TileObject Tile(uint16_t graphic, int z) const override;
  std::vector<MultiPart> Multi(uint16_t number) const override;

 private:
  explicit DataTerrain(std::unique_ptr<data::FileManager> files);
  const std::vector<data::StaticRecord>& Block(int blockX, int blockY) const;

  // Blocks parsed so far; dropped whole when it grows past this.
  static constexpr size_t kMaxCachedBlocks = 4096;

  std::unique_ptr<data::FileManager> files_;
  data::MapReader map_;
  data::TileData tiles_;
  mutable std::unordered_map<uint32_t, std::vector<data::StaticRecord>> blocks_;
};

}  // namespace kv::server
