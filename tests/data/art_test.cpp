/*
 * Tests the picture decoders. These cover run-encoded static art, read pixel by pixel through
 * StaticPixel or whole through StaticArt::Decode; diamond-shaped land art; square texture maps;
 * gumps made of colour runs whose size comes from an index extra value; and 15-bit colour helpers.
 * Inputs come from the test encoders or from Put16 and Put32. Several cases cut or alter the
 * bytes, so that the parsers must refuse them and the direct readers must stay within the bytes
 * they are given.
 */
#include <gtest/gtest.h>

#include "data/art.h"
#include "data/color.h"
#include "data/gump_art.h"
#include "data/pictures/picture_builders.h"
#include "data/texture_map.h"

namespace kv::data {
namespace {

using test::ByteVector;
using test::EncodeStaticArt;

constexpr uint16_t kP0 = 0x1234, kP1 = 0x0421;

// A single row eight wide skips three columns and draws two pixels, so columns 3 and 4 are set.
ByteVector SkipThreeTwoPixels() { return EncodeStaticArt(8, {{{3, {kP0, kP1}}}}); }

TEST(StaticArt, RunWalkFindsPixelsBetweenSkipAndEndMarker) {
  const ByteVector art = SkipThreeTwoPixels();
  const uint16_t expected[8] = {0, 0, 0, kP0, kP1, 0, 0, 0};
  auto decoded = StaticArt::Decode(art);
  ASSERT_TRUE(decoded);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(StaticPixel(art, x, 0), expected[x]) << x;
    EXPECT_EQ(decoded->Pixel(x, 0), expected[x]) << x;
  }
  // Pixels outside the picture read as 0.
  EXPECT_EQ(StaticPixel(art, -1, 0), 0);
  EXPECT_EQ(StaticPixel(art, 3, 1), 0);
}

TEST(StaticArt, DecodedRunsKeepColumnsAcrossSkips) {
  // Each skip counts from the end of the previous run. Row 0 skips 1, draws two, skips 2 and draws
  // at column 5. Row 2 draws at 0, then skips 8 to reach column 9.
  const ByteVector art = EncodeStaticArt(10, {{{1, {1, 2}}, {2, {3}}}, {}, {{0, {4}}, {8, {5}}}});
  auto decoded = StaticArt::Decode(art);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->height(), 3);
  auto row0 = decoded->Row(0);
  ASSERT_EQ(row0.size(), 2u);
  EXPECT_EQ(row0[0].x, 1);
  EXPECT_EQ(row0[1].x, 5);
  EXPECT_EQ(decoded->Row(1).size(), 0u);
  EXPECT_EQ(decoded->Pixel(9, 2), 5);
  // The decoded form and the direct reader must agree on every pixel.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(decoded->Pixel(x, y), StaticPixel(art, x, y));
}

TEST(StaticArt, TruncatedOrLyingRecordsAreRefusedAndReadSafely) {
  const ByteVector good = EncodeStaticArt(6, {{{1, {7, 7, 7}}}, {{0, {9}}}});
  // Every shorter prefix is refused by Decode. StaticPixel is still called on each prefix so that
  // any read past the bytes would show.
  for (size_t length = 0; length < good.size(); ++length) {
    ByteVector cut(good.begin(), good.begin() + long(length));
    EXPECT_FALSE(StaticArt::Decode(cut)) << length;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 6; ++x) StaticPixel(cut, x, y);  // must stay inside the bytes
  }
  // A run that passes the tile's width, and a row whose line start points past the end.
  EXPECT_FALSE(StaticArt::Decode(EncodeStaticArt(3, {{{2, {1, 1}}}})));
  ByteVector badStart = good;
  // Byte 8 is the first line start, after the eight-byte header of a u32, the width and the
  // height. 0xFF points row 0 past the end.
  badStart[8] = 0xFF;
  EXPECT_FALSE(StaticArt::Decode(badStart));
}

