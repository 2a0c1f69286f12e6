/*
 * Builds the fuzzers' world data once: the constructor rewrites the static tile group holding each
 * listed tile so that tile carries its flags and height 10, while the map reader hands back the
 * same zeroed block for every block number. StaticsBlock and Multi compute small values from their
 * arguments alone and keep no state, and Shared holds the one instance as a function-local static.
 */
#include "fuzz_world_data.h"

#include "data/map_reader.h"
#include "data/tile_flags.h"

namespace kv::fuzz {
namespace {

namespace flags = data::tile_flags;

struct FlaggedTile {
  uint32_t id;
  uint32_t flags;
};

// Backpack, spellbook, map, lamp, waterfall and a roof; the ids the seed corpus uses.
constexpr FlaggedTile kTiles[] = {
    {0x0E75, flags::kContainer},
    {0x0EFA, flags::kContainer},
    {0x14EB, flags::kMapItem},
    {0x0A15, flags::kLightSource},
    {0x179D, flags::kAnimated | flags::kFoliage},
    {0x05F0, flags::kRoof | flags::kSurface},
};

// SetStaticGroup takes a whole group of records, so every record of the tile's group is read back
// and serialised unchanged except the tile's own.
void SetStatic(data::TileData& tiles, const FlaggedTile& tile) {
  const uint32_t group = tile.id / data::kTileGroupRecords;
  std::vector<uint8_t> records(data::kTileGroupRecords * data::kStaticRecordBytes);
  for (uint32_t i = 0; i < data::kTileGroupRecords; ++i) {
    data::StaticTileData record = tiles.Static(group * data::kTileGroupRecords + i);
    if (group * data::kTileGroupRecords + i == tile.id) {
      record.flags = tile.flags;
      record.height = 10;
    }
    const MutableBytes slot(records.data() + i * data::kStaticRecordBytes,
                            data::kStaticRecordBytes);
    data::SerializeStaticRecord(record, slot);
  }
  tiles.SetStaticGroup(group, records);
}

}  // namespace

FuzzWorldData::FuzzWorldData()
    : block_(data::kMapBlockBytes, 0), map_([this](uint32_t) { return Bytes(block_); }) {
  for (const FlaggedTile& tile : kTiles) SetStatic(tiles_, tile);
}

FuzzWorldData& FuzzWorldData::Shared() {
  static FuzzWorldData data;
  return data;
}

std::vector<data::StaticRecord> FuzzWorldData::StaticsBlock(int blockX, int blockY) {
  // Blocks alternate by the parity of blockX + blockY: odd sums get 0x0A15 and even sums 0x05F0,
  // placed at (blockX & 7, blockY & 7).
  const uint16_t graphic = ((blockX + blockY) & 1) ? 0x0A15 : 0x05F0;
  return {{graphic, uint8_t(blockX & 7), uint8_t(blockY & 7), 20, 0}};
}

std::optional<data::MultiDescription> FuzzWorldData::Multi(uint32_t number) {
  // Numbers 0 to 3 give number + 1 components, e.g. 2 gives (0, 0, 0), (-1, 1, 5) and (-2, 2, 10);
  // higher numbers get none.
  if (number > 3) return std::nullopt;
  data::MultiDescription multi;
  multi.graphic = 0x05F0;
  for (int16_t i = 0; i <= int16_t(number); ++i) {
    multi.components.push_back({0x05F0, int16_t(-i), i, int16_t(i * 5)});
  }
  return multi;
}

}  // namespace kv::fuzz
