/*
 * Checks ASCII and Unicode font parsing and text layout on byte images built by the test picture
 * builders. It covers glyph metrics and word wrapping on AsciiFont, loading and patching
 * multi-font files in AsciiFonts, bit access in UnicodeFont glyphs, and the space-width check and
 * missing-file behaviour of UnicodeFonts. Message boxes go to RecordingBoxes so their shown
 * strings can be compared.
 */
#include <gtest/gtest.h>

#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/pictures/picture_builders.h"
#include "data/pictures/recording_boxes.h"

namespace kv::data {
namespace {

using test::ByteVector;
using test::GlyphSpec;

AsciiFont FontOf(const std::vector<std::pair<uint8_t, GlyphSpec>>& glyphs) {
  auto font = AsciiFont::Parse(test::EncodeFontGlyphs(glyphs));
  EXPECT_TRUE(font);
  return *font;
}

// Every letter 5 wide and the space 1 wide, all 10 high.
AsciiFont WrapFont() {
  std::vector<std::pair<uint8_t, GlyphSpec>> glyphs = {{' ', {1, 10, 0}}};
  for (char c = 'a'; c <= 'z'; ++c) glyphs.push_back({uint8_t(c), {5, 10, 0}});
  return FontOf(glyphs);
}

TEST(AsciiFont, MeasuresWidthHeightAndBaseline) {
  AsciiFont font = FontOf({{'A', {8, 10, 0}}, {'b', {7, 12, 2}}});
  // Width sums the glyphs (8 + 7 = 15) and height is the tallest (12). The newline and tab add
  // nothing, so the second string measures the same.
  EXPECT_EQ(MeasureText(font, "Ab"), (TextMetrics{15, 12, 9}));
  EXPECT_EQ(MeasureText(font, "A\nb\t"), (TextMetrics{15, 12, 9}));
}

TEST(AsciiFont, WrapsAtSpacesCutsLongWordsAndIndents) {
  AsciiFont font = WrapFont();
  // "aaa b" is 21 wide: it overflows 18 at its fifth character.
  EXPECT_EQ(WrapText(font, "aaa bbb", 18, 0), (std::vector<std::string>{"aaa", "bbb"}));
  // The indent prefixes continuation lines with spaces, each 1 wide.
  EXPECT_EQ(WrapText(font, "aaa bbb", 18, 2), (std::vector<std::string>{"aaa", "  bbb"}));
  // "aaaaaaa" is 35 wide, and at most two 5-wide letters fit in 12, so the word is cut into lines
  // of 2, 2, 2 and 1.
  EXPECT_EQ(WrapText(font, "aaaaaaa", 12, 0), (std::vector<std::string>{"aa", "aa", "aa", "a"}));
  EXPECT_EQ(WrapText(font, "aaa bbb", 100, 0), (std::vector<std::string>{"aaa bbb"}));
  EXPECT_EQ(WrapText(font, "", 100, 0), (std::vector<std::string>{}));
}

TEST(AsciiFont, WrapAlwaysMakesProgress) {
  AsciiFont font = WrapFont();
  // Width 3 holds no 5-wide letter, yet each line still takes one, so wrapping cannot loop
  // forever.
  EXPECT_EQ(WrapText(font, "ab", 3, 0), (std::vector<std::string>{"a", "b"}));
  // An indent of 6 is wider than the limit of 4, and the line count must still stay bounded.
  std::vector<std::string> lines = WrapText(font, "aa bb cc", 4, 6);
  EXPECT_LE(lines.size(), 8u);
  EXPECT_EQ(lines.front(), "a");
}

TEST(AsciiFonts, FileSkipsAbsentFontsAndStopsAtACutFont) {
  ByteVector glyphs = test::EncodeFontGlyphs({{'A', {2, 2, 0, 0x1234}}});
  // Each font is preceded by a flag byte: 0 means absent, 1 means glyph data follows.
  ByteVector file{0};  // font 0 absent
  file.push_back(1);
  file.insert(file.end(), glyphs.begin(), glyphs.end());
  file.push_back(1);
  // Font 2 is cut after 50 bytes. Load still returns true, but font 2 is not kept.
  file.insert(file.end(), glyphs.begin(), glyphs.begin() + 50);  // font 2 cut short
  AsciiFonts fonts;
  EXPECT_TRUE(fonts.Load(file));
  EXPECT_FALSE(fonts.HasFont(0));
  EXPECT_TRUE(fonts.HasFont(1));
  EXPECT_FALSE(fonts.HasFont(2));
  EXPECT_FALSE(fonts.HasFont(25));
  EXPECT_TRUE(fonts.HasGlyph(1, 'A'));
  EXPECT_FALSE(fonts.HasGlyph(1, 'B'));
  EXPECT_EQ(fonts.Font(1)->GlyphFor('A')->pixels[3], 0x1234);

  // The patch installs font 0, while index 25 is rejected and HasFont(25) stays false.
  fonts.ApplyPatch(0, glyphs);
  EXPECT_TRUE(fonts.HasFont(0));
  fonts.ApplyPatch(25, glyphs);
  EXPECT_FALSE(fonts.HasFont(25));

  test::RecordingBoxes boxes;
  // A missing file shows one box, whose first string is "Missing Font!".
  EXPECT_FALSE(AsciiFonts().LoadFonts("/nonexistent/fonts.mul", boxes));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].first, "Missing Font!");
}

TEST(UnicodeFont, GlyphsAndTheirBounds) {
  // Two rows of 9 characters: 9 pixels need 2 bytes per row, and '#' at column 8 sets Bit(8, 0)
  // and Bit(8, 1).
  ByteVector file = test::EncodeUnicodeFont({{'A', 1, 2, {"#.#.#.#.#", "........#"}}});
  UnicodeFont font(file);
  auto g = font.Glyph('A');
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 9);
  EXPECT_EQ(g->rowBytes(), 2);
  EXPECT_TRUE(g->Bit(8, 0));
  EXPECT_FALSE(g->Bit(1, 0));
  EXPECT_TRUE(g->Bit(8, 1));
  EXPECT_FALSE(font.Glyph('B'));
  // Dropping the last byte makes glyph 'A' unreadable, and 100 zero bytes hold no 'A' at all.
  file.pop_back();
  EXPECT_FALSE(UnicodeFont(file).Glyph('A'));
  EXPECT_FALSE(UnicodeFont(ByteVector(100)).Glyph('A'));
}

TEST(UnicodeFonts, SpaceWidthComplainsOutsideOneToTwenty) {
  UnicodeFonts fonts("/nonexistent");
  test::RecordingBoxes boxes;
  // 20 is accepted silently. 0 shows one box, yet spaceWidth then reads 0, so the value is stored
  // anyway.
  fonts.UnicodeSetSpaceWidth(20, boxes);
  EXPECT_TRUE(boxes.shown.empty());
  fonts.UnicodeSetSpaceWidth(0, boxes);
  EXPECT_EQ(fonts.spaceWidth(), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0],
            (std::pair<std::string, std::string>{"Unreasonable width of space character.",
                                                 "UnicodeSetSpaceWidth()"}));
  EXPECT_FALSE(fonts.Glyph('A'));  // missing files: no glyphs
  EXPECT_EQ(UnicodeFonts::FileName(2), "unifont2.mul");
}

}  // namespace
}  // namespace kv::data
