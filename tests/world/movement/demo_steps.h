#pragma once
// Steps in the demo world judged by both sides: the client's cell test over its world
// model and the stand-in server's walk check over the same install.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "data/tile_flags.h"
#include "data_terrain.h"
#include "demo_town_world.h"
#include "walk_check.h"
#include "world.h"
#include "world/movement/cell_test.h"

namespace kv::world::movement::testing {

// The altitudes a walker can stand at in a cell: the land's and every surface's.
inline std::set<int> StandingAltitudes(const WorldManager& world, int x, int y) {
  std::set<int> heights;
  for (const CellObject* o = world.cells().HeadAt(x, y); o; o = o->cellNext) {
    if (o->x != x || o->y != y || o->IsMobile() || o->IsEffect()) continue;
    if (o->IsTerrain() || (o->GetTileFlags() & data::tile_flags::kSurface)) {
      heights.insert(o->GetTopZ());
    }
  }
  return heights;
}

class DemoSteps {
 public:
  explicit DemoSteps(const std::string& install) : client_(install) {
    if (!client_.ok()) {
      error_ = "no demo install at '" + install + "'";
      return;
    }
    terrain_ = server::DataTerrain::Open(install, &error_);
    if (!terrain_) return;
    server_ = std::make_unique<server::World>(*terrain_);
    test_ = std::make_unique<CellTest>(client_.world());
  }

  bool ok() const { return test_ != nullptr; }
  const std::string& error() const { return error_; }
  DemoTownWorld& client() { return client_; }
  const WorldManager& world() { return client_.world(); }

  // Loads the client's surroundings of (x, y); cells within 12 of it can then be tested.
  void LoadAround(int x, int y) { client_.PlacePlayer(x, y, 0); }

  std::optional<int> ClientStep(int x, int y, int z, int direction) const {
    return test_->Step(x, y, z, direction, CellMode::Normal);
  }
  std::optional<int> ServerStep(int x, int y, int z, int direction) const {
    const TileOffset o = DirectionOffset(direction);
    return server::StepAltitude(server_->CellAt(x, y), server_->CellAt(x + o.dx, y + o.dy), z,
                                direction);
  }

  // Whether the client lets a walker reach (x, y, z) by a step from some neighbour.
  bool Walkable(int x, int y, int z) {
    for (int d = 0; d < 8; ++d) {
      const TileOffset o = DirectionOffset(d);
      for (int from : StandingAltitudes(world(), x - o.dx, y - o.dy)) {
        if (ClientStep(x - o.dx, y - o.dy, from, d) == z) return true;
      }
    }
    return false;
  }

 private:
  DemoTownWorld client_;
  std::string error_;
  std::unique_ptr<server::DataTerrain> terrain_;
  std::unique_ptr<server::World> server_;
  std::unique_ptr<CellTest> test_;
};

}  // namespace kv::world::movement::testing
