// The ring back buffer: pieces cut at the wrap, scrolling without moving pixels, and
// the copies that put the ring back in order on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "render/back_buffer.h"
#include "render/screen_output.h"

namespace kv::render {
namespace {

// A small ring, so every start offset can be tried.
constexpr int kW = 16;
constexpr int kH = 8;

// Distinct non-zero values for every x < 16 and y < 8; the largest is 1 + 15 + 700 = 716.
uint16_t Pattern(int x, int y) { return uint16_t(1 + x + 100 * y); }

// Writes every game-area pixel through the ring's own addressing.
void FillPattern(BackBuffer& buffer) {
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x) buffer.At(x, y) = Pattern(x, y);
}

TEST(BackBufferPieces, PiecesAcrossTheWrapCoverExactlyTheRectangleAndAreUnbroken) {
  BackBuffer buffer(kW, kH);
  std::mt19937 random(5);
  // Coordinates run up to kW and kH inclusive, so a rectangle can reach the right or bottom edge,
  // or be empty when both values are equal.
  std::uniform_int_distribution<int> coordX(0, kW), coordY(0, kH);
  for (int start = 0; start < kW * kH; ++start) {
    buffer.SetStart(start);
    for (int trial = 0; trial < 20; ++trial) {
      int x0 = coordX(random), x1 = coordX(random), y0 = coordY(random), y1 = coordY(random);
      const Rect rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
      // A multiset, so a pixel covered by two pieces counts twice and fails the comparison.
      std::multiset<std::pair<int, int>> covered;
      for (const Rect& piece : buffer.SplitAtWrap(rect)) {
        ASSERT_FALSE(piece.empty());
        // Unbroken: the last pixel lies as far from the first as plain rows say.
        const size_t first = buffer.IndexOf(piece.left, piece.top);
        ASSERT_EQ(buffer.IndexOf(piece.right - 1, piece.bottom - 1),
                  first + size_t(piece.height() - 1) * kW + size_t(piece.width() - 1))
            << "start " << start;
        for (int y = piece.top; y < piece.bottom; ++y)
          for (int x = piece.left; x < piece.right; ++x) covered.insert({x, y});
      }
      std::multiset<std::pair<int, int>> expected;
      for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) expected.insert({x, y});
      ASSERT_EQ(covered, expected) << "start " << start;
    }
  }
}

TEST(BackBufferPieces, DrawingThroughPieceTargetsLandsOnTheRightPixels) {
  BackBuffer buffer(kW, kH);
  // 37 = 2 * 16 + 5, so the wrap falls in the middle of a row.
  buffer.SetStart(37);
  for (const Rect& piece : buffer.SplitAtWrap(buffer.area())) {
    SpanTarget target = buffer.PieceTarget(piece);
    for (int y = 0; y < target.height; ++y)
      for (int x = 0; x < target.width; ++x)
        *target.At(x, y) = Pattern(piece.left + x, piece.top + y);
  }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(buffer.At(x, y), Pattern(x, y));
}

TEST(BackBufferDirty, RectanglesAreClippedMergedAndIgnoredDuringFullRedrawOrFade) {
  BackBuffer buffer(kW, kH);
  // A new buffer starts out wanting a full redraw; rectangles added before that is taken are
  // dropped.
  EXPECT_TRUE(buffer.fullRedrawRequested());
  buffer.AddDirtyRect({1, 1, 4, 4});
  EXPECT_TRUE(buffer.dirtyPieces().empty());
  EXPECT_EQ(buffer.TakeDirtyPieces().size(), 1u);  // the whole area, start 0
  EXPECT_FALSE(buffer.fullRedrawRequested());

  // Clipped to the area: {-5, -5, 2, 3} becomes {0, 0, 2, 3}.
  buffer.AddDirtyRect({-5, -5, 2, 3});
  buffer.AddDirtyRect({0, 0, 1, 1});      // inside the first
  buffer.AddDirtyRect({20, 20, 30, 30});  // outside the area
  ASSERT_EQ(buffer.dirtyPieces().size(), 1u);
  EXPECT_EQ(buffer.dirtyPieces()[0], (Rect{0, 0, 2, 3}));
  buffer.AddDirtyRect({0, 0, 5, 5});  // swallows the first
  ASSERT_EQ(buffer.dirtyPieces().size(), 1u);
  EXPECT_EQ(buffer.dirtyPieces()[0], (Rect{0, 0, 5, 5}));
  buffer.TakeDirtyPieces();

  // While a fade runs, dirty rectangles are ignored.
  buffer.SetFadeRunning(true);
  buffer.AddDirtyRect({1, 1, 2, 2});
  EXPECT_TRUE(buffer.dirtyPieces().empty());
}

