#pragma once
// A screen that records presents, and cursor art with hot-spot markers, for the cursor
// tests.
#include <functional>
#include <map>
#include <vector>

#include "data/pictures/picture_builders.h"
#include "platform/display.h"
#include "render/art_cache.h"
#include "render/cursor/cursor_art.h"
#include "render/cursor/cursor_shape_table.h"

namespace kv::test {

class FakeScreen final : public platform::Display {
 public:
  FakeScreen(int width, int height) { screen.Resize(width, height); }
  bool PollEvent(platform::Event&) override { return false; }
  bool WaitEvent(platform::Event&, uint32_t) override { return false; }
  platform::Surface16& Screen() override { return screen; }
  void Present() override {
    ++presents;
    if (onPresent) onPresent();
  }
  void ResizeScreen(int width, int height) override { screen.Resize(width, height); }
  void SetTitle(std::string_view) override {}
  platform::DesktopInfo Desktop() const override { return {}; }
  void ShowSystemCursor(bool) override {}
  void SetFullScreen(bool, int, int) override {}
  void SetVsync(bool) override {}
  void SetScale(int) override {}
  bool Headless() const override { return true; }
  void Raise() override {}

  void Fill(uint16_t base) {
    for (size_t i = 0; i < screen.pixels.size(); ++i) screen.pixels[i] = uint16_t(base + i);
  }

  platform::Surface16 screen;
  int presents = 0;
  std::function<void()> onPresent;
};

class CursorArt final : public render::ArtSource {
 public:
  data::Entry LandArt(uint32_t) override { return {}; }
  data::Entry StaticArt(uint32_t id) override {
    auto found = statics.find(id);
    return found == statics.end() ? data::Entry{} : data::Entry{Bytes(found->second), 0};
  }
  data::Entry Texture(uint32_t) override { return {}; }
  data::Entry Animation(uint32_t) override { return {}; }

  std::map<uint32_t, ByteVector> statics;
};

inline constexpr uint16_t kMarkerDark = 0x0421;

// A `width` x `height` cursor picture of one colour whose hot spot is (hotX, hotY):
// the top row holds a dark pixel and then the green marker at hotX, the left column
// the green marker on row hotY; the picture starts at (1, 1).
inline std::vector<uint16_t> MarkedCursor(int width, int height, int hotX, int hotY,
                                          uint16_t colour) {
  std::vector<uint16_t> image(size_t(width * height), 0);
  for (int y = 1; y < height; ++y)
    for (int x = 1; x < width; ++x) image[size_t(y * width + x)] = colour;
  image[size_t(hotX - 1)] = kMarkerDark;
  image[size_t(hotX)] = render::kHotSpotMarker;
  image[size_t(hotY * width)] = render::kHotSpotMarker;
  return image;
}

// Every cursor graphic as a 9 x 8 picture with its hot spot at (4, 3); each bitmap
// has its own colour: 0x7C00 | index.
inline void AddAllCursorArt(CursorArt& art) {
  for (int i = 0; i < render::kCursorBitmapCount; ++i) {
    art.statics[uint32_t(render::kFirstCursorArt + i)] =
        EncodeStaticImage(9, 8, MarkedCursor(9, 8, 4, 3, uint16_t(0x7C00 | i)));
  }
}

}  // namespace kv::test