TEST(StaticArt, ClaimsOfHugePicturesAreRefusedBeforeDecoding) {
  // Every row of a 4000 x 4000 tile shares one full-width run: 16 million pixels from
  // a record of a few kilobytes.
  ByteVector bytes;
  test::Put32(bytes, 0);
  test::Put16(bytes, 4000);
  test::Put16(bytes, 4000);
  // All 4000 line starts are 0, so every row reads the same run: skip 0, then 4000 pixels of
  // 0x0101, then the end marker.
  for (int y = 0; y < 4000; ++y) test::Put16(bytes, 0);
  test::Put16(bytes, 0);
  test::Put16(bytes, 4000);
  bytes.insert(bytes.end(), 8000, 1);
  test::Put32(bytes, 0);
  EXPECT_FALSE(StaticArt::Decode(bytes));
  // Decode refuses the full expansion, but StaticPixel reads the one pixel straight from the
  // shared run.
  EXPECT_EQ(StaticPixel(bytes, 3999, 3999), 0x0101);
}

TEST(LandArt, RowsFormTheDiamond) {
  ByteVector bytes;
  for (size_t i = 0; i < kLandArtPixels; ++i) test::Put16(bytes, uint16_t(i + 1));
  auto land = LandArt::Parse(bytes);
  ASSERT_TRUE(land);
  std::vector<uint16_t> square = land->Expand();
  // The diamond widens by two pixels per row up to 44 wide and then narrows again, so it holds
  // 1012 pixels in total.
  EXPECT_EQ(square[21], 1);  // row 0: two pixels from column 21
  EXPECT_EQ(square[22], 2);
  EXPECT_EQ(square[20], 0);
  // Rows 0 to 20 hold 2 + 4 + … + 42 = 462 pixels, so row 21 starts with 463, which is 21 × 22 +
  // 1.
  EXPECT_EQ(square[21 * 44 + 0], 21 * 22 + 1);  // row 21 starts at column 0
  EXPECT_EQ(square[43 * 44 + 21], 1011);        // row 43: columns 21 and 22
  EXPECT_EQ(square[43 * 44 + 22], 1012);
  uint16_t row43[2];
  land->ReadRow(43, row43);
  EXPECT_EQ(row43[1], 1012);
  bytes.pop_back();
  EXPECT_FALSE(LandArt::Parse(bytes));
}

TEST(TextureMap, SizeFollowsExtra) {
  ByteVector big(128 * 128 * 2, 0);
  test::Put16(big, 0);
  // The last texel of a 128 × 128 map starts at byte 2 × (127 × 128 + 127).
  big[2 * (127 * 128 + 127)] = 0x55;
  // Extra 0 means 64 × 64 and extra 1 means 128 × 128. A buffer larger than needed is accepted,
  // but too few bytes or any other extra is refused.
  EXPECT_EQ(TextureMap::Parse(big, 0)->size(), 64);
  auto large = TextureMap::Parse(big, 1);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->Texel(127, 127), 0x55);
  EXPECT_FALSE(TextureMap::Parse(ByteVector(64 * 64 * 2 - 1), 0));
  EXPECT_FALSE(TextureMap::Parse(big, 2));
}

TEST(GumpArt, SizeComesFromExtra) {
  // The width sits in the high 16 bits and the height in the low 16. The width is signed, so
  // 0xFFFF reads as −1.
  EXPECT_EQ(GumpSizeFromExtra(0x00640032), (GumpSize{100, 50}));
  EXPECT_EQ(GumpSizeFromExtra(int32_t(0xFFFF0001)).width, -1);
}

TEST(GumpArt, RowsExpandRunsAndCutOverruns) {
  // Each run is a colour and a count. Row 0's final run of nine pixels is cut off at the width of
  // 4.
  const ByteVector bytes = test::EncodeGump({{{5, 2}, {0, 1}, {6, 9}}, {{7, 4}}});
  auto gump = GumpArt::Parse(bytes, test::GumpExtra(4, 2));
  ASSERT_TRUE(gump);
  uint16_t row[4];
  gump->ExpandRow(0, row);
  EXPECT_EQ(std::vector<uint16_t>(row, row + 4), (std::vector<uint16_t>{5, 5, 0, 6}));
  gump->ExpandRow(1, row);
  EXPECT_EQ(std::vector<uint16_t>(row, row + 4), (std::vector<uint16_t>{7, 7, 7, 7}));
}

