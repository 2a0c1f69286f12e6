/*
 * Drives FileManager against SyntheticInstall trees. Each test writes table files into hd, may
 * move some to cd, builds DataOptions, calls OpenAll and then reads entries and fixed records
 * through GetEntry and GetRecord. Together the tests pin the exact error texts for missing files,
 * when cd files go through the on-disk cache and how hits and misses are counted, how the patch
 * file hides or replaces records, and how WriteEntry rewrites the index and data files. PatchTable
 * parsing is checked directly on byte images from PatchFileBytes.
 */
#include "data/file_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/patches.h"
#include "data_install.h"

namespace kv::data {
namespace {

using testing::ByteVector;
using testing::Filled;
using testing::IndexBytes;
using testing::PatchSpec;
using testing::ToVector;

ByteVector Text(std::string_view text) { return ByteVector(text.begin(), text.end()); }

class FileManagerTest : public ::testing::Test {
 protected:
  // The tests below show what each size does: 0 gives no cache file, 1 gives a 1,000,000-byte
  // cache file, and -1 or 5000 give one warning and no cache.
  DataOptions Options(int cacheSize = 0) {
    DataOptions options;
    options.installDir = install.hd();
    options.cdRomDataPath = install.cd();
    options.cacheSize = cacheSize;
    return options;
  }
  // Art entries 0..2 hold "AAAA", "BBBB", "CCCC".
  void WriteArt() {
    // Records are (offset, length, extra). For example, entry 1 reads bytes 4..8 of art, which is
    // "BBBB", with extra 11.
    install.Write(FileId::ArtIdx, IndexBytes({{0, 4, 10}, {4, 4, 11}, {8, 4, 12}}));
    install.Write(FileId::Art, Text("AAAABBBBCCCC"));
  }
  std::string Entry(FileManager& files, uint32_t entry) {
    Bytes bytes = files.GetEntry(FileId::ArtIdx, FileId::Art, entry).bytes;
    return std::string(bytes.begin(), bytes.end());
  }

  testing::SyntheticInstall install;
  testing::RecordingReporter reporter;
};

TEST_F(FileManagerTest, OpensEmptyFilesAndNamesAFileMissingFromBothDirectories) {
  FileManager files(Options(), &reporter);
  // OpenAll returns no error on success. With every file empty, entry 0 yields no bytes.
  ASSERT_FALSE(files.OpenAll());
  EXPECT_TRUE(files.GetEntry(FileId::ArtIdx, FileId::Art, 0).bytes.empty());

  // After the file is removed, a second OpenAll on the same manager fails and leaves it closed.
  // The failure is returned, not reported as a warning.
  install.Remove(FileId::Art);
  std::optional<DataError> error = files.OpenAll();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text, "Failed to open 'art.mul' both from CD and HD.");
  EXPECT_EQ(error->title, "Unable to open file");
  EXPECT_FALSE(files.isOpen());
  EXPECT_TRUE(reporter.warnings.empty());
}

TEST_F(FileManagerTest, MaximumInstallNeedsEveryFileOnTheHardDiskAndCreatesNoCache) {
  WriteArt();
  DataOptions options = Options(5);
  // hdUsageMax demands every file on hd. Even with cacheSize 5, no cache file is created and reads
  // count neither hits nor misses.
  options.hdUsageMax = true;
  {
    FileManager files(options);
    ASSERT_FALSE(files.OpenAll());
    EXPECT_FALSE(files.hasCache());
    EXPECT_FALSE(std::filesystem::exists(install.HdFile(kCacheFileName)));
    EXPECT_EQ(Entry(files, 1), "BBBB");
    EXPECT_EQ(files.cacheStats().misses + files.cacheStats().hits, 0u);
  }
  // With multi.mul only on cd, the maximum install refuses to open. The expected text keeps its
  // double space before "switch" verbatim.
  install.MoveToCd(FileId::Multi);
  FileManager files(options);
  std::optional<DataError> error = files.OpenAll();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text,
            "Failed to open 'multi.mul' from HD using a maximum install.  Either this file is "
            "not readable, your system needs to be rebooted, or the file does not exist and you "
            "either need to reinstall or  switch to a non-maximum install.");
  EXPECT_EQ(error->title, "Unable to open file");
}

