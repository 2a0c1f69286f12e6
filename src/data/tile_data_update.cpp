/*
 * Replaces one group of land or static tile-data records, both in the in-memory table and in the
 * tile-data file. Each Update function first checks the group number and the data's length. It
 * then compares the new records with the table to collect the changed ids, swaps the records into
 * the table and calls WriteGroup. WriteGroup reads the whole file, patches the group at its offset
 * and replaces the file atomically. The table is updated even when the write fails, and `written`
 * reports the write separately.
 */
#include "data/tile_data_update.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/log.h"
#include "platform/files.h"

namespace kv::data {
namespace {

// Puts `group` (header included) at `offset` of the file and replaces it atomically.
bool WriteGroup(const std::string& path, uint32_t offset, Bytes group) {
  std::optional<std::vector<uint8_t>> file = platform::ReadWholeFile(path);
  if (!file) {
    log::Write(log::Category::Data, "tile data: cannot read %s for an update", path.c_str());
    return false;
  }
  // A file that ends before the group's end is grown with zeroes, so the copy below stays in
  // bounds.
  if (file->size() < size_t(offset) + group.size()) file->resize(size_t(offset) + group.size());
  std::copy(group.begin(), group.end(), file->begin() + offset);
  std::string_view contents(reinterpret_cast<const char*>(file->data()), file->size());
  if (!platform::WriteFileAtomically(path, contents)) {
    log::Write(log::Category::Data, "tile data: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

TileDataUpdate UpdateLandGroup(TileData& table, const std::string& tileDataPath, uint32_t group,
                               Bytes data) {
  TileDataUpdate result;
  // Refused input leaves `applied` and `written` false and the table untouched. Longer data is
  // accepted, and only its first group's worth of bytes is used.
  if (group >= TileData::kGroupsPerSection || data.size() < kLandGroupFileBytes) return result;
  Bytes groupBytes = data.first(kLandGroupFileBytes);
  Bytes records = groupBytes.subspan(kTileGroupHeaderBytes);
  for (uint32_t i = 0; i < kTileGroupRecords; ++i) {
    // With 32 records per group, group 3 covers ids 96 to 127.
    uint32_t id = group * kTileGroupRecords + i;
    LandTileData next = ParseLandRecord(records.subspan(i * kLandRecordBytes, kLandRecordBytes));
    if (next.textureId != table.Land(id).textureId) result.changedIds.push_back(uint16_t(id));
  }
  // This must follow the comparison loop, which reads the old records from the table.
  table.SetLandGroup(group, records);
  result.applied = true;
  result.written = WriteGroup(tileDataPath, LandGroupOffset(group), groupBytes);
  return result;
}

TileDataUpdate UpdateStaticGroup(TileData& table, const std::string& tileDataPath, uint32_t group,
                                 Bytes data) {
  TileDataUpdate result;
  if (group >= TileData::kGroupsPerSection || data.size() < kStaticGroupFileBytes) return result;
  Bytes groupBytes = data.first(kStaticGroupFileBytes);
  Bytes records = groupBytes.subspan(kTileGroupHeaderBytes);
  for (uint32_t i = 0; i < kTileGroupRecords; ++i) {
    uint32_t id = group * kTileGroupRecords + i;
    StaticTileData next =
        ParseStaticRecord(records.subspan(i * kStaticRecordBytes, kStaticRecordBytes));
    const StaticTileData& old = table.Static(id);
    // A change of LightSource or Animated is a change of flags, so this covers both.
    if (next.flags != old.flags || next.value1 != old.value1) {
      result.changedIds.push_back(uint16_t(id));
    }
  }
  table.SetStaticGroup(group, records);
  result.applied = true;
  result.written = WriteGroup(tileDataPath, StaticGroupOffset(group), groupBytes);
  return result;
}

}  // namespace kv::data
