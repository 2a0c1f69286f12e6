// The client's cell test and the stand-in server's walk check must agree on every step
// in the demo world, or the server would reject steps the client predicts (and the
// other way round).
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "data/tile_flags.h"
#include "data_terrain.h"
#include "demo_ids.h"
#include "demo_town_world.h"
#include "walk_check.h"
#include "world.h"
#include "world/land_objects.h"
#include "world/movement/cell_test.h"

namespace kv::world::movement::testing {
namespace {

// The altitudes a walker can stand at in a cell: the land's and every surface's.
std::set<int> StandingAltitudes(const WorldManager& world, int x, int y) {
  std::set<int> heights;
  for (const CellObject* o = world.cells().HeadAt(x, y); o; o = o->cellNext) {
    if (o->x != x || o->y != y || o->IsMobile() || o->IsEffect()) continue;
    if (o->IsTerrain() || (o->GetTileFlags() & data::tile_flags::kSurface)) heights.insert(o->GetTopZ());
  }
  return heights;
}

TEST(ServerAgreement, EveryStepOfTheDemoWorldIsJudgedAlike) {
  const std::string install = DemoInstallDirectory();
  DemoTownWorld client(install);
  ASSERT_TRUE(client.ok()) << "no demo install at '" << install << "'";
  std::string error;
  std::unique_ptr<server::DataTerrain> terrain = server::DataTerrain::Open(install, &error);
  ASSERT_TRUE(terrain) << error;
  const server::World server(*terrain);
  const CellTest test(client.world());

  constexpr int kSpan = 12;
  int compared = 0;
  int disagreements = 0;
  int blockedCount = 0;
  std::ostringstream first;
  // The island from the cave and plateau in the north-west to the hills and meadows in
  // the east, in squares around places the player stands.
  for (int cy = 1052; cy <= 1244; cy += 2 * kSpan + 1) {
    for (int cx = 1040; cx <= 1256; cx += 2 * kSpan + 1) {
      client.PlacePlayer(cx, cy, 0);
      for (int y = cy - kSpan; y <= cy + kSpan; ++y) {
        for (int x = cx - kSpan; x <= cx + kSpan; ++x) {
          const server::CellContents from = server.CellAt(x, y);
          for (int z : StandingAltitudes(client.world(), x, y)) {
            for (int d = 0; d < 8; ++d) {
              const TileOffset o = DirectionOffset(d);
              const std::optional<int> mine = test.Step(x, y, z, d, CellMode::Normal);
              const std::optional<int> theirs =
                  server::StepAltitude(from, server.CellAt(x + o.dx, y + o.dy), z, d);
              ++compared;
              if (!mine) ++blockedCount;
              if (mine == theirs) continue;
              if (++disagreements <= 10) {
                first << "(" << x << ", " << y << ", " << z << ") direction " << d << ": client "
                      << (mine ? std::to_string(*mine) : "blocked") << ", server "
                      << (theirs ? std::to_string(*theirs) : "blocked") << "\n";
              }
            }
          }
        }
      }
    }
  }
  // Both open and blocked steps are compared in numbers.
  EXPECT_GT(compared, 300000);
  EXPECT_GT(blockedCount, 10000);
  EXPECT_EQ(disagreements, 0) << first.str();
}

}  // namespace
}  // namespace kv::world::movement::testing
