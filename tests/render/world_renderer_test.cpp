// The renderer's frames copy only what changed to the screen: after any run of world
// changes, scrolls and overlay moves, the screen must equal the whole world copied
// afresh with the overlay drawn once over it.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/display.h"
#include "render/frame_layers.h"
#include "render/world_renderer.h"
#include "view_fixture.h"

namespace kv::render::testing {
namespace {

// Halves what lies under its box: drawn twice over the same pixels it shows.
class HalvingOverlay final : public FrameOverlay {
 public:
  explicit HalvingOverlay(BackBuffer& buffer) : buffer_(buffer) {}

  // Like a window, a move marks its old and new places for the next frame.
  void MoveTo(const Rect& box) {
    buffer_.AddDirtyRect(box_);
    box_ = box;
    buffer_.AddDirtyRect(box_);
  }
  void DrawOver(platform::Surface16& screen, const Rect& gameArea) override {
    drawn_.clear();
    DrawOn(screen, gameArea);
    if (!box_.empty()) drawn_.push_back(box_);
  }
  std::span<const Rect> DrawnAreas() const override { return drawn_; }
  void DrawOn(platform::Surface16& screen, const Rect& gameArea) const {
    const Rect box = box_.Offset(gameArea.left, gameArea.top).Intersect(gameArea);
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) screen.Row(y)[x] = (screen.Row(y)[x] >> 1) & 0x3DEF;
  }

 private:
  BackBuffer& buffer_;
  Rect box_;
  std::vector<Rect> drawn_;
};

class WorldRendererTest : public ViewTest {
 protected:
  void SetUp() override {}
};

TEST_F(WorldRendererTest, EveryFrameShowsTheWholeWorldWithTheOverlayDrawnOnce) {
  SetLandArt(kGrass, kGrassColour);
  for (int y = kPlayerY - 30; y <= kPlayerY + 30; ++y)
    for (int x = kPlayerX - 30; x <= kPlayerX + 30; ++x) data.SetCell(x, y, kGrass, 0);
  SetStaticArt(kCrate, 20, 30, 0x001F);
  PlacePlayerAndLoad();
  WorldRenderer renderer(world, art, hues);
  HalvingOverlay overlay(renderer.buffer());
  renderer.SetOverlay(&overlay);
  std::unique_ptr<platform::Display> display = platform::MakeHeadlessDisplay({});
  world::ItemObject* crate = Announce(0x40000001, kCrate, kPlayerX + 2, kPlayerY, 0);

  std::mt19937 random(11);
  std::uniform_int_distribution<int> step(-3, 3), corner(-40, 640), size(0, 200), roll(0, 9);
  for (int frame = 0; frame < 60; ++frame) {
    world.SetPosition(*crate, kPlayerX + step(random), kPlayerY + step(random), 0);
    const int choice = roll(random);
    if (choice < 5) {
      const int left = corner(random), top = corner(random) * 3 / 4;
      overlay.MoveTo({left, top, left + size(random), top + size(random)});
    } else if (choice == 5) {
      overlay.MoveTo({});
    } else if (choice == 6) {
      world.SetPosition(world.player(), kPlayerX + step(random), kPlayerY + step(random), 0);
    }
    renderer.Redraw(*display);

    platform::Surface16 expected;
    const Rect gameArea = renderer.buffer().Present(expected);
    overlay.DrawOn(expected, gameArea);
    ASSERT_EQ(display->Screen().width, expected.width);
    ASSERT_TRUE(display->Screen().pixels == expected.pixels) << "frame " << frame;
  }
}

}  // namespace
}  // namespace kv::render::testing
