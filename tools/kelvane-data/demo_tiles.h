#pragma once
// The tile data of the demo install: names, flags, heights and light numbers of every
// id the demo world uses or the client gives a meaning to.
#include <cstdint>
#include <vector>

#include "data/tile_data.h"

namespace kv::demo {

struct TileTable {
  std::vector<data::LandTileData> land = std::vector<data::LandTileData>(16384);
  std::vector<data::StaticTileData> statics = std::vector<data::StaticTileData>(16384);
};

// The table as "tiledata.mul" holds it on disk (before the patch file).
TileTable MakeDemoTiles();
// The same with the patch file's tile-data group applied (the notice board).
TileTable PatchedDemoTiles();
// The static group that the patch file replaces.
uint32_t PatchedStaticGroup();

// "tiledata.mul" bytes of the whole table, and of one group with its 4-byte header.
std::vector<uint8_t> SerializeTileData(const TileTable& table);
std::vector<uint8_t> SerializeStaticGroup(const TileTable& table, uint32_t group);

}  // namespace kv::demo
