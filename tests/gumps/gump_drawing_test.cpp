// The gump layer over each frame: drawn into the screen copy at the game area's place
// and inside it, changes queued for redrawing, and the tooltip after its delay.
#include <gtest/gtest.h>

#include "gumps/bitmap_text.h"
#include "gumps/gump_test_support.h"
#include "platform/display.h"
#include "render/back_buffer.h"

namespace kv::gumps {
namespace {

using testing::ManagerFixture;
using testing::Window;

// Font 1 with every glyph a 2 x 3 block.
data::AsciiFonts BlockFonts() {
  std::vector<uint8_t> file{0, 1};  // font 0 absent, font 1 (the tooltip font) present
  for (int glyph = 0; glyph < data::kGlyphsPerFont; ++glyph) {
    file.insert(file.end(), {2, 3, 0});
    for (int p = 0; p < 6; ++p) file.insert(file.end(), {0xFF, 0x7F});
  }
  data::AsciiFonts fonts;
  EXPECT_TRUE(fonts.Load(file));
  return fonts;
}

class HelpFor : public HelpTexts {
 public:
  std::optional<std::string> HelpTextFor(int id) const override {
    return id == 0x816 ? std::optional<std::string>("Click to close") : std::nullopt;
  }
};

class NullBoxes : public platform::MessageBoxes {
 public:
  void Show(std::string_view, std::string_view, platform::MessageIcon) override {}
};

class GumpDrawingTest : public ::testing::Test, protected ManagerFixture {
 protected:
  // A 260 x 200 screen whose 200 x 150 game area lies at (40, 30).
  GumpDrawingTest() {
    screen.Resize(260, 200);
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) screen.Row(y)[x] = World(x, y);
    }
    manager.SetScreenSize(200, 150);
    manager.SetBuffer(&buffer);
  }
  ~GumpDrawingTest() override { manager.SetBuffer(nullptr); }
  static uint16_t World(int x, int y) { return uint16_t(0x0100 + x + y); }
  // A screen pixel, given in game-area pixels.
  uint16_t At(int x, int y) const { return screen.Row(kTop + y)[kLeft + x]; }
  void Draw(GumpManager& m) { m.DrawOver(screen, {kLeft, kTop, kLeft + 200, kTop + 150}); }

  static constexpr int kLeft = 40;
  static constexpr int kTop = 30;
  platform::Surface16 screen;
  render::BackBuffer buffer{200, 150};
};

TEST_F(GumpDrawingTest, GumpsAreDrawnAtTheGameAreaAndClippedToIt) {
  Window* window = Open(100, 50, 80, 60);
  window->frames[0].Set(0, 0, 0);  // a transparent corner keeps the world
  Open(150, 120, 100, 100);        // runs past the game area's corner
  Draw(manager);
  EXPECT_EQ(At(100, 50), World(kLeft + 100, kTop + 50));
  EXPECT_EQ(At(101, 50), 0x7FFF);
  EXPECT_EQ(At(179, 109), 0x7FFF);
  EXPECT_EQ(At(180, 109), World(kLeft + 180, kTop + 109));
  EXPECT_EQ(At(199, 149), 0x7FFF);
  // Nothing lands on the screen outside the game area.
  EXPECT_EQ(screen.Row(kTop + 150)[kLeft + 160], World(kLeft + 160, kTop + 150));
  EXPECT_EQ(screen.Row(kTop + 140)[kLeft + 200], World(kLeft + 200, kTop + 140));
}

TEST_F(GumpDrawingTest, WindowsUnderAnOpaqueOneShowOnlyThroughItsClearPixels) {
  Open(0, 0, 100, 100);  // 0x7FFF
  auto* above = manager.Add(std::make_unique<Window>(20, 20, 60, 60, 0x001F));
  above->frames[0].Set(0, 0, 0);   // a clear corner
  above->frames[0].Set(5, 10, 0);  // a hole in a row off the middle
  Draw(manager);
  EXPECT_EQ(At(20, 20), 0x7FFF);
  EXPECT_EQ(At(25, 30), 0x7FFF);
  EXPECT_EQ(At(26, 30), 0x001F);
  EXPECT_EQ(At(50, 50), 0x001F);
  EXPECT_EQ(At(79, 79), 0x001F);
  EXPECT_EQ(At(80, 79), 0x7FFF);
  EXPECT_EQ(At(10, 10), 0x7FFF);
  // Raised, the lower one covers the other wholly.
  manager.gumps().back()->BringToFront(true);
  Draw(manager);
  EXPECT_EQ(At(50, 50), 0x7FFF);
}

TEST_F(GumpDrawingTest, MovingAGumpMarksBothPlacesForRedrawing) {
  Window* window = Open(10, 10, 20, 20);
  (void)buffer.TakeDirtyPieces();
  window->Move(50, 0, true, nullptr, true);
  Rect covered;
  for (const Rect& piece : buffer.TakeDirtyPieces()) covered = covered.Union(piece);
  EXPECT_EQ(covered, (Rect{10, 10, 80, 30}));
}

TEST_F(GumpDrawingTest, TooltipShowsAfterTheDelayBesideThePointer) {
  const data::AsciiFonts fonts = BlockFonts();
  const data::HueTable hues;
  HelpFor help;
  NullBoxes boxes;
  GumpManager tipped{GumpContext{&art, &fonts, &hues, &boxes, &clock, &settings, &help}};
  tipped.SetScreenSize(200, 150);
  tipped.SetBuffer(&buffer);
  CGump* window = tipped.Add(std::make_unique<Window>(20, 20, 60, 60));
  window->gumpArtId = 0x816;
  art.Put(0x816, testing::Solid(60, 60));
  settings.toolTipPreDelay = 1000;

  tipped.MouseTick(30, 30);
  Draw(tipped);
  clock.Advance(1000);
  tipped.MouseTick(30, 30);
  Draw(tipped);
  EXPECT_EQ(At(30 + ToolTips::kCursorWidth, 30), 0x7FFF) << "not before the delay";
  // Past the delay the redraw is asked for by the tick itself, without any other change.
  clock.Advance(1);
  (void)buffer.TakeDirtyPieces();
  tipped.MouseTick(30, 30);
  EXPECT_FALSE(buffer.TakeDirtyPieces().empty());
  Draw(tipped);
  EXPECT_EQ(At(30 + ToolTips::kCursorWidth, 30), 0x4210);  // the box's border
  tipped.SetBuffer(nullptr);
}

// A picture copied into another keeps its transparent pixels out and whatever falls
// outside the destination, on any side and however far, is dropped.
TEST(BlitInto, CopiesOpaquePixelsAndClipsOnEverySide) {
  Bitmap picture(3, 2);  // 1 2 3 / 4 0 6: the middle of the lower row is transparent
  picture.pixels = {1, 2, 3, 4, 0, 6};
  struct Case {
    int x, y;
    std::vector<uint16_t> expected;  // the 4 x 3 destination, 9 where it was untouched
  };
  const Case cases[] = {
      {0, 0, {1, 2, 3, 9, 4, 9, 6, 9, 9, 9, 9, 9}},
      {2, 1, {9, 9, 9, 9, 9, 9, 1, 2, 9, 9, 4, 9}},
      {-2, -1, {6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {3, 2, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1}},
      {4, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {0, -2, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {-2147483647, 2147483647, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    Bitmap destination(4, 3);
    std::fill(destination.pixels.begin(), destination.pixels.end(), uint16_t(9));
    BlitInto(destination, picture, c.x, c.y);
    EXPECT_EQ(destination.pixels, c.expected) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace kv::gumps
