#include <gtest/gtest.h>

#include "data/pictures/picture_builders.h"
#include "data/pictures/recording_boxes.h"
#include "render/canvas.h"
#include "render/text_draw.h"

namespace kv::render {
namespace {

using test::GlyphSpec;

constexpr uint16_t kBackground = 0;
constexpr uint16_t kInk = 0x4210;

struct TextFixture {
  TextFixture() {
    // Font 1: 'a' 3 x 4, 'b' 2 x 5 with a descent of 1; every other code is empty.
    test::ByteVector file{0, 1};
    test::ByteVector glyphs =
        test::EncodeFontGlyphs({{'a', {3, 4, 0, kInk}}, {'b', {2, 5, 1, kInk}}});
    file.insert(file.end(), glyphs.begin(), glyphs.end());
    fonts.Load(file);
    std::vector<uint8_t> hueFile(4 + 88);
    for (int i = 0; i < 32; ++i) hueFile[size_t(4 + 2 * i)] = uint8_t(0x40 + i);
    hues.Load(hueFile);
  }
  int Inked(test::Canvas& canvas) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.At(x, y) != kBackground;
    return n;
  }
  data::AsciiFonts fonts;
  data::HueTable hues;
  test::RecordingBoxes boxes;
  TextPainter painter{fonts, hues, PixelFormat::RGB555, boxes};
};

TEST(TextDraw, GlyphsSitOnTheBaselineAndTakeTheHue) {
  TextFixture f;
  test::Canvas canvas(10, 10, kBackground);
  EXPECT_EQ(f.painter.DrawGlyph(1, 'b', 2, 6, 0, canvas.target(), canvas.target().bounds()), 2);
  EXPECT_EQ(canvas.At(2, 3), kInk);  // top row 6 - 5 + 1 + 1
  EXPECT_EQ(canvas.At(2, 2), kBackground);
  EXPECT_EQ(canvas.At(3, 7), kInk);  // the descent reaches below the baseline
  EXPECT_EQ(f.painter.DrawGlyph(1, 'a', 5, 6, 1, canvas.target(), canvas.target().bounds()), 3);
  EXPECT_EQ(canvas.At(5, 6), 0x40 + 16);
  EXPECT_EQ(f.painter.DrawGlyph(1, 'a', 8, 6, 0, canvas.target(), canvas.target().bounds()),
            0);  // 8..10 > 9
  EXPECT_EQ(f.painter.DrawGlyph(1, 'c', 0, 6, 0, canvas.target(), canvas.target().bounds()), 0);
  EXPECT_TRUE(canvas.MarginIntact());
}

TEST(TextDraw, AMissingGlyphEndsTheLine) {
  TextFixture f;
  test::Canvas canvas(20, 8, kBackground);
  EXPECT_TRUE(f.painter.DrawText(canvas.target(), canvas.target().bounds(), 1, 0, 5, 0, "abcab"));
  EXPECT_EQ(f.Inked(canvas), 3 * 4 + 2 * 5);
  EXPECT_TRUE(f.boxes.shown.empty());
}

TEST(TextDraw, MissingFontComplains) {
  TextFixture f;
  test::Canvas canvas(4, 4, kBackground);
  EXPECT_FALSE(f.painter.DrawText(canvas.target(), canvas.target().bounds(), 0, 0, 3, 0, "a"));
  EXPECT_EQ(
      f.painter.DrawWrapped(canvas.target(), canvas.target().bounds(), 7, 0, 3, 0, 10, 0, 0, "a"),
      0);
  ASSERT_EQ(f.boxes.shown.size(), 2u);
  EXPECT_EQ(f.boxes.shown[0], (std::pair<std::string, std::string>{"Missing Font!", "Error"}));
}

TEST(TextDraw, WrappedTextAdvancesByLine) {
  TextFixture f;
  test::Canvas canvas(20, 30, kBackground);
  const Rect all = canvas.target().bounds();
  // "ab" is 5 wide: a limit of 4 breaks it into two lines of heights 4 and 5.
  EXPECT_EQ(f.painter.DrawWrapped(canvas.target(), all, 1, 0, 5, 0, 4, 0, 0, "ab"), 4 + 5);
  EXPECT_EQ(f.painter.DrawWrapped(canvas.target(), all, 1, 0, 20, 0, 4, 0, 7, "ab"), 14);
  EXPECT_EQ(canvas.At(0, 5), kInk);          // 'a' of the first call, bottom row on the baseline
  EXPECT_EQ(canvas.At(0, 5 + 4 - 3), kInk);  // 'b' below it, top row at 9 - 5 + 1 + 1
}

TEST(TextDraw, UnicodeTextPlotsBitsAdvancesAndSmooths) {
  test::ByteVector file = test::EncodeUnicodeFont({{'A', 1, 2, {"##.", ".##"}}});
  data::UnicodeFonts fonts({Bytes(file), Bytes(), Bytes()});
  test::Canvas canvas(16, 8, kBackground);
  const uint16_t white = 0x7FFF;
  DrawUnicodeText(fonts, canvas.target(), 0, 0, white, u"A A", canvas.target().bounds(),
                  PixelFormat::RGB555);
  EXPECT_EQ(canvas.At(1, 2), white);
  EXPECT_EQ(canvas.At(3, 3), white);
  EXPECT_EQ(canvas.At(0, 2), kBackground);
  // Advance 1 + 3 + 1, then a space of 6: the second glyph's pen is 11, its bits from 12.
  EXPECT_EQ(canvas.At(11, 2), kBackground);
  EXPECT_EQ(canvas.At(12, 2), white);
  EXPECT_EQ(canvas.At(13, 2), white);

  test::Canvas smooth(16, 8, kBackground);
  fonts.smoothing = true;
  DrawUnicodeText(fonts, smooth.target(), 0, 0, white, std::u16string_view(u"AA\0A", 4),
                  smooth.target().bounds(), PixelFormat::RGB555);
  EXPECT_EQ(smooth.At(1, 2), 0x3DEF);  // first pixel of a row at half brightness
  EXPECT_EQ(smooth.At(2, 2), white);
  EXPECT_EQ(smooth.At(5, 2), 0x3DEF);       // advance without the extra pixel: 1 + 3
  EXPECT_EQ(smooth.At(9, 2), kBackground);  // stopped at the terminator
  EXPECT_TRUE(smooth.MarginIntact());
}

}  // namespace
}  // namespace kv::render
