// The overview map image and the map window's density rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/overview_map.h"

namespace kv::data {
namespace {

std::vector<uint8_t> Image(uint32_t width, uint32_t height, std::vector<uint8_t> runs) {
  std::vector<uint8_t> bytes(8 + runs.size());
  StoreLE32(bytes.data(), width);
  StoreLE32(bytes.data() + 4, height);
  std::copy(runs.begin(), runs.end(), bytes.begin() + 8);
  return bytes;
}

TEST(OverviewImage, RunsCrossRowEnds) {
  // 4 x 3: 2 background, 5 land (crossing into row 1), 1 background, 4 land.
  std::optional<OverviewImage> image = OverviewImage::Decode(Image(4, 3, {2, 0x85, 1, 0x84}));
  ASSERT_TRUE(image);
  const char* expected[] = {"..##", "###.", "####"};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(image->IsLand(x, y), expected[y][x] == '#') << x << "," << y;
  }
  EXPECT_EQ(image->LandPixelCount(), 9u);
  EXPECT_FALSE(image->IsLand(4, 0));
  EXPECT_FALSE(image->IsLand(-1, 0));
}

TEST(OverviewImage, ShortAndOverlongRunsStayInsideTheImage) {
  std::optional<OverviewImage> shortImage = OverviewImage::Decode(Image(8, 8, {0x83}));
  ASSERT_TRUE(shortImage);
  EXPECT_EQ(shortImage->LandPixelCount(), 3u);
  std::optional<OverviewImage> longImage = OverviewImage::Decode(Image(2, 2, {0xFF, 0xFF, 0x7F}));
  ASSERT_TRUE(longImage);
  EXPECT_EQ(longImage->LandPixelCount(), 4u);
  std::optional<OverviewImage> zeroRuns = OverviewImage::Decode(Image(2, 1, {0x80, 0x00, 0x81}));
  ASSERT_TRUE(zeroRuns);
  EXPECT_TRUE(zeroRuns->IsLand(0, 0));
  EXPECT_FALSE(zeroRuns->IsLand(1, 0));
}

TEST(OverviewImage, RefusesMissingHeaderAndHugeSizes) {
  EXPECT_FALSE(OverviewImage::Decode(std::vector<uint8_t>(7, 0)));
  EXPECT_FALSE(OverviewImage::Decode(Image(0x10000, 1, {})));
  EXPECT_FALSE(OverviewImage::Decode(Image(16384, 16384, {})));
  std::optional<OverviewImage> empty = OverviewImage::Decode(Image(0, 0, {0x85}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->LandPixelCount(), 0u);
}

TEST(OverviewDensity, CountsLandPixelsPerTargetPixelAndRampsByDensity) {
  // 5120 x 4096 pixels would be one per cell; use a 640 x 512 image (8 cells a pixel)
  // whose top-left 4 x 4 pixels are land in the first two rows only.
  std::vector<uint8_t> runs;
  runs.push_back(0x84);
  runs.push_back(0x7F);
  for (int i = 0; i < 4; ++i) runs.push_back(0x7F);
  runs.push_back(640 - 4 - 5 * 127 + 0);  // 1 to finish row 0
  runs.push_back(0x84);
  std::optional<OverviewImage> image = OverviewImage::Decode(Image(640, 512, runs));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->LandPixelCount(), 8u);

  // The world rectangle of 32 x 32 cells is 4 x 4 image pixels; shown in 2 x 2.
  OverviewDensity density = OverviewDensity::Compute(*image, Rect{0, 0, 32, 32}, 2, 2);
  EXPECT_EQ(density.Count(0, 0), 4);
  EXPECT_EQ(density.Count(1, 0), 4);
  EXPECT_EQ(density.Count(0, 1), 0);
  EXPECT_EQ(density.maxCount(), 4);
  EXPECT_EQ(density.RampIndex(0, 0), 0);
  EXPECT_EQ(density.RampIndex(0, 1), -1);
  EXPECT_EQ(density.Count(5, 5), 0);

  // Shown 4 x 4: every land pixel alone, M = 1, so the ramp index is 31 * 0 / 2.
  OverviewDensity fine = OverviewDensity::Compute(*image, Rect{0, 0, 32, 32}, 4, 4);
  EXPECT_EQ(fine.Count(3, 1), 1);
  EXPECT_EQ(fine.RampIndex(3, 1), 0);

  // 6 x 2 pixels shown 2 x 1: the left pixel holds 6 land pixels, the right one 2, so
  // the right one takes a later, paler colour of the ramp.
  OverviewDensity uneven = OverviewDensity::Compute(*image, Rect{0, 0, 48, 16}, 2, 1);
  EXPECT_EQ(uneven.Count(0, 0), 6);
  EXPECT_EQ(uneven.Count(1, 0), 2);
  EXPECT_EQ(uneven.RampIndex(0, 0), 0);
  EXPECT_EQ(uneven.RampIndex(1, 0), 31 * (6 - 2) / 7);
}

TEST(OverviewDensity, CountsStopAt255AndTheWindowMayHangOffTheImage) {
  // One row of 640 land pixels, then background: a 5120 x 8 cell strip.
  std::vector<uint8_t> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(0xFF);
  runs.push_back(0x80 | (640 - 5 * 127));
  std::optional<OverviewImage> image = OverviewImage::Decode(Image(640, 512, runs));
  ASSERT_TRUE(image);
  OverviewDensity one = OverviewDensity::Compute(*image, Rect{0, 0, 5120, 8}, 1, 1);
  EXPECT_EQ(one.Count(0, 0), 255);

  // A window of 48 pixels whose right half hangs off the image's right edge.
  OverviewDensity edge = OverviewDensity::Compute(*image, Rect{4928, 0, 5312, 8}, 2, 1);
  EXPECT_EQ(edge.Count(0, 0), 24);
  EXPECT_EQ(edge.Count(1, 0), 0);
  OverviewDensity mixed = OverviewDensity::Compute(*image, Rect{5024, 0, 5216, 8}, 2, 1);
  EXPECT_EQ(mixed.Count(0, 0), 12);
  EXPECT_EQ(mixed.Count(1, 0), 0);
}

}  // namespace
}  // namespace kv::data
