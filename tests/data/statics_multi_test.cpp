// Statics blocks and multis, decoded from bytes and read through the data-file manager.
#include <gtest/gtest.h>

#include "data/file_manager.h"
#include "data/map_reader.h"
#include "data/multi_reader.h"
#include "data/statics_reader.h"
#include "data_install.h"

namespace kv::data {
namespace {

using testing::ByteVector;

// Each entry is {graphic, x, y, z, hue} and becomes a 7-byte record: the graphic as little-endian
// 16 bits, x, y and z as single bytes, then the hue as little-endian 16 bits.
ByteVector StaticBytes(std::initializer_list<std::array<int, 5>> records) {
  ByteVector bytes;
  for (const auto& r : records) {
    uint8_t record[7];
    StoreLE16(record, uint16_t(r[0]));
    record[2] = uint8_t(r[1]);
    record[3] = uint8_t(r[2]);
    // Casting through int8_t stores a negative z such as -12 as its two's-complement byte 0xF4,
    // which the parser must read back as signed.
    record[4] = uint8_t(int8_t(r[3]));
    StoreLE16(record + 5, uint16_t(r[4]));
    bytes.insert(bytes.end(), record, record + 7);
  }
  return bytes;
}

// Each entry is {graphic, x, y, z, last} and becomes a 12-byte record: the graphic, three signed
// 16-bit offsets, then a little-endian 32-bit value at byte 8.
ByteVector MultiBytes(std::initializer_list<std::array<int, 5>> records) {
  ByteVector bytes;
  for (const auto& r : records) {
    uint8_t record[12];
    StoreLE16(record, uint16_t(r[0]));
    StoreLE16(record + 2, uint16_t(int16_t(r[1])));
    StoreLE16(record + 4, uint16_t(int16_t(r[2])));
    StoreLE16(record + 6, uint16_t(int16_t(r[3])));
    StoreLE32(record + 8, uint32_t(r[4]));
    bytes.insert(bytes.end(), record, record + 12);
  }
  return bytes;
}

// Graphic 0x3FFF is kept, while 0x4000 and 0xFFFF both read back as 1, and the other fields of
// those records are not checked.
TEST(Statics, DecodesRecordsAndReplacesNonStaticGraphicsWithOne) {
  ByteVector bytes = StaticBytes({{0x0B21, 3, 7, -12, 0x8021},
                                  {0x4000, 0, 0, 0, 0},
                                  {0xFFFF, 1, 1, 1, 1},
                                  {0x3FFF, 7, 0, 127, 5}});
  std::vector<StaticRecord> records = ParseStatics(bytes);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].graphic, 0x0B21);
  EXPECT_EQ(records[0].x, 3);
  EXPECT_EQ(records[0].y, 7);
  EXPECT_EQ(records[0].z, -12);
  EXPECT_EQ(records[0].hue, 0x8021);
  EXPECT_EQ(records[1].graphic, 1);
  EXPECT_EQ(records[2].graphic, 1);
  EXPECT_EQ(records[3].graphic, 0x3FFF);
}

TEST(Statics, DropsPartialRecordsAndCellsOutsideTheBlock) {
  // x of 8 in the first record and y of 200 in the second lie outside the block, so only the third
  // record survives. The extra 0x99 byte is an incomplete record and is ignored.
  ByteVector bytes = StaticBytes({{10, 8, 0, 0, 0}, {11, 0, 200, 0, 0}, {12, 2, 2, 0, 0}});
  bytes.push_back(0x99);
  std::vector<StaticRecord> records = ParseStatics(bytes);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].graphic, 12);
  // Six bytes are less than one 7-byte record, so no record comes back.
  EXPECT_TRUE(ParseStatics(Bytes(bytes.data(), 6)).empty());
}

TEST(Multi, FirstRecordIsTheMultisGraphicAndOnlyVisibleRecordsAreComponents) {
  // The first record gives the multi's own graphic and never becomes a component. Of the four
  // later records, only those whose last field is 1 (0x0050 and 0x05B3) are expected as
  // components, in file order.
  ByteVector bytes = MultiBytes({{0x0BB6, 0, 0, 0, 0},
                                 {0x0050, -3, -3, 0, 1},
                                 {0x21A0, 0, 4, 0, 0},
                                 {0x05B3, 2, -1, 20, 1},
                                 {0x0051, 1, 1, 0, 2}});
  std::optional<MultiDescription> multi = ParseMulti(bytes);
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->graphic, 0x0BB6);
  ASSERT_EQ(multi->components.size(), 2u);
  EXPECT_EQ(multi->components[0].graphic, 0x0050);
  EXPECT_EQ(multi->components[0].x, -3);
  EXPECT_EQ(multi->components[0].y, -3);
  EXPECT_EQ(multi->components[1].z, 20);
}