TEST_F(FileManagerTest, CacheSizeDecidesWhetherCdFilesGoThroughTheCache) {
  WriteArt();
  // Art lives only on cd, so the cache size alone decides whether its reads go through the cache.
  install.MoveToCd(FileId::Art);
  {
    FileManager files(Options(0));
    ASSERT_FALSE(files.OpenAll());
    EXPECT_FALSE(files.onHardDisk(FileId::Art));
    EXPECT_FALSE(files.hasCache());
    EXPECT_FALSE(std::filesystem::exists(install.HdFile(kCacheFileName)));
    EXPECT_EQ(Entry(files, 2), "CCCC");
  }
  FileManager files(Options(1));
  ASSERT_FALSE(files.OpenAll());
  // With size 1 the first read of entry 2 misses and the repeat hits.
  EXPECT_EQ(std::filesystem::file_size(install.HdFile(kCacheFileName)), 1'000'000u);
  EXPECT_EQ(Entry(files, 2), "CCCC");
  EXPECT_EQ(Entry(files, 2), "CCCC");
  EXPECT_EQ(files.cacheStats().misses, 1u);
  EXPECT_EQ(files.cacheStats().hits, 1u);
}

TEST_F(FileManagerTest, RefusesACacheSizeThatCannotHoldItsDescriptors) {
  // Both sizes fail the layout check, yet OpenAll still succeeds and exactly one warning names the
  // size.
  for (int cacheSize : {-1, 5000}) {
    testing::RecordingReporter refused;
    FileManager files(Options(cacheSize), &refused);
    ASSERT_FALSE(files.OpenAll());
    EXPECT_FALSE(files.hasCache());
    ASSERT_EQ(refused.warnings.size(), 1u);
    EXPECT_NE(refused.warnings[0].text.find("CacheSize " + std::to_string(cacheSize)),
              std::string::npos);
  }
}

TEST_F(FileManagerTest, PatchesHideRecordsAndTheLastEntryWins) {
  WriteArt();
  install.Write(FileId::Map0, Filled(2 * 196, 0x11));
  ByteVector patches = testing::PatchFileBytes({
      {4, 0, {}, 0},  // hides art entry 0
      {4, 1, Text("xx"), 7},
      {4, 1, Text("yyy"), 9},        // replaces the one above
      {4, 2, Text("zz"), 0},         // its bytes are moved outside the file below
      {0, 1, Filled(196, 0x22), 0},  // a map block
      {0, 0, Filled(10, 0x33), 0},   // too short for a map block
  });
  // The data offset of entry 3 (at 4 + 20 * 3 + 8) now points far beyond the file. Art entry 2
  // then reads empty rather than falling back to "CCCC".
  StoreLE32(&patches[4 + 20 * 3 + 8], 0xFFFFFF00u);
  testing::SyntheticInstall::WriteTo(install.HdFile(kPatchFileName), patches);

  FileManager files(Options());
  ASSERT_FALSE(files.OpenAll());
  // Patches are loaded after OpenAll. Entry 0 is hidden by a patch that carries zero bytes.
  files.LoadPatches();
  kv::data::Entry hidden = files.GetEntry(FileId::ArtIdx, FileId::Art, 0);
  EXPECT_TRUE(hidden.bytes.empty());
  kv::data::Entry latest = files.GetEntry(FileId::ArtIdx, FileId::Art, 1);
  EXPECT_EQ(ToVector(latest.bytes), Text("yyy"));
  EXPECT_EQ(latest.extra, 9);
  EXPECT_TRUE(files.GetEntry(FileId::ArtIdx, FileId::Art, 2).bytes.empty());
  // Map block 1 becomes 196 bytes of 0x22. Block 0's 10-byte patch is too short and leaves that
  // record empty, not the original 0x11 bytes.
  EXPECT_EQ(ToVector(files.GetRecord(FileId::Map0, 1)), Filled(196, 0x22));
  EXPECT_TRUE(files.GetRecord(FileId::Map0, 0).empty());

  DataOptions off = Options();
  // With useVerData off, the patch file is not applied, so the original art entries show.
  off.useVerData = false;
  FileManager unpatched(off);
  ASSERT_FALSE(unpatched.OpenAll());
  unpatched.LoadPatches();
  EXPECT_EQ(Entry(unpatched, 0), "AAAA");
  EXPECT_EQ(Entry(unpatched, 1), "BBBB");
}