TEST(BackBufferScroll, MovesTheStartNotThePixelsAndQueuesOnlyTheUncoveredStrips) {
  BackBuffer buffer(kW, kH);
  buffer.TakeDirtyPieces();
  FillPattern(buffer);
  const std::vector<uint16_t> before(buffer.pixels().begin(), buffer.pixels().end());
  buffer.AddDirtyRect({2, 2, 5, 5});
  buffer.ScrollView(3, -2);  // content moves right and up
  // The start moves to 2 * 16 - 3 = 29, while the pixels stay where they are.
  EXPECT_EQ(buffer.start(), 2 * kW - 3);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), buffer.pixels().begin()));
  for (int y = 0; y < kH - 2; ++y)
    for (int x = 3; x < kW; ++x) ASSERT_EQ(buffer.At(x, y), Pattern(x - 3, y + 2));

  std::set<std::pair<int, int>> dirty;
  for (const Rect& piece : buffer.dirtyPieces())
    for (int y = piece.top; y < piece.bottom; ++y)
      for (int x = piece.left; x < piece.right; ++x) dirty.insert({x, y});
  std::set<std::pair<int, int>> expected;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool strip = x < 3 || y >= kH - 2;
      // The old dirty rectangle {2, 2, 5, 5} is carried along by (3, -2) to {5, 0, 8, 3}.
      const bool moved = x >= 5 && x < 8 && y >= 0 && y < 3;
      if (strip || moved) expected.insert({x, y});
    }
  EXPECT_EQ(dirty, expected);
}

TEST(BackBufferScroll, AWholeScreenMoveRedrawsEverything) {
  BackBuffer buffer(kW, kH);
  buffer.TakeDirtyPieces();
  // Moving by the full height leaves nothing to reuse, so a full redraw is requested.
  buffer.ScrollView(0, kH);
  EXPECT_TRUE(buffer.fullRedrawRequested());
}

TEST(BackBufferPresent, StartZeroIsOneCopyOfTheWholeArea) {
  BackBuffer buffer(640, 480);
  RingCopies copies = buffer.PresentCopies();
  ASSERT_EQ(copies.count, 1);
  EXPECT_EQ(copies.copies[0], (RingCopy{0, 0, 0, 0, 640, 480}));
}

TEST(BackBufferPresent, EveryStartReassemblesTheGameAreaInOrder) {
  BackBuffer buffer(kW, kH);
  for (int start = 0; start < kW * kH; ++start) {
    buffer.SetStart(start);
    FillPattern(buffer);
    // A wrapped ring takes at most four copies to reassemble.
    EXPECT_LE(buffer.PresentCopies().count, 4);
    platform::Surface16 screen;
    screen.Resize(kW, kH);
    buffer.Present(screen);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(screen.Row(y)[x], Pattern(x, y)) << "start " << start << " at " << x << "," << y;
  }
}

TEST(BackBufferPresent, AreasCopyTheirPixelsInOrderAndLeaveTheRestOfTheScreenAlone) {
  constexpr uint16_t kOld = 0xBEEF;
  constexpr int kOffsetX = 3, kOffsetY = 2;
  std::mt19937 random(7);
  BackBuffer buffer(kW, kH);
  for (int start = 0; start < kW * kH; ++start) {
    buffer.SetStart(start);
    FillPattern(buffer);
    // Areas reaching past the game area are cut to it.
    std::uniform_int_distribution<int> x(-3, kW + 3), y(-3, kH + 3);
    std::vector<Rect> areas;
    for (int i = 0; i < 3; ++i) {
      const int l = x(random), t = y(random);
      // x(random) / 2 can be -1, so some areas are empty.
      areas.push_back({l, t, l + x(random) / 2 + 1, t + y(random) / 2 + 1});
    }
    platform::Surface16 screen;
    screen.Resize(kW + 6, kH + 4);
    std::fill(screen.pixels.begin(), screen.pixels.end(), kOld);
    const Rect gameArea = buffer.PresentAreas(screen, kOffsetX, kOffsetY, areas);
    // The returned rectangle is the game area placed at the offset on the screen.
    ASSERT_EQ(gameArea, (Rect{kOffsetX, kOffsetY, kOffsetX + kW, kOffsetY + kH}));
    for (int sy = 0; sy < screen.height; ++sy) {
      for (int sx = 0; sx < screen.width; ++sx) {
        const int gx = sx - kOffsetX, gy = sy - kOffsetY;
        const bool copied =
            buffer.area().Contains(gx, gy) &&
            std::any_of(areas.begin(), areas.end(), [&](const Rect& a) { return a.Contains(gx, gy); });
        // Only pixels inside both the game area and one of the areas change; everything else keeps
        // kOld.
        ASSERT_EQ(screen.Row(sy)[sx], copied ? Pattern(gx, gy) : kOld)
            << "start " << start << " at " << sx << "," << sy;
      }
    }
  }
}

