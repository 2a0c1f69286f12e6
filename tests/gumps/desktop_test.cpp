// The window-layout files: every record type read and written back, damaged files read
// up to the damage, a file of another character ignored, and records of windows this
// client cannot open kept for the next save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "gumps/desktop_store.h"
#include "gumps/gump_test_support.h"
#include "platform/files.h"

namespace kv::gumps {
namespace {

// Gives the serialized string to ParseDesktop as bytes from its data and size.
Bytes AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// One record of each type the tests write, under serial 0x00A1B2C3, ending with type 9, which
// ParseDesktop and the store keep without any window to show it.
Desktop EveryRecord() {
  return Desktop{0x00A1B2C3,
                 {{0, {10, 20, 0}},
                  {1, {30, 40, 1}},
                  {2, {-5, 6, 0, 300, 200}},
                  {4, {7, 8, 1, 250, 300}},
                  {6, {1, 2, 0}},
                  {7, {3, 4, 1}},
                  {8, {50, 60, 12}},
                  {10, {1, 2, 3, 4, 5, 6, 0, 1}},
                  {11, {0, 0, 100, 100, 640, 480}},
                  {9, {9, 9}}}};
}

TEST(DesktopFile, EveryRecordTypeReadsBackAsWritten) {
  const std::string bytes = SerializeDesktop(EveryRecord());
  // The serial, five records of 1 + 9 bytes, two of 1 + 13, then 1 + 32, 1 + 24, 1 + 8.
  EXPECT_EQ(bytes.size(), 4u + 5 * 10 + 2 * 14 + 33 + 25 + 9);
  EXPECT_EQ(ParseDesktop(AsBytes(bytes)), EveryRecord());
  EXPECT_EQ(DesktopFileName(0), "desktop.kv1");
  EXPECT_EQ(DesktopFileName(4), "desktop.kv5");
  // Only slots 0 to 4 have a file name; slot 5 has none.
  EXPECT_EQ(DesktopFileName(5), "");
}

TEST(DesktopFile, DamageEndsTheReadingButKeepsWhatCameBefore) {
  // This file is 24 bytes: the 4-byte serial, then two records of 10 bytes each.
  const std::string good = SerializeDesktop(Desktop{7, {{1, {30, 40, 1}}, {6, {1, 2, 0}}}});
  struct Case {
    const char* name;
    std::string bytes;
    size_t records;
  };
  // Offset 14 is just after the first record, so a 3 there ends reading after one record; offset 4
  // is just after the serial, so a 5 there ends it before any.
  const Case cases[] = {
      {"cut inside the second record", good.substr(0, good.size() - 2), 1},
      {"unknown type after the first", good.substr(0, 14) + "\x03" + good.substr(14), 1},
      {"type never written (5)", good.substr(0, 4) + "\x05" + good.substr(4), 0},
  };
  for (const Case& c : cases) {
    const auto desktop = ParseDesktop(AsBytes(c.bytes));
    ASSERT_TRUE(desktop) << c.name;
    EXPECT_EQ(desktop->records.size(), c.records) << c.name;
  }
  // Two bytes cannot hold the 4-byte serial, so no desktop is read at all.
  EXPECT_FALSE(ParseDesktop(AsBytes(std::string("\x01\x02", 2))));
}

class DesktopStoreTest : public ::testing::Test, protected testing::ManagerFixture {
 protected:
  // A fresh directory per test, with a random suffix, removed with the fixture.
  DesktopStoreTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("kv-desktop-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  ~DesktopStoreTest() override { std::filesystem::remove_all(dir_); }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
};

TEST_F(DesktopStoreTest, RecordsOfWindowsNotOpenAreKeptInOrder) {
  const std::string original = SerializeDesktop(EveryRecord());
  // desktop.kv2 is the file for slot 1, loaded below under the same serial.
  WriteFile("desktop.kv2", original);
  DesktopStore store(dir_.string());
  store.Load(1, 0x00A1B2C3, manager);
  ASSERT_TRUE(store.Save(manager));
  // With no windows open, the save writes every kept record back in its order, giving a file byte
  // for byte the same.
  EXPECT_EQ(ReadFile("desktop.kv2"), original);
}

TEST_F(DesktopStoreTest, LiveWindowsComeFirstInZOrderAndReplaceTheirKeptRecord) {
  // A window that reports a type-2 record with its own place and size.
  struct Journal : testing::Window {
    Journal(int x, int y) : Window(x, y, 40, 40) {}
    std::optional<DesktopRecord> DesktopRecordFor(uint32_t) const override {
      return DesktopRecord{2, {x, y, 0, width, height}};
    }
  };
  WriteFile("desktop.kv1", SerializeDesktop(Desktop{5, {{2, {1, 1, 0, 10, 10}}, {9, {3, 3}}}}));
  DesktopStore store(dir_.string());
  store.Load(0, 5, manager);
  manager.Add(std::make_unique<Journal>(100, 120));
  // The open window's record replaces the kept type-2 record and comes first; the type-9 record
  // stays after it.
  EXPECT_EQ(store.Current(manager).records,
            (std::vector<DesktopRecord>{{2, {100, 120, 0, 40, 40}}, {9, {3, 3}}}));
}

TEST_F(DesktopStoreTest, AnotherCharactersFileIsIgnored) {
  WriteFile("desktop.kv1", SerializeDesktop(EveryRecord()));
  DesktopStore store(dir_.string());
  // The file's serial is not 0x999, so none of its records are taken, though Current still reports
  // the serial asked for.
  store.Load(0, 0x999, manager);
  EXPECT_TRUE(store.Current(manager).records.empty());
  EXPECT_EQ(store.Current(manager).serial, 0x999u);
  // Slots beyond the fifth have no file.
  store.Load(7, 0x999, manager);
  // Slot 7 has no file name, so there is nothing to save to.
  EXPECT_FALSE(store.Save(manager));
}

// A pipe in the file's place would hold the client at the world's door; it is no layout.
TEST_F(DesktopStoreTest, APipeInPlaceOfTheFileIsNoLayout) {
  // mkfifo makes a named pipe at the file's path; Load must return on it with no records and still
  // count as loaded.
  ASSERT_EQ(::mkfifo((dir_ / "desktop.kv1").c_str(), 0600), 0);
  DesktopStore store(dir_.string());
  store.Load(0, 5, manager);
  EXPECT_TRUE(store.Current(manager).records.empty());
  EXPECT_TRUE(store.loaded());
}

}  // namespace
}  // namespace kv::gumps
