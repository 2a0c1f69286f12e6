// The tile-data table: file layout, patch groups, and server updates in memory and
// on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/patches.h"
#include "data/tile_data.h"
#include "data/tile_data_update.h"
#include "data/tile_flags.h"
#include "data_install.h"
#include "platform/files.h"

namespace kv::data {
namespace {

using ByteVector = std::vector<uint8_t>;

// Copies at most 20 characters and adds no terminator, so a 20-character name fills the field
// exactly.
void SetName(std::array<char, 20>& field, const char* name) {
  std::memcpy(field.data(), name, std::min(std::strlen(name), field.size()));
}

// Fixes the remaining fields to known values so a round trip can compare each of them.
StaticTileData MakeStatic(uint32_t flags, uint8_t height, const char* name, uint16_t value1 = 0) {
  StaticTileData tile;
  tile.flags = flags;
  tile.weight = 7;
  tile.quality = 3;
  tile.misc = 0x01020304;
  tile.animId = 0x1234;
  tile.value1 = value1;
  tile.value2 = 9;
  tile.height = height;
  SetName(tile.name, name);
  return tile;
}

LandTileData MakeLand(uint32_t flags, uint16_t texture, const char* name) {
  LandTileData tile;
  tile.flags = flags;
  tile.textureId = texture;
  SetName(tile.name, name);
  return tile;
}

// A group with its 4-byte header, every record the same except record `which`.
ByteVector StaticGroup(const StaticTileData& other, size_t which, const StaticTileData& special) {
  // Each record sits after the 4-byte group header. The header bytes are left zero, as no test
  // reads them from these groups.
  ByteVector bytes(kStaticGroupFileBytes, 0);
  for (size_t i = 0; i < 32; ++i) {
    SerializeStaticRecord(i == which ? special : other,
                          {bytes.data() + 4 + i * kStaticRecordBytes, kStaticRecordBytes});
  }
  return bytes;
}

ByteVector LandGroup(const LandTileData& other, size_t which, const LandTileData& special) {
  ByteVector bytes(kLandGroupFileBytes, 0);
  for (size_t i = 0; i < 32; ++i) {
    SerializeLandRecord(i == which ? special : other,
                        {bytes.data() + 4 + i * kLandRecordBytes, kLandRecordBytes});
  }
  return bytes;
}

// Places one land and one static record in a zeroed full-size file. The group is id / 32 and the
// slot is id % 32, at 26 bytes per land record and 37 per static. For example, static 0x1E5E is
// group 0xF2, slot 0x1E.
ByteVector FileWith(uint32_t landId, const LandTileData& land, uint32_t staticId,
                    const StaticTileData& tile) {
  ByteVector file(kTileDataFileBytes, 0);
  SerializeLandRecord(land,
                      {file.data() + LandGroupOffset(landId / 32) + 4 + (landId % 32) * 26, 26});
  SerializeStaticRecord(
      tile, {file.data() + StaticGroupOffset(staticId / 32) + 4 + (staticId % 32) * 37, 37});
  return file;
}

// Gives each test its own temporary path, built from the run's random seed and the test name.
// Write replaces the file's contents, and the destructor removes it even if no Write happened.
class ScratchFile {
 public:
  ScratchFile() {
    path_ = (std::filesystem::temp_directory_path() /
             ("kv_tiledata_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }
  void Write(const ByteVector& bytes) const {
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

 private:
  std::string path_;
};

TEST(TileData, ParsesBothSectionsSkippingGroupHeaders) {
  LandTileData land = MakeLand(tile_flags::kImpassable, 12, "water");
  StaticTileData wall =
      MakeStatic(tile_flags::kImpassable | tile_flags::kLightSource, 20, "lamp post");
  // Land 16383 is slot 31 of land group 511, the last land record.
  ByteVector file = FileWith(16383, land, 0x1E5E, wall);
  TileData table = TileData::Parse(file);

  EXPECT_EQ(table.Land(16383).flags, tile_flags::kImpassable);
  EXPECT_EQ(table.Land(16383).textureId, 12);
  EXPECT_EQ(table.Land(16383).Name(), "water");
  const StaticTileData& read = table.Static(0x1E5E);
  EXPECT_EQ(read.flags, wall.flags);
  EXPECT_EQ(read.weight, 7);
  EXPECT_EQ(read.quality, 3);
  EXPECT_EQ(read.misc, 0x01020304u);
  EXPECT_EQ(read.animId, 0x1234);
  EXPECT_EQ(read.value2, 9);
  EXPECT_EQ(read.height, 20);
  EXPECT_EQ(read.Name(), "lamp post");
  // The neighbouring static 0x1E5D was never written and stays zero.
  EXPECT_EQ(table.Static(0x1E5D).flags, 0u);
}

TEST(TileData, ShortFileLeavesTheRestZeroAndIdsPastTheTableReadZero) {
  StaticTileData tile = MakeStatic(tile_flags::kSurface, 2, "floor");
  ByteVector file = FileWith(3, MakeLand(1, 1, "grass"), 5, tile);
  // This cut ends one byte inside static record 5, so that record stays zero, while land record 3
  // earlier in the file is read whole.
  file.resize(StaticGroupOffset(0) + 4 + 5 * 37 + 36);  // cuts static record 5 short
  TileData table = TileData::Parse(file);
  EXPECT_EQ(table.Land(3).Name(), "grass");
  EXPECT_EQ(table.Static(5).flags, 0u);
  EXPECT_EQ(table.Static(16384).flags, 0u);
  EXPECT_EQ(table.Land(0x8001).flags, 0u);
}

// Read again in place, a table keeps nothing of the file it held: what the new file
// covers is new, and every record past its end is zero again.
TEST(TileData, ReadingAgainReplacesEveryRecord) {
  TileData table = TileData::Parse(FileWith(3, MakeLand(1, 1, "grass"), 5, MakeStatic(2, 2, "a")));
  ByteVector shorter = FileWith(3, MakeLand(4, 4, "sand"), 5, StaticTileData{});
  // LandGroupOffset(1) keeps only land group 0, so static record 5 falls outside the file and must
  // read as zero after Read.
  shorter.resize(LandGroupOffset(1));  // land group 0 only
  table.Read(shorter);
  EXPECT_EQ(table.Land(3).Name(), "sand");
  EXPECT_EQ(table.Land(3).textureId, 4);
  EXPECT_EQ(table.Static(5).flags, 0u);
  EXPECT_EQ(table.Static(5).Name(), "");

  table.Read(FileWith(40, MakeLand(8, 8, "mud"), 6, MakeStatic(9, 9, "b")));
  EXPECT_EQ(table.Land(3).flags, 0u);  // written by neither file: zero, not "sand"
  EXPECT_EQ(table.Land(40).Name(), "mud");
  EXPECT_EQ(table.Static(6).Name(), "b");
  // An empty buffer clears every record that the previous read set.
  table.Read({});
  EXPECT_EQ(table.Land(40).flags, 0u);
  EXPECT_EQ(table.Static(6).flags, 0u);
}

TEST(TileData, TwentyCharacterNameNeedsNoTerminator) {
  LandTileData land = MakeLand(0, 0, "abcdefghijklmnopqrst");
  ByteVector file = FileWith(0, land, 0, StaticTileData{});
  // Name() must stop at the field's 20 bytes when there is no zero byte inside.
  EXPECT_EQ(TileData::Parse(file).Land(0).Name(), "abcdefghijklmnopqrst");
}

TEST(TileData, PatchGroupsReplaceLandAndStaticGroupsInFileOrder) {
  // Patch file: static group 0xF2 twice (the later wins) and land group 3.
  StaticTileData plain = MakeStatic(0, 0, "");
  ByteVector first = StaticGroup(plain, 0x1E, MakeStatic(0, 1, "old board"));
  ByteVector second =
      StaticGroup(plain, 0x1E, MakeStatic(tile_flags::kImpassable, 12, "notice board"));
  ByteVector land = LandGroup(MakeLand(0, 0, ""), 2, MakeLand(tile_flags::kImpassable, 0, "lava"));
  // In these patches a static group is addressed as 512 plus its number and a land group by its
  // number alone. Slot 0x1E of static group 0xF2 is 0x1E5E, and slot 2 of land group 3 is 98.
  ByteVector patchFile =
      testing::PatchFileBytes({{30, 512 + 0xF2, first}, {30, 3, land}, {30, 512 + 0xF2, second}});
  PatchTable patches = PatchTable::Parse(patchFile);
  TileData table;
  table.ApplyPatches(patches.tablePatches());
  EXPECT_EQ(table.Static(0x1E5E).Name(), "notice board");
  EXPECT_EQ(table.Static(0x1E5E).height, 12);
  EXPECT_EQ(table.Land(3 * 32 + 2).Name(), "lava");
  EXPECT_EQ(table.Land(3 * 32 + 2).flags, tile_flags::kImpassable);
}

TEST(TileData, GroupOfWrongLengthOrNumberIsRefused) {
  TileData table;
  ByteVector records(32 * kStaticRecordBytes - 1, 0xFF);
  // A group must hold exactly 32 records, and group number 512 is refused for both kinds.
  EXPECT_FALSE(table.SetStaticGroup(1, records));
  EXPECT_FALSE(table.SetStaticGroup(512, ByteVector(32 * kStaticRecordBytes, 0xFF)));
  EXPECT_FALSE(table.SetLandGroup(512, ByteVector(32 * kLandRecordBytes, 0xFF)));
  // Static 32, the first record of group 1, stays zero, so the short group wrote nothing.
  EXPECT_EQ(table.Static(32).flags, 0u);
}

TEST(TileDataUpdate, StaticGroupIsWrittenToMemoryAndDisk) {
  ScratchFile file;
  StaticTileData lamp = MakeStatic(tile_flags::kLightSource, 20, "lamp", 4);
  file.Write(FileWith(0, LandTileData{}, 0x0B21, lamp));
  TileData table;
  ASSERT_TRUE(table.Load(file.path()));

  // Record 1 of group 0x59 loses its light; record 2 changes only its name.
  StaticTileData group[32];
  // Group 0x59 starts at 0x59 * 32 = 0x0B20, so group[1] is the lamp at 0x0B21.
  for (uint32_t i = 0; i < 32; ++i) group[i] = table.Static(0x0B20 + i);
  group[1] = MakeStatic(tile_flags::kImpassable, 20, "dark lamp", 4);
  SetName(group[2].name, "renamed");
  ByteVector data(kStaticGroupFileBytes, 0);
  StoreLE32(data.data(), 0xCAFEF00D);
  for (size_t i = 0; i < 32; ++i) SerializeStaticRecord(group[i], {data.data() + 4 + i * 37, 37});

  TileDataUpdate update = UpdateStaticGroup(table, file.path(), 0x59, data);
  EXPECT_TRUE(update.applied);
  EXPECT_TRUE(update.written);
  // Only 0x0B21, whose flags changed, is listed. 0x0B22 changed only its name and is not reported.
  EXPECT_EQ(update.changedIds, std::vector<uint16_t>{0x0B21});
  EXPECT_EQ(table.Static(0x0B21).Name(), "dark lamp");
  EXPECT_EQ(table.Static(0x0B22).Name(), "renamed");

  std::optional<ByteVector> disk = platform::ReadWholeFile(file.path());
  ASSERT_TRUE(disk);
  ASSERT_EQ(disk->size(), kTileDataFileBytes);
  // The group's 4-byte header word reaches the disk as given, not only the records.
  EXPECT_EQ(LoadLE32(disk->data() + StaticGroupOffset(0x59)), 0xCAFEF00Du);
  TileData reread = TileData::Parse(*disk);
  EXPECT_EQ(reread.Static(0x0B21).flags, tile_flags::kImpassable);
  EXPECT_EQ(reread.Static(0x0B22).Name(), "renamed");
}

TEST(TileDataUpdate, LandGroupReportsChangedTextures) {
  ScratchFile file;
  file.Write(FileWith(64 + 5, MakeLand(0, 3, "dirt"), 0, StaticTileData{}));
  TileData table;
  ASSERT_TRUE(table.Load(file.path()));
  ByteVector data = LandGroup(LandTileData{}, 5, MakeLand(0, 4, "rock"));
  // Id 69 is slot 5 of land group 2 (64 + 5), and its texture changes from 3 to 4, which makes it
  // the one changed id.
  TileDataUpdate update = UpdateLandGroup(table, file.path(), 2, data);
  EXPECT_TRUE(update.written);
  EXPECT_EQ(update.changedIds, std::vector<uint16_t>{64 + 5});
  EXPECT_EQ(table.Land(69).textureId, 4);
  std::optional<ByteVector> disk = platform::ReadWholeFile(file.path());
  ASSERT_TRUE(disk);
  EXPECT_EQ(TileData::Parse(*disk).Land(69).Name(), "rock");
}

TEST(TileDataUpdate, RefusedGroupsChangeNothingAndMissingFileStaysMissing) {
  ScratchFile file;
  TileData table;
  ByteVector data = StaticGroup(MakeStatic(tile_flags::kRoof, 3, "roof"), 0, MakeStatic(0, 0, ""));
  // Group 512 and a 100-byte group are both refused without touching the table.
  EXPECT_FALSE(UpdateStaticGroup(table, file.path(), 512, data).applied);
  EXPECT_FALSE(UpdateStaticGroup(table, file.path(), 0, ByteVector(100, 0)).applied);
  EXPECT_EQ(table.Static(1).flags, 0u);

  // With no file on disk the group still goes into memory, but written is false and no file is
  // created.
  TileDataUpdate update = UpdateStaticGroup(table, file.path(), 0, data);
  EXPECT_TRUE(update.applied);
  EXPECT_FALSE(update.written);
  EXPECT_EQ(table.Static(1).flags, tile_flags::kRoof);
  EXPECT_FALSE(platform::FileExists(file.path()));
}

TEST(TileFlags, NamesTheKnownBitsAndShowsTheRest) {
  EXPECT_EQ(TileFlagNames(0), "none");
  EXPECT_EQ(TileFlagNames(tile_flags::kImpassable | tile_flags::kSurface), "Impassable|Surface");
  // Bits without a name are shown as eight-digit hex after the known names.
  EXPECT_EQ(TileFlagNames(tile_flags::kRoof | 0x2), "Roof|0x00000002");
}

}  // namespace
}  // namespace kv::data
