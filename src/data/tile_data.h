#pragma once
// The tile-data table of "tiledata.mul": 16,384 land records and 16,384 static records
// that every other part of the client consults for flags, heights and names. The file
// holds 512 land groups of 836 bytes, then 512 static groups of 1188 bytes; each group
// is a 4-byte header (unused) and 32 records.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "data/patches.h"

namespace kv::data {

struct LandTileData {
  uint32_t flags = 0;
  uint16_t textureId = 0;  // 0: the tile has no texture and is always drawn flat
  std::array<char, 20> name{};

  std::string_view Name() const;
};

struct StaticTileData {
  uint32_t flags = 0;
  uint8_t weight = 0;
  uint8_t quality = 0;  // a light source's light number; a wearable's layer
  uint32_t misc = 0;
  uint16_t animId = 0;  // body or gump number when worn or animated
  uint16_t value1 = 0;
  uint16_t value2 = 0;
  uint8_t height = 0;
  std::array<char, 20> name{};

  std::string_view Name() const;
};

inline constexpr uint32_t kTileGroupRecords = 32;
inline constexpr uint32_t kLandRecordBytes = 26;
inline constexpr uint32_t kStaticRecordBytes = 37;
inline constexpr uint32_t kTileGroupHeaderBytes = 4;
inline constexpr uint32_t kLandGroupFileBytes = kTileGroupHeaderBytes + 32 * kLandRecordBytes;
inline constexpr uint32_t kStaticGroupFileBytes = kTileGroupHeaderBytes + 32 * kStaticRecordBytes;
inline constexpr uint32_t kLandSectionBytes = 512 * kLandGroupFileBytes;      // 428,032
inline constexpr uint32_t kStaticSectionBytes = 512 * kStaticGroupFileBytes;  // 608,256
inline constexpr uint32_t kTileDataFileBytes = kLandSectionBytes + kStaticSectionBytes;
inline constexpr std::string_view kTileDataFileName = "tiledata.mul";

inline constexpr uint32_t LandGroupOffset(uint32_t group) { return group * kLandGroupFileBytes; }
inline constexpr uint32_t StaticGroupOffset(uint32_t group) {
  return kLandSectionBytes + group * kStaticGroupFileBytes;
}

class TileData {
 public:
  static constexpr uint32_t kLandCount = 16384;
  static constexpr uint32_t kStaticCount = 16384;
  static constexpr uint32_t kGroupsPerSection = 512;

  // An all-zero table, as when "tiledata.mul" could not be read.
  TileData();

  // Fills the table from the file's bytes; records past the end of a short file stay
  // zero.
  static TileData Parse(Bytes file);
  // The same in place: every record is rewritten, from the file or zero past its end, so
  // the table holds nothing from before (and keeps its storage).
  void Read(Bytes file);
  // Reads the file; false (table untouched) when it cannot be opened.
  bool Load(const std::string& path);
  // Applies the tile-data groups of the patch file, in file order.
  void ApplyPatches(std::span<const TablePatch> patches);

  // Replace group `group` in memory from its records without the 4-byte header.
  // False when the group number or the length is wrong.
  bool SetLandGroup(uint32_t group, Bytes records);
  bool SetStaticGroup(uint32_t group, Bytes records);

  // Any id is accepted: ids past the table read as an all-zero record.
  const LandTileData& Land(uint32_t id) const;
  const StaticTileData& Static(uint32_t id) const;

 private:
  std::vector<LandTileData> land_;
  std::vector<StaticTileData> statics_;
};

// Start-up: "tiledata.mul" of the install directory, then the patch file's tile-data
// groups. A file that cannot be read leaves the table all zero (nothing is reported).
TileData LoadTileData(const std::string& installDir, std::span<const TablePatch> patches);

LandTileData ParseLandRecord(Bytes record);
StaticTileData ParseStaticRecord(Bytes record);
// The file layout of one record, for writers and tests.
void SerializeLandRecord(const LandTileData& tile, MutableBytes out);
void SerializeStaticRecord(const StaticTileData& tile, MutableBytes out);

}  // namespace kv::data
