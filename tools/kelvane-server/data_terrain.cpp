/*
 * Answers the Terrain queries from an install's data files. Open opens every file, applies the
 * patches and loads the tile data. Land, Statics, Tile and Multi then read map cells, statics
 * blocks, tile flags and multi parts on demand, and statics blocks are parsed once and cached.
 */
#include "data_terrain.h"

#include <algorithm>

#include "data/multi_reader.h"
#include "data/patches.h"
#include "platform/files.h"

namespace kv::server {

std::unique_ptr<DataTerrain> DataTerrain::Open(const std::string& home, std::string* error) {
  data::DataOptions options;
  options.installDir = home;
  options.useVerData = true;
  auto files = std::make_unique<data::FileManager>(options);
  // A failure stops Open before any terrain exists. The reason is written only when the caller
  // passed a place for it.
  if (auto failure = files->OpenAll()) {
    if (error) *error = failure->text;
    return nullptr;
  }
  files->LoadPatches();
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<DataTerrain> terrain(new DataTerrain(std::move(files)));
  const std::string tilePath = platform::JoinPath(home, data::kTileDataFileName);
  if (!terrain->tiles_.Load(tilePath)) {
    if (error) *error = "cannot read " + tilePath;
    return nullptr;
  }
  terrain->tiles_.ApplyPatches(terrain->files_->TablePatchesOf(data::TableKind::TileData));
  return terrain;
}

// map_ is built from *files_. This works because files_ is declared before map_ and is therefore
// initialised first.
DataTerrain::DataTerrain(std::unique_ptr<data::FileManager> files)
    : files_(std::move(files)), map_(data::MapReader::FromFiles(*files_)) {}

DataTerrain::~DataTerrain() = default;

std::optional<LandCell> DataTerrain::Land(int x, int y) const {
  std::optional<data::MapCell> cell = map_.Cell(x, y);
  if (!cell) return std::nullopt;
  LandCell land;
  land.id = cell->landId;
  land.corners = map_.CornerZ(x, y);
  const data::LandTileData& info = tiles_.Land(land.id);
  land.flags = info.flags;
  const auto& c = land.corners;
  const bool level = c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
  // Textured land is stretched when its four corners differ, or when the map does not report the
  // cell as flat at that height.
  land.stretched = info.textureId != 0 && (!level || !map_.IsFlat(x, y, c[0]));
  return land;
}

const std::vector<data::StaticRecord>& DataTerrain::Block(int blockX, int blockY) const {
  const uint32_t key = data::MapBlockNumber(blockX, blockY);
  auto it = blocks_.find(key);
  if (it != blocks_.end()) return it->second;
  // The whole cache is cleared rather than one entry evicted, so a returned reference holds only
  // until a later call clears it.
  if (blocks_.size() >= kMaxCachedBlocks) blocks_.clear();
  return blocks_[key] = data::ReadStaticsBlock(*files_, blockX, blockY);
}

void DataTerrain::Statics(int x, int y, std::vector<TileObject>& out) const {
  if (!data::InsideMap(x, y)) return;
  // Blocks are 8 by 8 cells: x 1139 lies in block 142 at offset 3.
  for (const data::StaticRecord& s : Block(x / 8, y / 8)) {
    if (s.x == x % 8 && s.y == y % 8) out.push_back(Tile(s.graphic, s.z));
  }
}

TileObject DataTerrain::Tile(uint16_t graphic, int z) const {
  const data::StaticTileData& info = tiles_.Static(graphic);
  return TileObject{graphic, z, info.height, info.flags};
}

std::vector<MultiPart> DataTerrain::Multi(uint16_t number) const {
  std::vector<MultiPart> parts;
  if (auto multi = data::MultiComponents(*files_, number)) {
    for (const data::MultiComponent& c : multi->components) {
      parts.push_back(MultiPart{c.graphic, c.x, c.y, c.z});
    }
  }
  return parts;
}

}  // namespace kv::server