TEST(GumpArt, ShortRowsBadOffsetsAndEmptySizesAreRefused) {
  const ByteVector bytes = test::EncodeGump({{{5, 2}}, {{7, 4}}});
  EXPECT_FALSE(GumpArt::Parse(bytes, test::GumpExtra(8, 2)));  // the runs run out at 6 of 8
  // A width of 0 is refused.
  EXPECT_FALSE(GumpArt::Parse(bytes, test::GumpExtra(0, 2)));
  EXPECT_FALSE(GumpArt::Parse(bytes, test::GumpExtra(2, 3)));  // a third row offset is missing
  ByteVector badOffset = test::EncodeGump({{{5, 2}}});
  // Offsets count 4-byte words from the start, so 9 points past the two words this record holds.
  badOffset[0] = 9;
  EXPECT_FALSE(GumpArt::Parse(badOffset, test::GumpExtra(2, 1)));
}

TEST(GumpArt, RowsSharingLongChainsOfEmptyRunsAreCheckedInLinearTime) {
  // 30,000 rows all start at the same chain of 30,000 empty runs ending in one pixel:
  // walking each row would take 900 million steps.
  const int rows = 30000, chain = 30000;
  ByteVector bytes;
  // Every row's offset is 30,000 words, just past the offset table, so all rows share one chain of
  // runs.
  for (int y = 0; y < rows; ++y) test::Put32(bytes, uint32_t(rows));
  for (int i = 0; i < chain; ++i) test::Put32(bytes, 0x00000005);
  // 0x00000005 is a run of zero pixels. 0x00010007 is one pixel of colour 7, with the count in the
  // high half.
  test::Put32(bytes, 0x00010007);
  auto gump = GumpArt::Parse(bytes, test::GumpExtra(1, rows));
  ASSERT_TRUE(gump);
  uint16_t pixel = 0;
  gump->ExpandRow(rows - 1, &pixel);
  EXPECT_EQ(pixel, 7);
  // Removing the final run leaves the chain with no pixel at all, and Parse refuses the record.
  bytes.resize(bytes.size() - 4);
  EXPECT_FALSE(GumpArt::Parse(bytes, test::GumpExtra(1, rows)));
}

TEST(Colour, FiveSixFiveConversionAndDimming) {
  // To565 widens green by one bit, so 0x7FFF becomes 0xFFDF with the new low green bit 0, and
  // From565 reverses this.
  EXPECT_EQ(To565(0x7FFF), 0xFFDF);
  EXPECT_EQ(From565(0xFFDF), 0x7FFF);
  // Dimming takes white to 30 in each channel, and takes a colour whose channels are 1 to black.
  EXPECT_EQ(DimPixel(0x7FFF, PixelFormat::RGB555), MakeColour(30, 30, 30, PixelFormat::RGB555));
  EXPECT_EQ(DimPixel(0x0401, PixelFormat::RGB555), 0x0000);
  EXPECT_EQ(DimPixel(0xFFDF, PixelFormat::RGB565),
            To565(MakeColour(30, 30, 30, PixelFormat::RGB555)));
}

TEST(Colour, GreyTableWeighsChannels) {
  GreyTable grey555(PixelFormat::RGB555);
  // Black and white stay the same. The 565 table gives 565 white for 0x7FFF.
  EXPECT_EQ(grey555[0], 0);
  EXPECT_EQ(grey555[0x7FFF], 0x7FFF);
  EXPECT_EQ(grey555[0x7C00], MakeColour(20, 20, 20, PixelFormat::RGB555));  // 536 x 31 / 800
  EXPECT_EQ(GreyTable(PixelFormat::RGB565)[0x7FFF], 0xFFDF);
}

}  // namespace
}  // namespace kv::data
