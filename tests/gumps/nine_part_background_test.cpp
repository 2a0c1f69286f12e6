#include <gtest/gtest.h>

#include "gump_fixture.h"
#include "gumps/nine_part_background.h"

namespace kv::gumps::test {
namespace {

constexpr int kBase = 100;

// Each piece's pixel names the piece (high byte) and its own column and row, so the
// expected picture shows where every tile starts.
Bitmap Piece(int part, int width, int height) {
  Bitmap b(width, height);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) b.Set(c, r, uint16_t(((part + 1) << 8) | (r << 4) | c));
  return b;
}

uint16_t Expected(int part, int column, int row) {
  return uint16_t(((part + 1) << 8) | (row << 4) | column);
}

TEST(NinePartBackground, CornersStayWholeWhileEdgesAndCentreRepeat) {
  GumpFixture f;
  // Corners 3 x 2, top and bottom 2 x 2, left and right 3 x 2, centre 2 x 3.
  const int sizes[9][2] = {{3, 2}, {2, 2}, {3, 2}, {3, 2}, {2, 3}, {3, 2}, {3, 2}, {2, 2}, {3, 2}};
  for (int part = 0; part < 9; ++part)
    f.art.Put(kBase + part, Piece(part, sizes[part][0], sizes[part][1]));
  const Bitmap b = BuildNinePartBackground(f.context, kBase, 11, 8);
  ASSERT_EQ(b.width, 11);
  ASSERT_EQ(b.height, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 11; ++x) {
      const int column = x < 3 ? 0 : x < 8 ? 1 : 2;  // left 3, right from 11 - 3
      const int row = y < 2 ? 0 : y < 6 ? 1 : 2;     // top 2, bottom from 8 - 2
      const int part = row * 3 + column;
      int px = x, py = y;
      if (column == 1) px = (x - 3) % 2;
      if (column == 2) px = x - 8;
      if (row == 1) py = (y - 2) % (part == 4 ? 3 : 2);
      if (row == 2) py = y - 6;
      ASSERT_EQ(b.At(x, y), Expected(part, px, py)) << x << "," << y;
    }
  }
}

TEST(NinePartBackground, MissingPiecesLeaveTheirPartClear) {
  GumpFixture f;
  f.art.Put(kBase + 4, Piece(4, 2, 2));  // only the centre
  const Bitmap b = BuildNinePartBackground(f.context, kBase, 5, 3);
  EXPECT_EQ(b.width, 5);
  EXPECT_EQ(b.At(0, 0), Expected(4, 0, 0));
  EXPECT_EQ(b.At(4, 2), Expected(4, 0, 0));
  EXPECT_EQ(BuildNinePartBackground(f.context, 500, 6, 4).At(2, 2), 0);
}

// Laid over a window's picture, the background is the built one copied in at the area's
// corner, whatever part of the area lies off the picture; clear pixels of a piece (every
// third here, when `holes`) show the picture under it.
TEST(NinePartBackground, DrawnInPlaceIsTheBuiltOneLaidOver) {
  struct Case {
    Rect area;
    bool holes;
  };
  const Case cases[] = {
      {{0, 0, 23, 17}, false}, {{-5, -4, 12, 9}, false}, {{8, 6, 40, 33}, false},
      {{2, 3, 6, 5}, false},   {{-30, 4, 60, 9}, false}, {{0, 2, 23, 40}, false},
      {{-5, -4, 12, 9}, true}, {{8, 6, 40, 33}, true},   {{0, 0, 23, 17}, true},
  };
  for (const Case& c : cases) {
    GumpFixture f;
    const int sizes[9][2] = {{3, 2}, {2, 2}, {4, 3}, {3, 2}, {2, 3},
                             {3, 2}, {3, 2}, {2, 2}, {3, 2}};
    for (int part = 0; part < 9; ++part) {
      Bitmap piece = Piece(part, sizes[part][0], sizes[part][1]);
      if (c.holes) {
        for (size_t i = 0; i < piece.pixels.size(); i += 3) piece.pixels[i] = 0;
      }
      f.art.Put(kBase + part, piece);
    }
    Bitmap expected(23, 17);
    for (size_t i = 0; i < expected.pixels.size(); ++i) expected.pixels[i] = uint16_t(0x7000 + i);
    Bitmap drawn = expected;
    const Bitmap built = BuildNinePartBackground(f.context, kBase, c.area.width(), c.area.height());
    for (int y = 0; y < built.height; ++y) {
      for (int x = 0; x < built.width; ++x) {
        const uint16_t pixel = built.At(x, y);
        if (pixel != 0) expected.Set(c.area.left + x, c.area.top + y, pixel);
      }
    }
    DrawNinePartBackground(f.context, kBase, drawn, c.area);
    EXPECT_EQ(drawn.pixels, expected.pixels)
        << c.area.left << "," << c.area.top << " " << c.area.right << "," << c.area.bottom
        << (c.holes ? " with holes" : "");
  }
}

}  // namespace
}  // namespace kv::gumps::test
