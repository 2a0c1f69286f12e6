#pragma once
// The redraw of the game tick: the view follows the player, the hiding state and the
// mobiles' pictures are brought up to date, the world is drawn inside every dirty
// piece of the back buffer, whatever lies over the world (gumps) is drawn into the
// same pieces, and the frame is copied to the display's screen and shown.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/hues.h"
#include "platform/display.h"
#include "render/art_cache.h"
#include "render/back_buffer.h"
#include "render/frame_layers.h"
#include "render/screen_output.h"
#include "render/world_view.h"

namespace kv::world {
class WorldManager;
class Weather;
}  // namespace kv::world

namespace kv::render {

class WorldRenderer {
 public:
  using FrameCopy = render::FrameCopy;

  // `world`, `source` and `hues` must outlive the renderer; the view becomes the
  // world's painter.
  WorldRenderer(world::WorldManager& world, ArtSource& source, const data::HueTable& hues,
                ScreenSettings settings = {});

  // Puts the display in the configured mode: scale, full screen, vsync, pixel format.
  void ApplyTo(platform::Display& display);
  // The tick's redraw; shows the frame when anything was drawn.
  void Redraw(platform::Display& display);
  void RequestFullRepaint() { view_.RequestFullRepaint(); }
  // Null unbinds; the parts bound must outlive the binding.
  void SetOverlay(FrameOverlay* overlay) {
    overlay_ = overlay;
    shownOnce_ = false;
  }
  void SetPresenter(FramePresenter* presenter) { presenter_ = presenter; }
  // Rain or snow drawn over the world, under the overlay; a frame is shown every tick
  // while particles fall. Null for none; the weather must outlive the binding.
  void SetWeather(const world::Weather* weather) { weather_ = weather; }

  // The screen as the player sees it, saved as "screenshotNNNN.png" in `directory`.
  std::optional<std::string> SaveScreenshot(platform::Display& display,
                                            const std::string& directory);

  // Taken around every copy into the display's screen (the cursor drawing shares it).
  std::mutex& screenLock() { return screenLock_; }
  WorldView& view() { return view_; }
  BackBuffer& buffer() { return buffer_; }
  ArtCache& art() { return art_; }
  const ScreenLayout& layout() const { return layout_; }

 private:
  world::WorldManager& world_;
  ScreenSettings settings_;
  ScreenLayout layout_;
  BackBuffer buffer_;
  ArtCache art_;
  WorldView view_;
  FrameOverlay* overlay_ = nullptr;
  FramePresenter* presenter_ = nullptr;
  const world::Weather* weather_ = nullptr;
  bool weatherShown_ = false;
  std::mutex screenLock_;
  bool shownOnce_ = false;

  // What the last frame left on the screen, so that the next one copies only what
  // changed: the pieces the world redrew and the places the overlay drew over.
  struct ShownFrame {
    const uint16_t* pixels = nullptr;
    uint64_t generation = 0;
    int bufferStart = 0;
    std::vector<Rect> overlayAreas;
  };
  bool NeedsWholeCopy(const platform::Surface16& screen) const;
  Rect CopyFrame(platform::Surface16& screen, bool whole, const std::vector<Rect>& pieces);
  ShownFrame shown_;
  std::vector<Rect> areas_;
};

}  // namespace kv::render