TEST(PatchTable, KeepsTableGroupsInFileOrderWithoutTheirHeaders) {
  ByteVector land(4 + kLandGroupBytes, 0x01);
  land[4] = 0xAB;
  ByteVector statics(4 + kStaticGroupBytes, 0x02);
  ByteVector font = Text("glyphs");
  // Four of these seven entries are kept: land (block 3), statics (block 519), the font and the
  // file-31 group. Block 1024 names no group, the hue group is one byte short and file 99 is
  // unknown.
  ByteVector file = testing::PatchFileBytes({
      {30, 3, land},
      {30, 512 + 7, statics},
      {30, 1024, statics},                         // names no tile-data group
      {32, 1, Filled(4 + kHueGroupBytes - 1, 0)},  // one byte short
      {33, 2, font},
      {31, 5, Filled(4 + kAnimDataGroupBytes, 3)},
      {99, 1, Text("ignored")},
  });
  PatchTable table = PatchTable::Parse(file);
  ASSERT_EQ(table.tablePatches().size(), 4u);
  std::vector<TablePatch> tiles = table.TablePatchesOf(TableKind::TileData);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].block, 3u);
  // Kept patches drop their 4-byte header, so land's first data byte 0xAB becomes bytes[0].
  EXPECT_EQ(tiles[0].bytes.size(), kLandGroupBytes);
  EXPECT_EQ(tiles[0].bytes[0], 0xAB);
  EXPECT_EQ(tiles[1].bytes.size(), kStaticGroupBytes);
  ASSERT_EQ(table.TablePatchesOf(TableKind::Font).size(), 1u);
  EXPECT_EQ(ToVector(table.TablePatchesOf(TableKind::Font)[0].bytes), font);
  EXPECT_TRUE(table.TablePatchesOf(TableKind::Hues).empty());
  EXPECT_EQ(table.recordPatchCount(), 0u);
}

TEST(PatchTable, ACountLargerThanTheFileReadsOnlyTheEntriesPresent) {
  ByteVector file = testing::PatchFileBytes({{4, 9, Text("ab"), 3}});
  // The count claims 0xFFFFFFFF entries, but parsing stops at the one entry the bytes actually
  // hold.
  StoreLE32(file.data(), 0xFFFFFFFFu);
  PatchTable table = PatchTable::Parse(file);
  EXPECT_EQ(table.recordPatchCount(), 1u);
  ASSERT_TRUE(table.Find(FileId::Art, 9));
  EXPECT_EQ(table.Find(FileId::Art, 9)->extra, 3);
  EXPECT_FALSE(table.Find(FileId::Art, 9 + 1024));  // same chain, other block
}

// Absent and out-of-file records read the same from the hard disk and from the cache.
class AbsentRecordTest : public FileManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AbsentRecordTest, YieldNoBytes) {
  const bool fromCd = GetParam();
  // In order, the records are: absent (offset -1) but still carrying extra 5; valid; running past
  // the 4-byte file; offset plus length overflowing 32 bits; negative length; and zero length at
  // the file end with extra 6. Entries 6 and 0xFFFFFFFF lie beyond the 6-record index.
  install.Write(FileId::ArtIdx, IndexBytes({{-1, 10, 5},
                                            {0, 4, 1},
                                            {2, 100, 2},
                                            {0x7FFFFFF0, 0x7FFFFFF0, 3},
                                            {1, -3, 4},
                                            {4, 0, 6}}));
  install.Write(FileId::Art, Text("ABCD"));
  // Two 196-byte map records, so record 2 lies past the file.
  install.Write(FileId::Map0, Filled(2 * 196, 0x44));
  if (fromCd) {
    for (FileId id : {FileId::ArtIdx, FileId::Art, FileId::Map0}) install.MoveToCd(id);
  }
  // Cache size 1 makes the cd run read through the cache, while the hd run reads directly.
  FileManager files(Options(fromCd ? 1 : 0));
  ASSERT_FALSE(files.OpenAll());
  ASSERT_EQ(files.onHardDisk(FileId::Art), !fromCd);

  kv::data::Entry negative = files.GetEntry(FileId::ArtIdx, FileId::Art, 0);
  EXPECT_TRUE(negative.bytes.empty());
  EXPECT_EQ(negative.extra, 5);
  EXPECT_EQ(Entry(files, 1), "ABCD");
  for (uint32_t entry : {2u, 3u, 4u, 5u, 6u, 0xFFFFFFFFu}) {
    EXPECT_TRUE(files.GetEntry(FileId::ArtIdx, FileId::Art, entry).bytes.empty()) << entry;
  }
  EXPECT_EQ(files.GetEntry(FileId::ArtIdx, FileId::Art, 5).extra, 6);
  EXPECT_EQ(files.GetRecord(FileId::Map0, 1).size(), 196u);
  EXPECT_TRUE(files.GetRecord(FileId::Map0, 2).empty());
  EXPECT_TRUE(files.GetRecord(FileId::Map0, 0xFFFFFFFFu).empty());
  EXPECT_TRUE(files.GetRecord(FileId::Art, 0).empty());  // no fixed records
  EXPECT_FALSE(files.stopError());
}

