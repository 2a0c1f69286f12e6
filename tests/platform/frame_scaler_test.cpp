/*
 * Tests for FrameScaler and ToXrgb: widening 16-bit pixels to XRGB, scaling a Surface16 into a
 * 32-bit window with black bars, and returning only the row bands that changed since the last
 * Show. Each Show compares against what the scaler kept from the previous call; Invalidate, a new
 * target size or a new pixel format makes the next Show write every row again.
 */
#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

// Fill value for window pixels, so any pixel the scaler did not write still reads back as this.
constexpr uint32_t kGarbage = 0xDEADBEEF;

struct Window {
  int width, height;
  std::vector<uint32_t> pixels;
  Window(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), kGarbage) {}
  // Points the target at this window's own storage; At reads it back row-major as y * width + x.
  PixelTarget32 target() { return {pixels.data(), width, width, height}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

Surface16 Screen(int w, int h, PixelFormat format = PixelFormat::RGB555) {
  Surface16 screen;
  screen.Resize(w, h);
  screen.format = format;
  // Numbers the pixels from 1, so each one is distinct and non-zero and a pixel copied from the
  // wrong place shows up.
  for (int i = 0; i < w * h; ++i) screen.pixels[size_t(i)] = uint16_t(i + 1);
  return screen;
}

TEST(FrameScaler, ColoursWidenTheirTopBits) {
  struct Case {
    uint16_t pixel;
    PixelFormat format;
    uint32_t xrgb;
  };
  // The low bits repeat the top bits: 0x4210 has 16 in each 5-bit field, and (16 << 3) | (16 >> 2)
  // = 0x84; in 5-6-5, 0x0400 has green 32, and (32 << 2) | (32 >> 4) = 0x82.
  const Case cases[] = {
      {0x7C00, PixelFormat::RGB555, 0xFF0000}, {0x03E0, PixelFormat::RGB555, 0x00FF00},
      {0x001F, PixelFormat::RGB555, 0x0000FF}, {0x4210, PixelFormat::RGB555, 0x848484},
      {0x0000, PixelFormat::RGB555, 0x000000}, {0xF800, PixelFormat::RGB565, 0xFF0000},
      {0x07E0, PixelFormat::RGB565, 0x00FF00}, {0x0400, PixelFormat::RGB565, 0x008200},
  };
  for (const Case& c : cases) EXPECT_EQ(ToXrgb(c.pixel, c.format), c.xrgb) << c.pixel;
}

TEST(FrameScaler, ScalesIntoTheLetterboxWithBlackBars) {
  // 4 x 3 into 10 x 7: twice the size at (1, 0), a black column either side and a black row
  // below.
  const Surface16 screen = Screen(4, 3);
  Window window(10, 7);
  FrameScaler scaler;
  EXPECT_EQ(scaler.Show(screen, window.target()), (std::vector<TargetBand>{{0, 7}}));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) {
      // The scale is 2, since 10 / 4 and 7 / 3 both round down to 2, giving 8 x 6; the bars take
      // (10 - 8) / 2 = 1 column on the left and (7 - 6) / 2 = 0 rows above, which leaves the spare
      // row at the bottom.
      const bool inside = x >= 1 && x < 9 && y < 6;
      const uint32_t want =
          inside ? ToXrgb(screen.pixels[size_t((y / 2) * 4 + (x - 1) / 2)], PixelFormat::RGB555)
                 : 0;
      ASSERT_EQ(window.At(x, y), want) << x << "," << y;
    }
}

TEST(FrameScaler, OnlyChangedRowsAreWrittenAgain) {
  Surface16 screen = Screen(4, 3);
  Window window(8, 6);
  FrameScaler scaler;
  scaler.Show(screen, window.target());
  // Refilling the window shows which pixels the next Show writes again.
  std::fill(window.pixels.begin(), window.pixels.end(), kGarbage);
  EXPECT_TRUE(scaler.Show(screen, window.target()).empty());
  EXPECT_EQ(window.At(0, 0), kGarbage);

  // Screen row 1 is window rows 2 and 3 at scale 2, so the band is {2, 4}; screen column 2 is
  // window columns 4 and 5.
  screen.Row(1)[2] = 0x7C00;
  EXPECT_EQ(scaler.Show(screen, window.target()), (std::vector<TargetBand>{{2, 4}}));
  EXPECT_EQ(window.At(4, 2), 0xFF0000u);
  EXPECT_EQ(window.At(5, 3), 0xFF0000u);
  EXPECT_EQ(window.At(0, 0), kGarbage);  // untouched
  EXPECT_EQ(window.At(0, 4), kGarbage);

  // A lost window, a new size or a new format: everything again.
  scaler.Invalidate();
  EXPECT_EQ(scaler.Show(screen, window.target()), (std::vector<TargetBand>{{0, 6}}));
  Window larger(12, 9);
  EXPECT_EQ(scaler.Show(screen, larger.target()), (std::vector<TargetBand>{{0, 9}}));
  screen.format = PixelFormat::RGB565;
  EXPECT_EQ(scaler.Show(screen, larger.target()), (std::vector<TargetBand>{{0, 9}}));
}

TEST(FrameScaler, AWindowSmallerThanTheScreenStaysInside) {
  const Surface16 screen = Screen(8, 6);
  Window window(3, 2);
  std::vector<uint32_t> guarded(window.pixels.size() + 8, kGarbage);
  // Four guard values on each side of the 3 x 2 window catch any write outside it.
  const PixelTarget32 target{guarded.data() + 4, 3, 3, 2};
  FrameScaler scaler;
  scaler.Show(screen, target);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(guarded[size_t(i)], kGarbage);
    EXPECT_EQ(guarded[guarded.size() - 1 - size_t(i)], kGarbage);
  }
  EXPECT_EQ(target.pixels[0], ToXrgb(screen.pixels[0], PixelFormat::RGB555));
}

}  // namespace
}  // namespace kv::platform
