/*
 * Builds the in-memory tile-data table. Read walks the fixed group layout of the file, the Parse
 * functions decode one record each, and ApplyPatches then overwrites whole groups from the patch
 * file in file order. LoadTileData runs these steps in that order. Land and Static read the
 * result, and the Serialize functions write a record back in file layout.
 */
#include "data/tile_data.h"

#include <algorithm>
#include <cstring>

#include "common/log.h"
#include "platform/files.h"

namespace kv::data {
namespace {

std::string_view FixedName(const std::array<char, 20>& name) {
  size_t length = 0;
  while (length < name.size() && name[length] != 0) ++length;
  return std::string_view(name.data(), length);
}

void CopyName(Bytes field, std::array<char, 20>& name) {
  std::memcpy(name.data(), field.data(), std::min(field.size(), name.size()));
}

}  // namespace

std::string_view LandTileData::Name() const { return FixedName(name); }
std::string_view StaticTileData::Name() const { return FixedName(name); }

LandTileData ParseLandRecord(Bytes record) {
  LandTileData tile;
  Reader reader(record, Endian::Little);
  tile.flags = reader.U32();
  tile.textureId = reader.U16();
  Bytes name = reader.Span(20);
  // A record shorter than its layout decodes as all zero, name included.
  if (!reader.ok()) return {};
  CopyName(name, tile.name);
  return tile;
}

StaticTileData ParseStaticRecord(Bytes record) {
  StaticTileData tile;
  Reader reader(record, Endian::Little);
  tile.flags = reader.U32();
  tile.weight = reader.U8();
  tile.quality = reader.U8();
  tile.misc = reader.U32();
  tile.animId = reader.U16();
  tile.value1 = reader.U16();
  tile.value2 = reader.U16();
  tile.height = reader.U8();
  Bytes name = reader.Span(20);
  if (!reader.ok()) return {};
  CopyName(name, tile.name);
  return tile;
}

void SerializeLandRecord(const LandTileData& tile, MutableBytes out) {
  if (out.size() < kLandRecordBytes) return;
  StoreLE32(out.data(), tile.flags);
  StoreLE16(out.data() + 4, tile.textureId);
  // All 20 name bytes are written, including any bytes after the terminating zero.
  std::memcpy(out.data() + 6, tile.name.data(), tile.name.size());
}

void SerializeStaticRecord(const StaticTileData& tile, MutableBytes out) {
  if (out.size() < kStaticRecordBytes) return;
  uint8_t* p = out.data();
  StoreLE32(p, tile.flags);
  p[4] = tile.weight;
  p[5] = tile.quality;
  StoreLE32(p + 6, tile.misc);
  StoreLE16(p + 10, tile.animId);
  StoreLE16(p + 12, tile.value1);
  StoreLE16(p + 14, tile.value2);
  p[16] = tile.height;
  std::memcpy(p + 17, tile.name.data(), tile.name.size());
}

TileData::TileData() : land_(kLandCount), statics_(kStaticCount) {}

TileData TileData::Parse(Bytes file) {
  TileData table;
  table.Read(file);
  return table;
}

void TileData::Read(Bytes file) {
  uint32_t land = 0;
  for (; land < kLandCount; ++land) {
    // Land id 33 is group 1, record 1, at 836 + 4 + 26 = 866.
    size_t offset =
        LandGroupOffset(land / 32) + kTileGroupHeaderBytes + (land % 32) * kLandRecordBytes;
    // Stops at the first record that does not fit whole; that record and all later land records
    // are zeroed below.
    if (offset + kLandRecordBytes > file.size()) break;
    land_[land] = ParseLandRecord(file.subspan(offset, kLandRecordBytes));
  }
  std::fill(land_.begin() + land, land_.end(), LandTileData{});
  uint32_t id = 0;
  // Static records are read only when every land record fitted, because the static section starts
  // after the whole land section: static id 0 sits at 428,032 + 4 = 428,036.
  for (; id < kStaticCount && land == kLandCount; ++id) {
    size_t offset =
        StaticGroupOffset(id / 32) + kTileGroupHeaderBytes + (id % 32) * kStaticRecordBytes;
    if (offset + kStaticRecordBytes > file.size()) break;
    statics_[id] = ParseStaticRecord(file.subspan(offset, kStaticRecordBytes));
  }
  std::fill(statics_.begin() + id, statics_.end(), StaticTileData{});
}

bool TileData::Load(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    log::Write(log::Category::Data, "tile data: cannot read %s", path.c_str());
    return false;
  }
  *this = Parse(*bytes);
  return true;
}

void TileData::ApplyPatches(std::span<const TablePatch> patches) {
  for (const TablePatch& patch : patches) {
    if (patch.kind != TableKind::TileData) continue;
    // Blocks 0..511 are land groups and 512..1023 are static groups 0..511. Larger blocks fail the
    // group check in SetStaticGroup and are logged.
    bool applied = patch.block < kGroupsPerSection
                       ? SetLandGroup(patch.block, patch.bytes)
                       : SetStaticGroup(patch.block - kGroupsPerSection, patch.bytes);
    if (!applied) {
      log::Write(log::Category::Data, "tile data: patch group %u refused", patch.block);
    }
  }
}

bool TileData::SetLandGroup(uint32_t group, Bytes records) {
  // Group 511 fills ids 16,352..16,383, the end of the table; bytes past 32 records are ignored.
  if (group >= kGroupsPerSection || records.size() < 32 * kLandRecordBytes) return false;
  for (uint32_t i = 0; i < 32; ++i) {
    land_[group * 32 + i] =
        ParseLandRecord(records.subspan(i * kLandRecordBytes, kLandRecordBytes));
  }
  return true;
}

bool TileData::SetStaticGroup(uint32_t group, Bytes records) {
  if (group >= kGroupsPerSection || records.size() < 32 * kStaticRecordBytes) return false;
  for (uint32_t i = 0; i < 32; ++i) {
    statics_[group * 32 + i] =
        ParseStaticRecord(records.subspan(i * kStaticRecordBytes, kStaticRecordBytes));
  }
  return true;
}

TileData LoadTileData(const std::string& installDir, std::span<const TablePatch> patches) {
  TileData table;
  // Load's result is ignored: an unreadable file leaves the default all-zero table, which the
  // patches can still fill.
  table.Load(platform::JoinPath(installDir, kTileDataFileName));
  table.ApplyPatches(patches);
  return table;
}

const LandTileData& TileData::Land(uint32_t id) const {
  // A function-local static, so the returned reference stays valid for any id.
  static const LandTileData kNone{};
  return id < land_.size() ? land_[id] : kNone;
}

const StaticTileData& TileData::Static(uint32_t id) const {
  static const StaticTileData kNone{};
  return id < statics_.size() ? statics_[id] : kNone;
}

}  // namespace kv::data
