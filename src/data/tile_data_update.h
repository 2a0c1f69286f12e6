#pragma once
// Server-pushed tile-data updates: one group replaced in memory and in "tiledata.mul".
// The file is rewritten whole through an atomic replace, so a crash never leaves a
// half-written table.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "data/tile_data.h"

namespace kv::data {

struct TileDataUpdate {
  // False when the group number or the data's length was refused; nothing changed.
  bool applied = false;
  // Whether "tiledata.mul" now holds the group.
  bool written = false;
  // Land: ids whose texture changed (their cached texture is stale). Statics: ids whose
  // flags or value1 changed (their cached art and the objects showing them are stale).
  std::vector<uint16_t> changedIds;
};

// `data` is the 4-byte group header followed by the group's 32 records. `tileDataPath`
// is the installed "tiledata.mul"; a file that cannot be read is left alone.
TileDataUpdate UpdateLandGroup(TileData& table, const std::string& tileDataPath, uint32_t group,
                               Bytes data);
TileDataUpdate UpdateStaticGroup(TileData& table, const std::string& tileDataPath, uint32_t group,
                                 Bytes data);

}  // namespace kv::data