TEST(Multi, SingleRecordGivesAGraphicWithoutComponentsAndNoRecordGivesNothing) {
  std::optional<MultiDescription> single = ParseMulti(MultiBytes({{0x0BB6, 5, 5, 5, 1}}));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->graphic, 0x0BB6);
  EXPECT_TRUE(single->components.empty());
  EXPECT_FALSE(ParseMulti({}));
  ByteVector partial = MultiBytes({{0x0BB6, 0, 0, 0, 0}});
  // Eleven bytes are one short of a whole record, and like empty input this yields no multi at
  // all.
  partial.resize(11);
  EXPECT_FALSE(ParseMulti(partial));
}

// Open points a FileManager at the synthetic install, expects OpenAll to return a value that tests
// false, and loads patches before handing the manager back. Every install_.Write must therefore
// come before Open.
class ReadersThroughFiles : public ::testing::Test {
 protected:
  std::unique_ptr<FileManager> Open() {
    DataOptions options;
    options.installDir = install_.hd();
    auto files = std::make_unique<FileManager>(options);
    EXPECT_FALSE(files->OpenAll());
    files->LoadPatches();
    return files;
  }
  testing::SyntheticInstall install_;
};

TEST_F(ReadersThroughFiles, StaticsAndMultisComeThroughTheirIndexes) {
  const uint32_t block = MapBlockNumber(2, 3);
  ByteVector statics = StaticBytes({{0x0B21, 1, 2, 0, 0}, {0x5000, 4, 4, 9, 0}});
  // Every index entry except block (2, 3)'s has offset -1. That block's entry spans the whole
  // statics file from offset 0.
  std::vector<IndexRecord> index(block + 1, IndexRecord{-1, 0, 0});
  index[block] = {0, int32_t(statics.size()), 0};
  install_.Write(FileId::StaIdx0, testing::IndexBytes(index));
  install_.Write(FileId::Statics0, statics);
  ByteVector multi = MultiBytes({{0x0BB6, 0, 0, 0, 0}, {0x0050, 1, 0, 0, 1}});
  install_.Write(FileId::MultiIdx,
                 testing::IndexBytes({{-1, 0, 0}, {0, int32_t(multi.size()), 0}}));
  install_.Write(FileId::Multi, multi);

  auto files = Open();
  std::vector<StaticRecord> records = ReadStaticsBlock(*files, 2, 3);
  ASSERT_EQ(records.size(), 2u);
  // The second record's graphic 0x5000 reads back as 1, the same replacement ParseStatics makes.
  EXPECT_EQ(records[1].graphic, 1);
  EXPECT_TRUE(ReadStaticsBlock(*files, 2, 4).empty());  // past the index
  // Both a negative x and an x of 768 are expected to give no records, not an error.
  EXPECT_TRUE(ReadStaticsBlock(*files, -1, 3).empty());
  EXPECT_TRUE(ReadStaticsBlock(*files, 768, 0).empty());
  // Multi entry 0 has offset -1 and gives nothing, and 0x3FFF lies far past the two-entry index.
  // Entry 1 holds a two-record multi, which leaves one component.
  ASSERT_TRUE(MultiComponents(*files, 1));
  EXPECT_EQ(MultiComponents(*files, 1)->components.size(), 1u);
  EXPECT_FALSE(MultiComponents(*files, 0));
  EXPECT_FALSE(MultiComponents(*files, 0x3FFF));
}

TEST_F(ReadersThroughFiles, PatchedMapBlockAndHiddenStaticsBlock) {
  // The map file holds exactly two blocks, so block 2 lies past its end.
  ByteVector map(kMapBlockBytes * 2, 0);
  StoreLE16(map.data() + kMapBlockBytes + 4, 0x0003);  // block 1, cell (0, 8)
  install_.Write(FileId::Map0, map);
  ByteVector statics = StaticBytes({{0x1363, 0, 0, 0, 0}});
  install_.Write(FileId::StaIdx0, testing::IndexBytes({{0, int32_t(statics.size()), 0}}));
  install_.Write(FileId::Statics0, statics);
  ByteVector flooded(kMapBlockBytes, 0), garden(kMapBlockBytes, 0);
  // Bytes 4 and 5 of a patched block are the cell read back as LandTile(0, 8), and byte 6 is read
  // back as LandZ, which is 3 from the garden patch.
  StoreLE16(flooded.data() + 4, 0x00A8);
  StoreLE16(garden.data() + 4, 0x0071);
  garden[6] = 3;
  // Both map patches target block 1 and the later one, garden, must win. The empty-data entry {2,
  // 0, {}} is the one expected to hide statics block 0.
  install_.WritePatches({{0, 1, flooded}, {2, 0, {}}, {0, 1, garden}});

  auto files = Open();
  MapReader reader = MapReader::FromFiles(*files);
  EXPECT_EQ(reader.LandTile(0, 8), 0x0071);
  EXPECT_EQ(reader.LandZ(0, 8), 3);
  EXPECT_EQ(reader.LandTile(0, 16), kOffMapLand);  // block 2 lies past the file
  EXPECT_TRUE(ReadStaticsBlock(*files, 0, 0).empty());
}

}  // namespace
}  // namespace kv::data
