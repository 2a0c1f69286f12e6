/*
 * Tests how LanguageSection parses a section file. An INFO chunk gives the character size, the
 * string count and a name. A TEXT chunk holds that many zero-terminated strings, in Latin-1 or
 * UTF-16. Optional COLR, FONT, POSN and TIME chunks give per-string attributes. The fixture loads
 * bytes from memory into one section and records the warnings and fatal errors it reports. A load
 * either keeps the whole file or refuses it, and lookups outside the strings warn.
 */
#include "text/language_section.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/iff_fixtures.h"
#include "text/utf16.h"

namespace kv::text {
namespace {

using namespace testing;
using ::testing::StartsWith;

class LanguageSectionTest : public ::testing::Test {
 protected:
  // The file name is used only in messages. The bytes come from memory.
  bool Load(const ByteVector& file) { return section.load(file, "section.iff"); }

  RecordingErrors errors;
  LanguageSection section{errors};
};

TEST_F(LanguageSectionTest, EightBitStringsReadAsLatin1) {
  ASSERT_TRUE(Load(SectionFile(Cat({Info(1, 3, "intro"), Text8({"Hello", "", "caf\xe9"})}))));
  EXPECT_EQ(section.charSize(), 1);
  EXPECT_EQ(section.stringCount(), 3);
  EXPECT_EQ(section.name(), "intro");
  EXPECT_EQ(section.getStr(0), u"Hello");
  EXPECT_EQ(section.getStr(1), u"");
  EXPECT_EQ(section.getStr(2), u"caf\u00e9");
  EXPECT_EQ(Utf8FromUtf16(*section.getStr(2)), "caf\xc3\xa9");
  EXPECT_TRUE(errors.warnings.empty());
}

TEST_F(LanguageSectionTest, SixteenBitStringsReadAsUtf16) {
  // U+1F600 lies outside the 16-bit range, so it is stored as a surrogate pair and converts back
  // to four bytes of UTF-8.
  const ByteVector text = Chunk("TEXT", Cat({Str16(u"\u65e5\u672c"), Str16(u"\U0001F600")}));
  ASSERT_TRUE(Load(SectionFile(Cat({Info(2, 2), text}))));
  EXPECT_EQ(section.getStr(0), u"\u65e5\u672c");
  EXPECT_EQ(section.getStr(1), u"\U0001F600");
  EXPECT_EQ(Utf8FromUtf16(*section.getStr(1)), "\xF0\x9F\x98\x80");
}

TEST_F(LanguageSectionTest, PerStringAttributesInAnyOrder) {
  // TIME and COLR come before TEXT, and POSN and FONT come after it, so attribute chunks are
  // accepted in any order.
  const ByteVector chunks = Cat({
      Info(1, 2),
      Chunk("TIME", Cat({Le32(0), Le32(9), Le32(10), Le32(20)})),
      Chunk("COLR", Cat({Le32(255), Le32(128), Le32(0), Le32(1), Le32(2), Le32(3)})),
      Text8({"first", "second"}),
      Chunk("POSN", Cat({Le32(10), Le32(-20), Le32(30), Le32(40)})),
      Chunk("FONT", Cat({Le32(3), Le32(1)})),
  });
  ASSERT_TRUE(Load(SectionFile(chunks)));
  // COLR holds three values per string, packed as r << 16 | g << 8 | b. So 255, 128, 0 gives
  // 0xFF8000 = 16744448, and 1, 2, 3 gives 0x010203.
  EXPECT_EQ(section.colour(0), 16744448u);
  EXPECT_EQ(section.colour(1), 0x010203u);
  EXPECT_EQ(section.font(0), 3);
  // POSN holds an x and y per string, and negative values are kept.
  EXPECT_EQ(section.position(0)->y, -20);
  EXPECT_EQ(section.position(1)->x, 30);
  // TIME holds a first and last frame per string: (0, 9) and (10, 20).
  EXPECT_EQ(section.time(1)->first, 10);
  // getStrForFrame returns the string whose range holds the frame, ends included: 0 is in (0, 9)
  // and 20 is in (10, 20). Frame 21 is in neither range.
  EXPECT_EQ(section.getStrForFrame(0), u"first");
  EXPECT_EQ(section.getStrForFrame(20), u"second");
  EXPECT_EQ(section.getStrForFrame(21), std::nullopt);
  // An attribute lookup past the count gives nullopt without a warning, as the empty warning list
  // shows, unlike getStr.
  EXPECT_EQ(section.font(2), std::nullopt);
  EXPECT_TRUE(errors.warnings.empty());
}

TEST_F(LanguageSectionTest, UnexpectedElementsAreSkippedWithAWarning) {
  // An unknown chunk and a nested form are each skipped with a warning, and the TEXT chunk after
  // them is still read.
  ASSERT_TRUE(Load(SectionFile(
      Cat({Info(1, 1), Chunk("ZZZZ", Le32(1)), Form("MORE", Chunk("X", {})), Text8({"a"})}))));
  EXPECT_EQ(section.getStr(0), u"a");
  ASSERT_EQ(errors.warnings.size(), 2u);
  EXPECT_EQ(errors.warnings[0].text, "Ignoring Unexpected FORM or CHUNK.");
  EXPECT_TRUE(errors.fatals.empty());
}

struct BadSection {
  const char* name;
  ByteVector chunks;  // inside DATA > LANG
  const char* expected;
};

TEST_F(LanguageSectionTest, RefusesMalformedSections) {
  // The cases show that the TEXT strings must match the count exactly, in both directions. A
  // 16-bit TEXT must have an even number of bytes, and the character size must be 1 or 2. The
  // count must be positive, and attribute chunks must match the count exactly. Bytes after the
  // last chunk are refused.
  const BadSection cases[] = {
      {"one string fewer than the count", Cat({Info(1, 3), Text8({"a", "b"})}),
       "NOT ENOUGH DATA! Check string count."},
      {"last string unterminated", Cat({Info(1, 2), Chunk("TEXT", {'a', 0, 'b'})}),
       "NOT ENOUGH DATA! Check string count."},
      {"odd bytes in a 16-bit text", Cat({Info(2, 1), Chunk("TEXT", {'a', 0, 'b'})}),
       "NOT ENOUGH DATA! Check string count."},
      {"one string more than the count", Cat({Info(1, 1), Text8({"a", "b"})}),
       "TOO MUCH DATA! Check string count."},
      {"extra data in INFO",
       Cat({Chunk("INFO", Cat({Le32(1), Le32(0), Str8("n"), Le32(0), Le32(1), Le32(9)})),
            Text8({"a"})}),
       "Extra data in CHUNK INFO."},
      {"character size 3", Cat({Info(3, 1), Text8({"a"})}), "Illegal character size."},
      {"no strings", Cat({Info(1, 0), Text8({})}), "stringCount <= 0."},
      {"negative count", Cat({Info(1, -5), Text8({})}), "stringCount <= 0."},
      {"a count the file cannot hold", Cat({Info(1, 0x7FFFFFFF), Text8({"a"})}),
       "NOT ENOUGH DATA! Check string count."},
      {"INFO name unterminated", Chunk("INFO", Cat({Le32(1), Le32(0), {'n', 'a'}})),
       "At end of CHUNK. Not enough data ?"},
      {"INFO missing", Text8({"a"}), "Cannot enter CHUNK 'INFO'"},
      {"FONT short of the count", Cat({Info(1, 2), Text8({"a", "b"}), Chunk("FONT", Le32(1))}),
       "At end of CHUNK. Not enough data ?"},
      {"COLR beyond the count",
       Cat({Info(1, 1), Chunk("COLR", Cat({Le32(1), Le32(2), Le32(3), Le32(4)}))}),
       "extra data in CHUNK"},
      {"trailing bytes after the last chunk", Cat({Info(1, 1), Text8({"a"}), {1, 2, 3}}),
       "Cannot enter CHUNK"},
  };
  for (const BadSection& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case clears earlier fatals, so each must report exactly one error, whose text starts
    // with the expected message.
    errors.fatals.clear();
    EXPECT_FALSE(Load(SectionFile(c.chunks)));
    ASSERT_EQ(errors.fatals.size(), 1u);
    EXPECT_THAT(errors.fatals[0].text, StartsWith(c.expected));
    // Even after earlier successful loads by the fixture, a refused load leaves a count of zero,
    // so nothing from a previous file survives.
    EXPECT_EQ(section.stringCount(), 0) << "a refused file leaves nothing behind";
  }
}

TEST_F(LanguageSectionTest, LookupsOutsideTheStringsWarn) {
  ASSERT_TRUE(Load(SectionFile(Cat({Info(1, 3), Text8({"a", "b", "c"})}))));
  // Both sides of the valid range warn. The message gives the index and the range 0 to count-1,
  // with a trailing newline.
  EXPECT_EQ(section.getStr(3), std::nullopt);
  EXPECT_EQ(section.getStr(-1), std::nullopt);
  // A section without a TIME chunk cannot serve frame lookups and warns instead.
  EXPECT_EQ(section.getStrForFrame(0), std::nullopt);
  ASSERT_EQ(errors.warnings.size(), 3u);
  EXPECT_EQ(errors.warnings[0].text, "given string number (3) out of range (0-2)\n");
  EXPECT_EQ(errors.warnings[1].text, "given string number (-1) out of range (0-2)\n");
  EXPECT_EQ(errors.warnings[2].text, "no frame timing information");
}

TEST_F(LanguageSectionTest, ASectionWithoutTextHasNullStrings) {
  // A section with no TEXT chunk still loads, but every string is null and reading one warns.
  ASSERT_TRUE(Load(SectionFile(Cat({Info(1, 2), Chunk("FONT", Cat({Le32(1), Le32(2)}))}))));
  EXPECT_EQ(section.getStr(1), std::nullopt);
  ASSERT_EQ(errors.warnings.size(), 1u);
  EXPECT_EQ(errors.warnings[0].text, "string number (1) is NULL !\n");
}

TEST_F(LanguageSectionTest, AMissingFileIsFatalWhenLoadedDirectly) {
  // This overload reads from disk. A missing file is fatal here, unlike LanguageManager, which
  // treats a missing section as absent.
  EXPECT_FALSE(section.load("/nonexistent-kv-dir/intro.iff"));
  ASSERT_EQ(errors.fatals.size(), 1u);
  EXPECT_EQ(errors.fatals[0].text, "cannot open file </nonexistent-kv-dir/intro.iff>\n");
}

}  // namespace
}  // namespace kv::text
