/*
 * Tests cursor art handling. A hot spot is found from marker pixels, bitmaps are trimmed and have
 * their markers cleared, war bitmaps are tinted by a red-level formula, a CursorSet takes shape
 * sizes and frame counts from the art, and ChooseShapeIndex picks a shape from the mouse offset,
 * the over-world flag, a forced shape and war or peace mode.
 */
#include <gtest/gtest.h>

#include "render/cursor/cursor.h"
#include "render/cursor/cursor_art.h"
#include "render/cursor/cursor_fixture.h"
#include "render/cursor/cursor_set.h"
#include "render/cursor/walk_direction.h"

namespace kv::render {
namespace {

using test::MarkedCursor;

// Decodes a picture built by the fixture's encoder; a failed decode is recorded as a test failure.
data::StaticArt Decode(int width, int height, const std::vector<uint16_t>& image) {
  auto art = data::StaticArt::Decode(test::EncodeStaticImage(width, height, image));
  EXPECT_TRUE(art.has_value());
  return std::move(*art);
}

TEST(CursorHotSpot, FoundFromTheGreenMarkers) {
  // A 9 x 8 red picture with markers that put the hot spot at (4, 3).
  data::StaticArt art = Decode(9, 8, MarkedCursor(9, 8, 4, 3, 0x7C00));
  HotSpot spot = FindHotSpot(art);
  EXPECT_EQ(spot.x, 4);
  EXPECT_EQ(spot.y, 3);
}

TEST(CursorHotSpot, AbsentWithoutMarkers) {
  std::vector<uint16_t> image(6 * 5, 0x1234);
  HotSpot spot = FindHotSpot(Decode(6, 5, image));
  EXPECT_FALSE(spot.x.has_value());
  EXPECT_FALSE(spot.y.has_value());
}

// The odd width 9 comes back as 8. The marker row 0 and column 0 are cleared to 0, and the picture
// starting at (1, 1) keeps its colour out to (7, 7).
TEST(CursorBitmap, EvenWidthAndNoMarkers) {
  data::StaticArt art = Decode(9, 8, MarkedCursor(9, 8, 4, 3, 0x7C00));
  CursorBitmap bitmap = PrepareCursorBitmap(art, FindHotSpot(art));
  EXPECT_EQ(bitmap.width, 8);
  EXPECT_EQ(bitmap.height, 8);
  for (int x = 0; x < bitmap.width; ++x) EXPECT_EQ(bitmap.At(x, 0), 0) << x;
  for (int y = 0; y < bitmap.height; ++y) EXPECT_EQ(bitmap.At(0, y), 0) << y;
  EXPECT_EQ(bitmap.At(1, 1), 0x7C00);
  EXPECT_EQ(bitmap.At(7, 7), 0x7C00);
}

TEST(CursorWarTint, RecoloursByTheRedLevel) {
  // r = 31 with a white tint: blue (31 * 31) >> 5, green (31 * 31) & ~31, and red keeps
  // only bit 10, here from bit 5 of r x R = 961.
  EXPECT_EQ(WarTintPixel(0x7FFF, 0x7FFF), 0x1E | 0x3C0);
  EXPECT_EQ(WarTintPixel(0x0800, 0x7C00), 0x400);  // r x R = 62
  EXPECT_EQ(WarTintPixel(0x0000, 0x7FFF), 0);
  // No red in the source: nothing of any channel survives.
  EXPECT_EQ(WarTintPixel(0x03FF, 0x7FFF), 0);
  // Pure blue tint keeps only blue, scaled by r = 16.
  EXPECT_EQ(WarTintPixel(0x4000, 0x001F), (31 * 16) >> 5);
}

TEST(CursorSet, WarBitmapsTintedPeaceBitmapsNot) {
  test::CursorArt source;
  test::AddAllCursorArt(source);
  ArtCache art(source);
  // A pure blue tint, 0x001F. The fixture gives bitmap i the colour 0x7C00 | i.
  CursorSet set = CursorSet::Build(art, 0x001F);
  EXPECT_EQ(set.bitmap(0).At(1, 1), WarTintPixel(0x7C00, 0x001F));
  EXPECT_EQ(set.bitmap(22).At(1, 1), WarTintPixel(0x7C00 | 22, 0x001F));
  // Bitmaps 0 to 22 are tinted and bitmap 23 is not, so 23 is the first peace bitmap.
  EXPECT_EQ(set.bitmap(23).At(1, 1), 0x7C00 | 23);
  // A tint of 0 leaves the war bitmaps at their art colour.
  CursorSet plain = CursorSet::Build(art, 0);
  EXPECT_EQ(plain.bitmap(0).At(1, 1), 0x7C00);
}

TEST(CursorSet, ShapesTakeTheirArtSizeAndHotSpot) {
  test::CursorArt source;
  test::AddAllCursorArt(source);
  source.statics.erase(0x2053 + 5);  // war far arrow 5
  ArtCache art(source);
  CursorSet set = CursorSet::Build(art, 0);
  const CursorShape& pointer = set.shape(kShapePointer);
  EXPECT_TRUE(pointer.exists);
  EXPECT_EQ(pointer.width, 9);
  EXPECT_EQ(pointer.height, 8);
  EXPECT_EQ(pointer.hotX, 4);
  EXPECT_EQ(pointer.hotY, 3);
  // The busy shape has two frames in both war and peace.
  EXPECT_EQ(set.shape(kShapeBusy).frames, 2);
  EXPECT_EQ(set.shape(kShapeBusy + kPeaceShapeOffset).frames, 2);
  // Shape 5 reports no existence once its art has been removed.
  EXPECT_FALSE(set.shape(5).exists);
  EXPECT_EQ(set.saveWidth(), 12);
  EXPECT_EQ(set.saveHeight(), 8);
}

TEST(CursorShapeChoice, NearAndFarArrowsPointerAndPeace) {
  // The exact centre walks: a near arrow.
  int centre = ChooseShapeIndex(0, 0, true, 0, true);
  EXPECT_GE(centre, kShapeNearArrow);
  EXPECT_LT(centre, kShapeNearArrow + 8);
  // The directions run clockwise from up-right as index 0. The far arrow starts past an ellipse
  // through about (0, 160) and (213, 0): dy -160 stays near and -161 goes far, and dx 213 stays
  // near and 214 goes far.
  struct Case {
    int dx, dy, shape;
  } cases[] = {
      {100, -100, kShapeNearArrow + 0},  {100, 0, kShapeNearArrow + 1},
      {100, 100, kShapeNearArrow + 2},   {0, 100, kShapeNearArrow + 3},
      {-100, 100, kShapeNearArrow + 4},  {-100, 0, kShapeNearArrow + 5},
      {-100, -100, kShapeNearArrow + 6}, {0, -100, kShapeNearArrow + 7},
      {0, -161, kShapeFarArrow + 7},  // just past the ellipse's top
      {0, -160, kShapeNearArrow + 7},    {214, 0, kShapeFarArrow + 1},
      {213, 0, kShapeNearArrow + 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseShapeIndex(c.dx, c.dy, true, 0, true), c.shape) << c.dx << "," << c.dy;
  // The arguments after the offset are over-world, forced shape and war mode; off the world, war
  // mode gives the pointer.
  EXPECT_EQ(ChooseShapeIndex(0, 0, false, 0, true), kShapePointer);
  // Off the world in peace, the result is the peace pointer, 40.
  EXPECT_EQ(ChooseShapeIndex(0, 0, false, 0, false), 40);
  // A forced target shape is used in place of an arrow, and peace moves it up by
  // kPeaceShapeOffset.
  EXPECT_EQ(ChooseShapeIndex(5, 5, true, kShapeTarget, false), kShapeTarget + kPeaceShapeOffset);
}

}  // namespace
}  // namespace kv::render
