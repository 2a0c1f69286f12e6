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
#include "render/screen_output.h"
#include "render/world_view.h"

namespace kv::world {
class WorldManager;
}

namespace kv::render {

class WorldRenderer {
 public:
  // Draws over the world inside the pieces just redrawn (all unbroken in the ring).
  using Overlay = std::function<void(BackBuffer& buffer, const std::vector<Rect>& pieces)>;
  // Shows a frame: runs `copy` into the display's screen (under the screen lock) and
  // presents it. The cursor takes this over so it is drawn back on top of each frame.
  using FrameCopy = std::function<void(platform::Surface16& screen)>;
  using Presenter = std::function<void(platform::Display& display, const FrameCopy& copy)>;

  // `world`, `source` and `hues` must outlive the renderer; the view becomes the
  // world's painter.
  WorldRenderer(world::WorldManager& world, ArtSource& source, const data::HueTable& hues,
                ScreenSettings settings = {});

  // Puts the display in the configured mode: scale, full screen, vsync, pixel format.
  void ApplyTo(platform::Display& display);
  // The tick's redraw; shows the frame when anything was drawn.
  void Redraw(platform::Display& display);
  void RequestFullRepaint() { view_.RequestFullRepaint(); }
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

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
  Overlay overlay_;
  Presenter presenter_;
  std::mutex screenLock_;
  bool shownOnce_ = false;
};

}  // namespace kv::render
