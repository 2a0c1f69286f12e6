/*
 * Tests the `Iff` reader, which walks nested FORM and CHUNK elements by tag and reads integers and
 * texts only inside the innermost element it has entered. Each enter and exit names the expected
 * tag, and a mismatch, an overrun or leftover data produces exactly one fatal report. That report
 * gives the file, the path of entered tags and the tag at the current position. After a fatal
 * report the reader stays failed, and later calls return false or empty values without reporting
 * again.
 */
#include "text/iff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/iff_fixtures.h"

namespace kv::text {
namespace {

using namespace testing;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr IffTag kData = IffTagOf("DATA");
constexpr IffTag kLang = IffTagOf("LANG");
constexpr IffTag kInfo = IffTagOf("INFO");

TEST(Iff, WalksNestedElementsAndReadsTheirValues) {
  const ByteVector file =
      Form("DATA",
           Cat({Form("LANG",
                     Chunk("INFO",
                           Cat({Le32(-2), {0x01, 0x02, 0x03, 0x04}, Str8("name"), Str8("skip")}))),
                Chunk("TAIL", {})}));
  RecordingErrors errors;
  Iff iff(file, "a.iff", errors);
  ASSERT_TRUE(iff.enterForm(kData));
  EXPECT_EQ(iff.peek().kind, IffKind::Form);
  EXPECT_EQ(iff.peek().tag, kLang);
  ASSERT_TRUE(iff.enterForm(0));  // any type
  ASSERT_TRUE(iff.enterChunk(kInfo));
  // Two integers of 4 bytes, then `name` and `skip`, each 4 letters plus a terminator: 4 + 4 + 5 +
  // 5 = 18.
  EXPECT_EQ(iff.charsLeft(), 4u + 4u + 5u + 5u);
  EXPECT_EQ(iff.readInt32(), -2);
  // Passing `true` reads big-endian, so the bytes 01 02 03 04 become 0x01020304, while the plain
  // call above reads -2 little-endian.
  EXPECT_EQ(iff.readInt32(true), 0x01020304);
  EXPECT_EQ(iff.readString(), "name");
  EXPECT_TRUE(iff.skipString());
  EXPECT_EQ(iff.charsLeft(), 0u);
  EXPECT_TRUE(iff.exitChunk(kInfo));
  EXPECT_TRUE(iff.exitForm(kLang));
  // After leaving LANG, the position is at its sibling TAIL chunk inside DATA.
  EXPECT_EQ(iff.peek().kind, IffKind::Chunk);
  EXPECT_EQ(iff.peek().tag, IffTagOf("TAIL"));
  EXPECT_TRUE(iff.skipElement());
  EXPECT_TRUE(iff.exitForm(kData));
  EXPECT_EQ(iff.charsLeft(), 0u);
  EXPECT_TRUE(errors.fatals.empty());
}

TEST(Iff, ReadsUtf16TextsAndLeavesAFormWithUnreadContents) {
  // The text has one unit above ASCII, and four unread bytes follow the chunk inside DATA.
  const ByteVector file = Form("DATA", Cat({Chunk("TEXT", Str16(u"h\u00e9")), Le32(7)}));
  RecordingErrors errors;
  Iff iff(file, "a.iff", errors);
  ASSERT_TRUE(iff.enterForm(kData));
  ASSERT_TRUE(iff.enterChunk(IffTagOf("TEXT")));
  EXPECT_EQ(iff.readString16(), u"h\u00e9");
  ASSERT_TRUE(iff.exitChunk(IffTagOf("TEXT")));
  // The form can be left even though its last four bytes were never read.
  EXPECT_TRUE(iff.exitForm(kData));
  EXPECT_EQ(iff.charsLeft(), 0u);
  EXPECT_TRUE(errors.fatals.empty());
}

TEST(Iff, NestsFarDeeperThanItsFirstStack) {
  ByteVector file = Chunk("LEAF", Le32(42));
  // Each pass wraps the file in another form, giving 200 forms around one chunk.
  for (int i = 0; i < 200; ++i) file = Form("NEST", file);
  RecordingErrors errors;
  Iff iff(file, "deep.iff", errors);
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(iff.enterForm(IffTagOf("NEST")));
  ASSERT_TRUE(iff.enterChunk(IffTagOf("LEAF")));
  // 200 forms plus the entered chunk give a depth of 201.
  EXPECT_EQ(iff.depth(), 201u);
  EXPECT_EQ(iff.readInt32(), 42);
}

// Reads stay inside the innermost element even where the bytes after it would
// satisfy the read.
TEST(Iff, NeverReadsPastTheInnermostElement) {
  const ByteVector file =
      Form("DATA", Cat({Chunk("TINY", {'a', 'b'}), {'c', 0, 0, 0, 0, 0, 0, 0}}));
  RecordingErrors errors;
  Iff iff(file, "a.iff", errors);
  ASSERT_TRUE(iff.enterForm(kData));
  ASSERT_TRUE(iff.enterChunk(IffTagOf("TINY")));
  EXPECT_EQ(iff.readString(), std::nullopt);
  EXPECT_EQ(iff.readString16(), std::nullopt);
  EXPECT_TRUE(errors.fatals.empty()) << "an unterminated text is the caller's to report";
  // Two bytes cannot supply four, so this read fails and produces the only fatal report.
  EXPECT_EQ(iff.readInt32(), std::nullopt);
  ASSERT_EQ(errors.fatals.size(), 1u);
  EXPECT_THAT(errors.fatals[0].text, StartsWith("At end of CHUNK. Not enough data ?"));
}

struct HostileCase {
  const char* name;
  ByteVector file;
  const char* expected;  // the start of the one fatal report
};

// The walk every hostile file gets: DATA > INFO with two integers.
bool Walk(Iff& iff) {
  // `&&` stops at the first failing step, and a present `readInt32` result counts as true even
  // when the value is zero.
  return iff.enterForm(kData) && iff.enterChunk(kInfo) && iff.readInt32() && iff.readInt32() &&
         iff.exitChunk(kInfo) && iff.exitForm(kData);
}

TEST(Iff, RefusesHostileFilesWithOneFatalReport) {
  const ByteVector info = Chunk("INFO", Cat({Le32(1), Le32(2)}));
  const HostileCase cases[] = {
      {"empty", {}, "Cannot enter FORM 'DATA'"},
      {"truncated header", ByteVector{'F', 'O', 'R', 'M', 0, 0}, "Cannot enter FORM 'DATA'"},
      {"wrong form type", Form("DATX", info), "Cannot enter FORM 'DATA'"},
      {"not a form", info, "Cannot enter FORM 'DATA'"},
      {"form larger than the file", Form("DATA", info, 100),
       "Cannot enter FORM 'DATA': its size passes the end"},
      {"form too small for its type", Form("DATA", {}, 2), "Cannot enter FORM 'DATA'"},
      {"chunk larger than its form", Cat({Form("DATA", Chunk("INFO", Le32(1), 8)), Le32(2)}),
       "Cannot enter CHUNK 'INFO': its size passes the end"},
      {"truncated chunk", Form("DATA", ByteVector{'I', 'N', 'F', 'O', 0, 0, 0}),
       "Cannot enter CHUNK 'INFO'"},
      {"wrong chunk tag", Form("DATA", Chunk("INFX", Cat({Le32(1), Le32(2)}))),
       "Cannot enter CHUNK 'INFO'"},
      {"chunk too short", Form("DATA", Chunk("INFO", Le32(1))),
       "At end of CHUNK. Not enough data ?"},
      {"chunk too long", Form("DATA", Chunk("INFO", Cat({Le32(1), Le32(2), Le32(3)}))),
       "extra data in CHUNK"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingErrors errors;
    Iff iff(c.file, "bad.iff", errors);
    EXPECT_FALSE(Walk(iff));
    EXPECT_TRUE(iff.failed());
    ASSERT_EQ(errors.fatals.size(), 1u);
    EXPECT_THAT(errors.fatals[0].text, StartsWith(c.expected));
    // Every report carries the file name and the path of entered tags.
    EXPECT_THAT(errors.fatals[0].text, HasSubstr("File:bad.iff, Path:"));
  }
}

TEST(Iff, ExitingBelowTheTopIsADepthError) {
  const ByteVector file = Chunk("INFO", {});
  RecordingErrors errors;
  // Both readers share `errors`, so their two reports appear in order.
  Iff chunkReader(file, "a.iff", errors);
  EXPECT_FALSE(chunkReader.exitChunk(kInfo));
  Iff formReader(file, "a.iff", errors);
  EXPECT_FALSE(formReader.exitForm(kData));
  ASSERT_EQ(errors.fatals.size(), 2u);
  // At depth 0, the path is just `/` and the tag at the position is still reported.
  EXPECT_EQ(errors.fatals[0].text,
            "depth <= 0. Cannot exit CHUNK 'INFO'\nFile:a.iff, Path:/ Tag at current position = "
            "'INFO'.");
  // The title is the signature of the method that failed.
  EXPECT_EQ(errors.fatals[0].title, "bool Iff::exitChunk (IffTag tag)");
  EXPECT_THAT(errors.fatals[1].text, StartsWith("depth <= 0. Cannot exit FORM 'DATA'"));
}

TEST(Iff, ExitingTheWrongElementIsRefused) {
  const ByteVector file = Form("DATA", Chunk("INFO", {}));
  RecordingErrors errors;
  Iff iff(file, "a.iff", errors);
  ASSERT_TRUE(iff.enterForm(kData));
  ASSERT_TRUE(iff.enterChunk(kInfo));
  // The innermost element is INFO, so exiting DATA is refused and the path shows both levels.
  EXPECT_FALSE(iff.exitForm(kData));
  ASSERT_EQ(errors.fatals.size(), 1u);
  EXPECT_THAT(errors.fatals[0].text, StartsWith("Cannot exit FORM 'DATA'"));
  EXPECT_THAT(errors.fatals[0].text, HasSubstr("Path:/DATA/INFO"));
}

TEST(Iff, ReportsTheTagAtThePositionWithUnprintableBytesEscaped) {
  // Unprintable bytes and the quote character appear as `\x` with two uppercase hex digits, while
  // `Q` is kept as it is.
  const ByteVector file = Form("DATA", Chunk(std::string_view("\x01Q'\xff", 4), {}));
  RecordingErrors errors;
  Iff iff(file, "odd.iff", errors);
  ASSERT_TRUE(iff.enterForm(kData));
  EXPECT_FALSE(iff.enterChunk(kInfo));
  ASSERT_EQ(errors.fatals.size(), 1u);
  EXPECT_EQ(errors.fatals[0].text,
            "Cannot enter CHUNK 'INFO'\nFile:odd.iff, Path:/DATA Tag at current position = "
            "'\\x01Q\\x27\\xFF'.");
  EXPECT_EQ(errors.fatals[0].title, "bool Iff::enterChunk (IffTag tag)");
}

TEST(Iff, StaysFailedAfterAFatalReport) {
  const ByteVector file = Form("DATA", Chunk("INFO", Le32(5)));
  RecordingErrors errors;
  Iff iff(file, "a.iff", errors);
  // The file starts with DATA, so this is the first and only failure.
  EXPECT_FALSE(iff.enterForm(kLang));
  // Even the correct tag is refused once the reader has failed, and no second report is made.
  EXPECT_FALSE(iff.enterForm(kData));
  EXPECT_EQ(iff.readInt32(), std::nullopt);
  EXPECT_EQ(iff.readString(), std::nullopt);
  // A failed reader shows no element at the position.
  EXPECT_EQ(iff.peek().kind, IffKind::None);
  EXPECT_EQ(errors.fatals.size(), 1u);
}

}  // namespace
}  // namespace kv::text
