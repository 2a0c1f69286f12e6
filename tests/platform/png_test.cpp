/*
 * Tests for SaveSurfacePng: the file is read back through libpng and the pixels are checked in
 * both 16-bit formats. Surfaces it cannot write must be refused, and no file may be left behind.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/temp_dir.h"

namespace kv::platform {
namespace {

using testing::TempDir;

struct RgbImage {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Three bytes per pixel, one row after another, as PNG_FORMAT_RGB lays them out.
  const uint8_t* At(unsigned x, unsigned y) const { return &rgb[(y * width + x) * 3]; }
};

// Reads the file back through libpng's simplified API, as any viewer would.
bool ReadRgb(const std::string& path, RgbImage* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // The format is set after begin_read, so libpng converts whatever the file holds to 8-bit RGB.
  png.format = PNG_FORMAT_RGB;
  image->width = png.width;
  image->height = png.height;
  image->rgb.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means rows are packed, which matches the size PNG_IMAGE_SIZE gave.
  bool ok = png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

TEST(SaveSurfacePng, WritesReadableFileInBothFormats) {
  TempDir dir;
  Surface16 surface;
  surface.Resize(7, 3);
  surface.Row(0)[0] = 0x7C00;  // full red in 5-5-5
  surface.Row(2)[6] = 0x03E0;  // full green in 5-5-5
  surface.Row(1)[3] = 0x0010;  // half blue
  ASSERT_TRUE(SaveSurfacePng(surface, dir.File("shot555.png")));
  RgbImage image;
  ASSERT_TRUE(ReadRgb(dir.File("shot555.png"), &image));
  EXPECT_EQ(image.width, 7u);
  EXPECT_EQ(image.height, 3u);
  EXPECT_EQ(image.At(0, 0)[0], 255);
  EXPECT_EQ(image.At(0, 0)[1], 0);
  EXPECT_EQ(image.At(6, 2)[1], 255);
  // Blue 16 of 31 widens to (16 << 3) | (16 >> 2) = 0x84.
  EXPECT_EQ(image.At(3, 1)[2], 0x84);
  // A pixel left at zero after Resize reads back as black.
  EXPECT_EQ(image.At(1, 1)[0], 0);

  surface.format = PixelFormat::RGB565;
  surface.Row(0)[0] = 0xF800;  // full red in 5-6-5
  surface.Row(2)[6] = 0x07E0;  // full green in 5-6-5
  ASSERT_TRUE(SaveSurfacePng(surface, dir.File("shot565.png")));
  ASSERT_TRUE(ReadRgb(dir.File("shot565.png"), &image));
  EXPECT_EQ(image.At(0, 0)[0], 255);
  EXPECT_EQ(image.At(0, 0)[1], 0);
  EXPECT_EQ(image.At(6, 2)[1], 255);
  EXPECT_EQ(image.At(6, 2)[0], 0);
}

TEST(SaveSurfacePng, RefusesInconsistentSurfaceAndBadPath) {
  TempDir dir;
  Surface16 empty;
  EXPECT_FALSE(SaveSurfacePng(empty, dir.File("empty.png")));
  Surface16 shortPixels;
  shortPixels.Resize(4, 4);
  // Ten pixels where 4 x 4 needs sixteen.
  shortPixels.pixels.resize(10);
  EXPECT_FALSE(SaveSurfacePng(shortPixels, dir.File("short.png")));
  Surface16 fine;
  fine.Resize(2, 2);
  EXPECT_FALSE(SaveSurfacePng(fine, dir.File("no/such/dir.png")));
  // None of the refused saves leaves a file, not even a partial one.
  EXPECT_EQ(dir.EntryCount(), 0u);
}

}  // namespace
}  // namespace kv::platform