TEST(BackBufferPresent, ALargerScreenTakesTheAreaAtTheClampedViewOffset) {
  BackBuffer buffer(640, 480, platform::PixelFormat::RGB565);
  buffer.At(0, 0) = 0x1234;
  ScreenSettings settings;
  settings.fullScreen = true;
  settings.fullScreenRes = "1024x768";
  settings.viewOffsetX = 1000;
  settings.viewOffsetY = 50;
  ScreenLayout layout = PlanScreen(settings, 640, 480, {1920, 1080});
  EXPECT_EQ(layout.width, 1024);
  // The requested offset of 1000 is clamped to 1024 - 640 = 384; 50 fits within 768 - 480 = 288,
  // so it stays.
  EXPECT_EQ(layout.viewOffsetX, 384);
  EXPECT_EQ(layout.viewOffsetY, 50);
  platform::Surface16 screen;
  screen.Resize(layout.width, layout.height);
  buffer.Present(screen, layout.viewOffsetX, layout.viewOffsetY);
  // Game pixel (0, 0) lands at the view offset, and the screen takes on the buffer's RGB565
  // format.
  EXPECT_EQ(screen.Row(50)[384], 0x1234);
  EXPECT_EQ(screen.format, platform::PixelFormat::RGB565);
}

TEST(ScreenOutput, ResolutionsAndFallbacks) {
  ASSERT_TRUE(ParseResolution("800x600"));
  EXPECT_EQ(ParseResolution("800x600")->height, 600);
  // Each string lacks a part, has a negative or non-numeric part, or has an extra part.
  for (const char* bad : {"", "800", "x600", "800x", "800x-6", "axb", "800x600x"})
    EXPECT_FALSE(ParseResolution(bad)) << bad;
  ScreenSettings settings;
  settings.fullScreen = true;
  settings.fullScreenRes = "320x200";  // cannot hold the game area
  settings.use565 = true;
  settings.pageFlip = false;
  // 320 x 200 cannot hold 640 x 480, so the layout falls back to the game area's size.
  ScreenLayout layout = PlanScreen(settings, 640, 480, {1920, 1080});
  EXPECT_EQ(layout.width, 640);
  EXPECT_EQ(layout.height, 480);
  EXPECT_EQ(layout.format, platform::PixelFormat::RGB565);
  // With pageFlip off, vsync is off as well.
  EXPECT_FALSE(layout.vsync);
}

// Full screen covers the desktop: a mode larger than the desktop is cut to it, and one
// that then cannot hold the game area falls back to the game area.
TEST(ScreenOutput, FullScreenModeIsClampedToTheDesktop) {
  struct Case {
    const char* res;
    Resolution desktop;
    int width, height, offsetX;
  };
  const Case cases[] = {
      {"1024x768", {1920, 1080}, 1024, 768, 384},
      {"1920x1080", {1920, 1080}, 1920, 1080, 1280},
      {"1921x1081", {1920, 1080}, 1920, 1080, 1280},
      {"30000x30000", {1920, 1080}, 1920, 1080, 1280},
      {"2147483647x2147483647", {1280, 1024}, 1280, 1024, 640},
      {"800x600", {640, 480}, 640, 480, 0},
      {"800x600", {600, 400}, 640, 480, 0},  // the desktop cannot hold the game area
  };
  for (const Case& c : cases) {
    ScreenSettings settings;
    settings.fullScreen = true;
    settings.fullScreenRes = c.res;
    // The X offset is always clamped to width - 640: 1024 gives 384, 1920 gives 1280, 1280 gives
    // 640, and 640 gives 0.
    settings.viewOffsetX = 5000;
    ScreenLayout layout = PlanScreen(settings, 640, 480, c.desktop);
    EXPECT_EQ(layout.width, c.width) << c.res;
    EXPECT_EQ(layout.height, c.height) << c.res;
    EXPECT_EQ(layout.viewOffsetX, c.offsetX) << c.res;
  }
}

}  // namespace
}  // namespace kv::render
