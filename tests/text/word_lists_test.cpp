/*
 * Tests the word-list file formats, the journal line encoding and the journal file. The ignore
 * list is stored as fixed 34-byte records: up to 30 name bytes, then a 32-bit little-endian number
 * at offset 30. The obscenity list is stored as little-endian UTF-16 units, each with 13 added.
 * WordLists reads and writes both lists in a directory, and JournalFile appends encoded lines to a
 * file it opens on demand.
 */
#include "text/word_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "text/journal_file.h"

namespace kv::text {
namespace {

TEST(IgnoreList, RoundTripAndPartialRecordIgnored) {
  const std::vector<IgnoredName> names = {{"Rowan", 7}, {"Ash", 0xA1B2C3D4}};
  std::vector<uint8_t> file = WriteIgnoreList(names);
  // Two names give 2 × 34 = 68 bytes, and the first record's number 7 sits in its byte 30.
  ASSERT_EQ(file.size(), 2u * 34u);
  EXPECT_EQ(file[30], 7);
  // 0xA1B2C3D4 puts its lowest byte first, at byte 64, which is offset 30 of the second record.
  EXPECT_EQ(file[34 + 30], 0xD4);  // little-endian
  EXPECT_EQ(ParseIgnoreList(file), names);
  // 20 extra bytes are less than one 34-byte record, so the parser drops the partial tail and
  // returns the same two names.
  file.resize(file.size() + 20, 'x');
  EXPECT_EQ(ParseIgnoreList(file), names);
}

TEST(IgnoreList, NamesFillAtMostThirtyBytes) {
  const std::vector<IgnoredName> names = {{std::string(40, 'n'), 1}, {"Ash", 2}};
  const auto read = ParseIgnoreList(WriteIgnoreList(names));
  ASSERT_EQ(read.size(), 2u);
  // The 40-byte name is cut to 30 bytes, and the next record still starts at byte 34, so "Ash"
  // reads back whole.
  EXPECT_EQ(read[0].name, std::string(30, 'n'));
  EXPECT_EQ(read[1].name, "Ash");
}

// Builds bytes the way the obscenity file stores them: each unit plus 13, modulo 65536, low byte
// first. For example, 'd' (0x64) becomes 0x71 0x00.
std::vector<uint8_t> Stored(std::u16string_view units) {
  std::vector<uint8_t> bytes;
  for (char16_t u : units) {
    // The uint16_t cast wraps: 0xFFFA + 13 = 0x10007 becomes 0x0007, so the parser must subtract
    // 13 with the same wraparound to get 0xFFFA back.
    const auto v = uint16_t(u + 13);
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  return bytes;
}

TEST(ObscenityList, UnitsAreStoredPlusThirteen) {
  // CR LF and lone LF end lines; empty lines are skipped; a trailing odd byte is ignored.
  std::vector<uint8_t> file = Stored(u"darn\r\n\r\nheck\nblast");
  // A single trailing byte is half a unit, so the parser ignores it.
  file.push_back(0x41);
  EXPECT_EQ(ParseObscenityList(file), (std::vector<std::u16string>{u"darn", u"heck", u"blast"}));
  // Units below 13 wrap around.
  EXPECT_EQ(ParseObscenityList(Stored(std::u16string(1, char16_t(0xFFFA)))),
            (std::vector<std::u16string>{std::u16string(1, char16_t(0xFFFA))}));
}

TEST(ObscenityList, WriterEndsEachWordWithUnit23AndCutsLongWords) {
  const std::vector<std::u16string> words = {u"darn", std::u16string(40, u'z')};
  const std::vector<uint8_t> file = WriteObscenityList(words);
  // "darn" is 4 units plus a terminator, and the 40-unit word is cut to 29 units plus a
  // terminator: 35 units, or 70 bytes.
  EXPECT_EQ(file.size(), (4u + 1u + 29u + 1u) * 2u);
  // Bytes 8 and 9 are the fifth unit, the terminator after "darn", stored as 23. Under the
  // minus-13 rule that decodes to 10, a line feed.
  EXPECT_EQ(file[8], 23);
  EXPECT_EQ(file[9], 0);
  const auto read = ParseObscenityList(file);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], u"darn");
  EXPECT_EQ(read[1], std::u16string(29, u'z'));
}

TEST(ObscenityList, ManyWordsGrowTheList) {
  std::vector<std::u16string> words;
  // The words have lengths 2 to 21 units, all within the 29-unit cut, so the round trip must be
  // exact. Per 20 words that is 230 units; over 25 cycles it is 5750 units plus 500 terminators,
  // which is 12500 bytes.
  for (int i = 0; i < 500; ++i) words.push_back(u"w" + std::u16string(size_t(i % 20 + 1), u'x'));
  EXPECT_EQ(ParseObscenityList(WriteObscenityList(words)), words);
}

TEST(JournalLine, AsciiEndsInLineFeedUnicodeInCarriageReturnLineFeed) {
  EXPECT_EQ(JournalLineBytes("hi", false), "hi\n");
  // The Unicode form is UTF-16 little-endian, so every character, including CR and LF, takes two
  // bytes.
  EXPECT_EQ(JournalLineBytes("hi", true), std::string("h\0i\0\r\0\n\0", 8));
  // UTF-8 text: the ASCII file gets the 8-bit code page, the Unicode one UTF-16.
  EXPECT_EQ(JournalLineBytes("\xC3\xA9", false), "\xE9\n");
  // U+20AC arrives as three UTF-8 bytes and is written as the unit AC 20, then CR LF as UTF-16.
  EXPECT_EQ(JournalLineBytes("\xE2\x82\xAC", true), std::string("\xAC\x20\r\0\n\0", 6));
}

// A scratch directory whose name comes from two random_device draws. It is removed recursively on
// destruction, and any error is swallowed through the error_code.
struct TempDir {
  TempDir() {
    std::random_device random;
    path = std::filesystem::temp_directory_path() /
           ("kv-text-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    // Reads the whole file in binary mode. For a missing file the stream fails and the result is
    // an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path path;
};

TEST(WordLists, SavedListsLoadBackAndMissingFilesLeaveThemEmpty) {
  TempDir dir;
  WordLists lists;
  // Loading from an empty directory must leave both lists empty rather than fail.
  lists.LoadWordLists(dir.path.string());
  EXPECT_TRUE(lists.ignored.empty());
  EXPECT_TRUE(lists.obscene.empty());
  lists.ignored = {{"Rowan", 1}};
  lists.obscene = {u"darn"};
  ASSERT_TRUE(lists.SaveWordLists(dir.path.string()));
  WordLists read;
  read.LoadWordLists(dir.path.string());
  EXPECT_EQ(read.ignored, lists.ignored);
  EXPECT_EQ(read.obscene, lists.obscene);
  // IsIgnored compares the whole name without regard to case: "rOWAN" matches, while the prefix
  // "Rowa" does not.
  EXPECT_TRUE(read.IsIgnored("rOWAN"));
  EXPECT_FALSE(read.IsIgnored("Rowa"));
}

TEST(JournalFile, AppendsEachLineAndRetriesAFileThatCouldNotBeOpened) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "old");
  { std::ofstream(dir.path / "old" / "journal.txt") << "earlier\n"; }
  JournalFile journal(dir.path.string());
  JournalSaving saving{true, "logs/journal.txt", false};
  // Opening fails because logs/ does not exist yet. The line is dropped, not kept, since the file
  // later holds only "first" and "second". The next call tries to open the file again.
  journal.SaveJournalLine("lost", saving);  // no such directory yet
  std::filesystem::create_directories(dir.path / "logs");
  journal.SaveJournalLine("first", saving);
  journal.SaveJournalLine("second", saving);
  EXPECT_EQ(dir.Read("logs/journal.txt"), "first\nsecond\n");

  JournalFile existing(dir.path.string());
  // Lines are appended to the existing file, not written over it, so "earlier" stays.
  existing.SaveJournalLine("later", {true, "old/journal.txt", false});
  // With the first JournalSaving field false, nothing is written.
  existing.SaveJournalLine("off", {false, "old/journal.txt", false});
  EXPECT_EQ(dir.Read("old/journal.txt"), "earlier\nlater\n");
}

}  // namespace
}  // namespace kv::text
