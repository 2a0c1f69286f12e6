#pragma once
// Small gumps and a manager for the gump tests: solid pictures, no files.
#include <memory>

#include "gumps/gump.h"
#include "gumps/gump_manager.h"
#include "platform/clock.h"

namespace kv::gumps::testing {

// A solid picture of that size (every pixel `colour`).
inline Bitmap Solid(int width, int height, uint16_t colour = 0x7FFF) {
  Bitmap b(width, height);
  std::fill(b.pixels.begin(), b.pixels.end(), colour);
  return b;
}

// A window that can be dragged by its frame and closes on a right click.
class Window : public CGump {
 public:
  Window(int x, int y, int w, int h, uint16_t colour = 0x7FFF) : CGump(x, y, w, h) {
    frames[0] = Solid(w, h, colour);
  }
  void OnLeftDown(int x, int y) override { BeginDrag(x, y); }
  void OnLeftUp(int, int) override { EndDrag(); }
  void OnRightUp(int, int) override {
    ReleaseCapture();
    Close();
  }
  void OnMouseIdle() override { ++idles; }
  int idles = 0;
};

struct ManagerFixture {
  platform::ManualClock clock{1000};
  config::Settings settings;
  MemoryGumpArtSource art;
  GumpManager manager{GumpContext{&art, nullptr, nullptr, nullptr, &clock, &settings, nullptr}};

  Window* Open(int x, int y, int w, int h) {
    return manager.Add(std::make_unique<Window>(x, y, w, h));
  }
};

}  // namespace kv::gumps::testing
