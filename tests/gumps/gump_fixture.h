#pragma once
// A gump manager over small synthetic art, two fonts and two hues, with no back buffer.
#include <memory>
#include <vector>

#include "data/pictures/picture_builders.h"
#include "data/pictures/recording_boxes.h"
#include "gumps/gump_manager.h"
#include "render/back_buffer.h"

namespace kv::gumps::test {

// Every printable glyph of fonts 1 and 10 is a block this wide and high.
inline constexpr int kGlyphWidth = 4;
inline constexpr int kGlyphHeight = 6;
inline constexpr uint16_t kInk = 0x7FFF;
// What every colour of these hues becomes.
inline constexpr uint16_t kDisabledColour = 0x1234;
inline constexpr uint16_t kTextColour = 0x0421;

inline Bitmap Solid(int width, int height, uint16_t colour) {
  Bitmap b(width, height);
  std::fill(b.pixels.begin(), b.pixels.end(), colour);
  return b;
}

// A window that closes on a right click and counts what its children report.
class TestWindow : public CGump {
 public:
  TestWindow(int x, int y, int width, int height) : CGump(x, y, width, height, 1) {
    std::fill(frames[0].pixels.begin(), frames[0].pixels.end(), uint16_t(0x0010));
  }
  void OnLeftDown(int, int) override { ++leftDowns; }
  void OnRightUp(int, int) override {
    ReleaseCapture();
    Close();
  }
  void OnChildCommand(CGump& child) override { commands.push_back(&child); }
  void OnScroll(int position, int range) override { scrolls.emplace_back(position, range); }
  void OnScrollEnd(int position, int range, CGump&) override {
    scrollEnds.emplace_back(position, range);
  }
  void OnTab(CGump&) override { keys.push_back("tab"); }
  void OnEnter(CGump&) override { keys.push_back("enter"); }
  void OnEscape(CGump&) override { keys.push_back("escape"); }

  int leftDowns = 0;
  std::vector<CGump*> commands;
  std::vector<std::pair<int, int>> scrolls;
  std::vector<std::pair<int, int>> scrollEnds;
  std::vector<std::string> keys;
};

struct GumpFixture {
  GumpFixture() {
    LoadFonts();
    LoadHue(0x3C0, kDisabledColour);
    LoadHue(0x386, kTextColour);
    context.art = &art;
    context.fonts = &fonts;
    context.hues = &hues;
    context.boxes = &boxes;
    context.clock = &clock;
    context.busy = &busy;
    manager = std::make_unique<GumpManager>(context);
  }

  void LoadFonts() {
    std::vector<std::pair<uint8_t, kv::test::GlyphSpec>> glyphs;
    for (int code = 32; code < 127; ++code)
      glyphs.push_back({uint8_t(code), {kGlyphWidth, kGlyphHeight, 0, kInk}});
    const kv::test::ByteVector font = kv::test::EncodeFontGlyphs(glyphs);
    kv::test::ByteVector file{0, 1};  // font 0 absent, font 1
    file.insert(file.end(), font.begin(), font.end());
    file.insert(file.end(), 8, 0);  // fonts 2 to 9 absent
    file.push_back(1);              // font 10
    file.insert(file.end(), font.begin(), font.end());
    fonts.Load(file);
  }

  void LoadHue(uint16_t hue, uint16_t colour) {
    const int index = hue - 1;
    kv::test::ByteVector group(8 * 88, 0);
    for (int i = 0; i < 32; ++i) {
      group[size_t((index % 8) * 88 + 2 * i)] = uint8_t(colour);
      group[size_t((index % 8) * 88 + 2 * i + 1)] = uint8_t(colour >> 8);
    }
    hues.ApplyPatchGroup(uint32_t(index / 8), group);
  }

  // Draws every gump into a fresh buffer.
  render::BackBuffer Drawn() {
    render::BackBuffer buffer;
    manager->DrawGumps(buffer, buffer.area());
    return buffer;
  }

  // A press and release at one screen point.
  void Click(int x, int y) {
    manager->LeftDown(x, y);
    manager->LeftUp(x, y);
  }

  bool Alive(const CGump* gump) const {
    for (const auto& g : manager->gumps()) {
      if (g.get() == gump) return true;
      for (const auto& c : g->children())
        if (c.get() == gump) return true;
    }
    return false;
  }

  MemoryGumpArtSource art;
  data::AsciiFonts fonts;
  data::HueTable hues;
  kv::test::RecordingBoxes boxes;
  platform::ManualClock clock;
  BusyCount busy;
  GumpContext context;
  std::unique_ptr<GumpManager> manager;
};

}  // namespace kv::gumps::test
