#pragma once
// What the player sees: hues, the art cache and the world view drawn into the back
// buffer and shown on the display every tick.
#include <memory>
#include <optional>
#include <string>

#include "config/settings.h"
#include "data/file_manager.h"
#include "data/hues.h"
#include "platform/display.h"
#include "render/art_cache.h"
#include "render/world_renderer.h"
#include "world/world_manager.h"

namespace kv::app {

// The view's options the configuration sets: blood censoring and the circle of
// transparency.
render::ViewOptions ViewOptionsFrom(const config::Settings& settings);

class ViewSession {
 public:
  ViewSession(data::FileManager& files, const std::string& installDir, world::WorldManager& world,
              const config::Settings& settings);

  // Puts the display in the configured mode.
  void ApplyTo(platform::Display& display) { renderer_->ApplyTo(display); }
  void Redraw(platform::Display& display) { renderer_->Redraw(display); }
  std::optional<std::string> SaveScreenshot(platform::Display& display, const std::string& dir) {
    return renderer_->SaveScreenshot(display, dir);
  }
  render::WorldRenderer& renderer() { return *renderer_; }
  const data::HueTable& hues() const { return hues_; }

 private:
  data::HueTable hues_;
  render::FileArtSource artSource_;
  std::unique_ptr<render::WorldRenderer> renderer_;
};

}  // namespace kv::app
