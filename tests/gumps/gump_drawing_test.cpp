// The gump layer over the world: drawn whole into the ring buffer, the world put back
// after the frame is shown, and the tooltip after its delay.
#include <gtest/gtest.h>

#include "gumps/gump_test_support.h"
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
  GumpDrawingTest() {
    for (int y = 0; y < buffer.height(); ++y) {
      for (int x = 0; x < buffer.width(); ++x) buffer.At(x, y) = uint16_t(0x0100 + x + y);
    }
    (void)buffer.TakeDirtyPieces();
    manager.SetBuffer(&buffer);
  }
  ~GumpDrawingTest() override { manager.SetBuffer(nullptr); }
  bool WorldIntact() const {
    for (int y = 0; y < buffer.height(); ++y) {
      for (int x = 0; x < buffer.width(); ++x) {
        if (buffer.At(x, y) != uint16_t(0x0100 + x + y)) return false;
      }
    }
    return true;
  }
  render::BackBuffer buffer{200, 150};
};

TEST_F(GumpDrawingTest, GumpsAreDrawnAcrossTheWrapAndTheWorldComesBack) {
  buffer.SetStart(buffer.width() * 70 + 130);  // the ring wraps inside the window below
  for (int y = 0; y < buffer.height(); ++y) {
    for (int x = 0; x < buffer.width(); ++x) buffer.At(x, y) = uint16_t(0x0100 + x + y);
  }
  Window* window = Open(100, 50, 80, 60);
  window->frames[0].Set(0, 0, 0);  // a transparent corner keeps the world
  Open(120, 60, 20, 20);
  manager.DrawOver(buffer, {buffer.area()});
  EXPECT_EQ(buffer.At(100, 50), uint16_t(0x0100 + 150));
  EXPECT_EQ(buffer.At(101, 50), 0x7FFF);
  EXPECT_EQ(buffer.At(179, 109), 0x7FFF);
  EXPECT_EQ(buffer.At(180, 109), uint16_t(0x0100 + 289));
  manager.AfterPresent(buffer);
  EXPECT_TRUE(WorldIntact());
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
  tipped.SetBuffer(&buffer);
  CGump* window = tipped.Add(std::make_unique<Window>(20, 20, 60, 60));
  window->gumpArtId = 0x816;
  art.Put(0x816, testing::Solid(60, 60));
  settings.toolTipPreDelay = 1000;

  tipped.MouseTick(30, 30);
  tipped.DrawOver(buffer, {buffer.area()});
  tipped.AfterPresent(buffer);
  clock.Advance(1000);
  tipped.MouseTick(30, 30);
  tipped.DrawOver(buffer, {buffer.area()});
  EXPECT_EQ(buffer.At(30 + ToolTips::kCursorWidth, 30), 0x7FFF) << "not before the delay";
  tipped.AfterPresent(buffer);
  // Past the delay the redraw is asked for by the tick itself, without any other change.
  clock.Advance(1);
  (void)buffer.TakeDirtyPieces();
  tipped.MouseTick(30, 30);
  EXPECT_FALSE(buffer.TakeDirtyPieces().empty());
  tipped.DrawOver(buffer, {buffer.area()});
  EXPECT_EQ(buffer.At(30 + ToolTips::kCursorWidth, 30), 0x4210);  // the box's border
  tipped.AfterPresent(buffer);
  EXPECT_TRUE(WorldIntact());
  tipped.SetBuffer(nullptr);
}

}  // namespace
}  // namespace kv::gumps