INSTANTIATE_TEST_SUITE_P(Sources, AbsentRecordTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Cache" : "HardDisk"; });

TEST_F(FileManagerTest, IndexRecordsFromTheCdComeInChunksOf4096) {
  std::vector<IndexRecord> records;
  // Every record is absent with length i and extra 3i, so a record's length names its index.
  for (int32_t i = 0; i < 8200; ++i) records.push_back({-1, i, 3 * i});
  install.Write(FileId::StaIdx0, IndexBytes(records));
  install.MoveToCd(FileId::StaIdx0);
  FileManager files(Options(1));
  ASSERT_FALSE(files.OpenAll());
  auto lengthOf = [&](uint32_t r) {
    return ParseIndexRecord(files.GetRecord(FileId::StaIdx0, r))->length;
  };

  // Record 4097 sits in the second 4096-record chunk (4096..8191). That is the first miss, and
  // 5000 and 8191 then hit the same chunk.
  EXPECT_EQ(lengthOf(4097), 4097);
  EXPECT_EQ(files.cacheStats().misses, 1u);
  EXPECT_EQ(lengthOf(5000), 5000);
  EXPECT_EQ(lengthOf(8191), 8191);
  EXPECT_EQ(files.cacheStats().misses, 1u);
  EXPECT_EQ(files.cacheStats().hits, 2u);
  EXPECT_EQ(files.GetEntry(FileId::StaIdx0, FileId::Statics0, 4096).extra, 3 * 4096);
  EXPECT_EQ(files.cacheStats().hits, 3u);
  // 4095 is in chunk 0, giving the second miss. 8199 below falls in the third chunk, holding
  // records 8192..8199, for the third miss. 8200 is past the file and adds none.
  EXPECT_EQ(lengthOf(4095), 4095);
  EXPECT_EQ(files.cacheStats().misses, 2u);
  // The last chunk holds only what the file holds.
  EXPECT_EQ(lengthOf(8199), 8199);
  EXPECT_TRUE(files.GetRecord(FileId::StaIdx0, 8200).empty());

  // Invalidating record 5000 drops its whole chunk, so 4200 misses again and the misses reach 4.
  files.Invalidate(FileId::StaIdx0, 5000);
  EXPECT_EQ(lengthOf(4200), 4200);
  EXPECT_EQ(files.cacheStats().misses, 4u);
}

TEST_F(FileManagerTest, AnEntryLargerThanTheCacheStopsWithTheCachingError) {
  // Entry 1 is read and cached first. Entry 0 is 950,000 bytes from cd with cache size 1.
  install.Write(FileId::ArtIdx, IndexBytes({{0, 950'000, 0}, {0, 16, 0}}));
  install.Write(FileId::Art, Filled(950'000, 0x55));
  install.MoveToCd(FileId::Art);
  FileManager files(Options(1), &reporter);
  ASSERT_FALSE(files.OpenAll());
  EXPECT_EQ(files.GetEntry(FileId::ArtIdx, FileId::Art, 1).bytes.size(), 16u);
  // Entry 0 fails to cache, yielding no bytes, setting stopError and reporting exactly one stop.
  EXPECT_TRUE(files.GetEntry(FileId::ArtIdx, FileId::Art, 0).bytes.empty());
  ASSERT_TRUE(files.stopError());
  EXPECT_EQ(files.stopError()->text,
            "Cache is entirely filled with versioned data.  Please increase your cache size, "
            "or buy an updated cd.");
  EXPECT_EQ(files.stopError()->title, "Caching Error");
  ASSERT_EQ(reporter.stops.size(), 1u);
  // Everything was evicted on the way.
  EXPECT_EQ(files.GetEntry(FileId::ArtIdx, FileId::Art, 1).bytes.size(), 16u);
  EXPECT_EQ(files.cacheStats().misses, 3u);
}

class WriteEntryTest : public FileManagerTest {
 protected:
  void SetUp() override {
    // Entry 2 is absent (offset -1) but keeps a stale length of 50.
    install.Write(FileId::ArtIdx, IndexBytes({{0, 4, 0}, {4, 4, 0}, {-1, 50, 0}}));
    install.Write(FileId::Art, Text("AAAABBBB"));
  }
  std::vector<IndexRecord> IndexOnDisk() {
    ByteVector bytes = install.ReadHd(FileId::ArtIdx);
    std::vector<IndexRecord> records;
    // Parses the hd index in 12-byte steps and ignores any short tail.
    for (size_t at = 0; at + 12 <= bytes.size(); at += 12) {
      records.push_back(*ParseIndexRecord(Bytes(bytes).subspan(at, 12)));
    }
    return records;
  }
  static bool Same(const IndexRecord& a, const IndexRecord& b) {
    return a.offset == b.offset && a.length == b.length && a.extra == b.extra;
  }
};

TEST_F(WriteEntryTest, OverwritesInPlaceAppendsAndRemoves) {
  FileManager files(Options());
  ASSERT_FALSE(files.OpenAll());

  // WriteEntry returns no error on success. Data no longer than the old entry is written in place,
  // so "xy" overwrites bytes 0..2 and the old "AA" stays in the data file.
  ASSERT_FALSE(files.WriteEntry(FileId::ArtIdx, FileId::Art, 0, 5, Text("xy")));
  EXPECT_TRUE(Same(IndexOnDisk()[0], {0, 2, 5}));
  EXPECT_EQ(install.ReadHd(FileId::Art), Text("xyAABBBB"));
  EXPECT_EQ(Entry(files, 0), "xy");

  // Six bytes exceed the old four, so the data is appended at the end of the file (offset 8).
  ASSERT_FALSE(files.WriteEntry(FileId::ArtIdx, FileId::Art, 1, 6, Text("123456")));
  EXPECT_TRUE(Same(IndexOnDisk()[1], {8, 6, 6}));
  EXPECT_EQ(install.ReadHd(FileId::Art), Text("xyAABBBB123456"));
  EXPECT_EQ(Entry(files, 1), "123456");

  // Empty data marks the entry absent as (-1, 0) but keeps the new extra, and the data file is not
  // shrunk.
  ASSERT_FALSE(files.WriteEntry(FileId::ArtIdx, FileId::Art, 0, 7, {}));
  EXPECT_TRUE(Same(IndexOnDisk()[0], {-1, 0, 7}));
  EXPECT_EQ(install.ReadHd(FileId::Art).size(), 14u);
  EXPECT_TRUE(files.GetEntry(FileId::ArtIdx, FileId::Art, 0).bytes.empty());
}

TEST_F(WriteEntryTest, AnAbsentEntryIsAppendedAndTheIndexGrowsWithAbsentRecords) {
  FileManager files(Options());
  ASSERT_FALSE(files.OpenAll());
  // Entry 2 is absent with a stale length of 50: nothing may be written at -1.
  ASSERT_FALSE(files.WriteEntry(FileId::ArtIdx, FileId::Art, 2, 0, Text("abc")));
  // Entry 5 is past the 3-record index, so records 3 and 4 are filled as (-1, 0, 0). "zz" lands at
  // offset 11, after "abc".
  ASSERT_FALSE(files.WriteEntry(FileId::ArtIdx, FileId::Art, 5, 1, Text("zz")));
  std::vector<IndexRecord> index = IndexOnDisk();
  ASSERT_EQ(index.size(), 6u);
  EXPECT_TRUE(Same(index[2], {8, 3, 0}));
  EXPECT_TRUE(Same(index[3], {-1, 0, 0}));
  EXPECT_TRUE(Same(index[4], {-1, 0, 0}));
  EXPECT_TRUE(Same(index[5], {11, 2, 1}));
  EXPECT_EQ(install.ReadHd(FileId::Art), Text("AAAABBBBabczz"));
  EXPECT_EQ(Entry(files, 5), "zz");
}

TEST_F(WriteEntryTest, OnTheCdOnlyForgetsTheCachedCopy) {
  install.MoveToCd(FileId::Art);
  FileManager files(Options(1));
  ASSERT_FALSE(files.OpenAll());
  EXPECT_EQ(Entry(files, 1), "BBBB");
  // With art on cd, WriteEntry still succeeds but changes no file. It only drops the cached copy,
  // so the next read misses and still yields "BBBB".
  ASSERT_FALSE(files.WriteEntry(FileId::ArtIdx, FileId::Art, 1, 0, Text("nope")));
  EXPECT_EQ(Entry(files, 1), "BBBB");
  EXPECT_EQ(files.cacheStats().misses, 2u);
  EXPECT_EQ(install.ReadHd(FileId::ArtIdx), IndexBytes({{0, 4, 0}, {4, 4, 0}, {-1, 50, 0}}));
}

}  // namespace
}  // namespace kv::data
