#pragma once
// The demo town as a scene for the world view: the generated install opened through
// the data-file manager, the player standing at the town's start with clothes on, a few
// townsfolk and items around, and a renderer over a headless display.
#include <memory>
#include <string>

#include "data/file_manager.h"
#include "data/hues.h"
#include "data/tile_data.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "render/world_renderer.h"
#include "world/world_data.h"
#include "world/world_manager.h"

namespace kv::bench {

// A generated install: $KV_DEMO_INSTALL when set, else one of this process's own in a
// scratch directory. Empty when it could not be written.
std::string DemoInstallDirectory();

class DemoScene;
// One scene for the whole run, made on first use; null when the install did not open.
DemoScene* SharedDemoScene();

class DemoScene {
 public:
  // The town around (x, y, z), seen from there; `ok()` tells whether the install opened.
  explicit DemoScene(const std::string& installDir, int x, int y, int z);
  bool ok() const { return ok_; }

  world::WorldManager& world() { return *world_; }
  render::WorldRenderer& renderer() { return *renderer_; }
  render::WorldView& view() { return renderer_->view(); }
  platform::Display& display() { return *display_; }
  data::FileManager& files() { return *files_; }
  const data::HueTable& hues() const { return hues_; }
  // Moves the player one cell, as a finished step does, and reloads the surroundings.
  void StepPlayer(int dx, int dy);

 private:
  void Populate(int x, int y, int z);

  bool ok_ = false;
  std::unique_ptr<data::FileManager> files_;
  data::TileData tiles_;
  data::HueTable hues_;
  std::unique_ptr<world::FileWorldData> data_;
  platform::ManualClock clock_{1000};
  std::unique_ptr<world::WorldManager> world_;
  std::unique_ptr<render::FileArtSource> art_;
  std::unique_ptr<render::WorldRenderer> renderer_;
  std::unique_ptr<platform::Display> display_;
};

}  // namespace kv::bench
