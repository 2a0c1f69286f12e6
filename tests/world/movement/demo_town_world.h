#pragma once
// The world model over the generated demo install, for the checks and benchmarks that
// walk the demo town (see demo_install_dir.h for where the install comes from).
#include <memory>
#include <string>

#include "data/anim_data.h"
#include "data/file_manager.h"
#include "data/tile_data.h"
#include "demo_install_dir.h"
#include "platform/clock.h"

#include "platform/files.h"
#include "world/events/event_bindings.h"
#include "world/events/null_events.h"
#include "world/mobile_object.h"
#include "world/world_data.h"
#include "world/world_manager.h"
#include "world/world_surroundings.h"

namespace kv::world::movement::testing {

inline std::string DemoInstallDirectory() { return kv::demo_install::Directory(); }

// Nothing above the world, but the player is in it.
class InTheWorld final : public NullEvents {
 public:
  bool InWorld() const override { return true; }
};

class DemoTownWorld {
 public:
  explicit DemoTownWorld(const std::string& installDir) {
    data::DataOptions options;
    options.installDir = installDir;
    files_ = std::make_unique<data::FileManager>(options);
    if (installDir.empty() || files_->OpenAll()) return;
    files_->LoadPatches();
    tiles_ = data::LoadTileData(installDir, files_->TablePatchesOf(data::TableKind::TileData));
    timing.LoadAnimInfo(platform::JoinPath(installDir, "animinfo.mul"));
    data_ = std::make_unique<FileWorldData>(*files_, tiles_);
    bindings_.BindSession(&session_);
    world_ = std::make_unique<WorldManager>(*data_, clock, bindings_);
    world_->SetPlayerSerial(1);
    world_->player().graphic = 0x190;
    ok_ = true;
  }

  bool ok() const { return ok_; }
  WorldManager& world() { return *world_; }

  // The player stands at (x, y, z) with the land and statics around it loaded.
  void PlacePlayer(int x, int y, int z) {
    PlayerObject& player = world_->player();
    if (player.removedFromWorld) {
      world_->SetPosition(player, x, y, z);
    } else {
      player.RemoveFromCell();
      player.x = int16_t(x);
      player.y = int16_t(y);
      player.z = int16_t(z);
      player.PlaceInCell();
    }
    world_->surroundings().LoadAround(x, y);
  }

  platform::ManualClock clock{1000};
  data::AnimInfoTable timing;

 private:
  bool ok_ = false;
  InTheWorld session_;
  EventBindings bindings_;
  std::unique_ptr<data::FileManager> files_;
  data::TileData tiles_;
  std::unique_ptr<FileWorldData> data_;
  std::unique_ptr<WorldManager> world_;
};

}  // namespace kv::world::movement::testing
