// Pathfinding across the demo town with the clicked-path limit of 500 nodes, and the
// cell test every search and walk request runs, beside the stand-in server's walk check
// of the same steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data_terrain.h"
#include "demo_ids.h"
#include "walk_check.h"
#include "world.h"
#include "world/movement/cell_test.h"
#include "world/movement/demo_town_world.h"
#include "world/movement/movement_system.h"
#include "world/movement/path_finder.h"

namespace {

using kv::world::movement::CellMode;
using kv::world::movement::CellTest;
using kv::world::movement::PathFinder;
using kv::world::movement::PathRequest;
using kv::world::movement::testing::DemoTownWorld;

constexpr kv::demo::Place kStart = kv::demo::kPlayerStart;

DemoTownWorld* Town() {
  static std::unique_ptr<DemoTownWorld> town = [] {
    auto made =
        std::make_unique<DemoTownWorld>(kv::world::movement::testing::DemoInstallDirectory());
    if (made->ok()) made->PlacePlayer(kStart.x, kStart.y, kStart.z);
    return made;
  }();
  return town->ok() ? town.get() : nullptr;
}

struct Route {
  const char* name;
  kv::demo::Place goal;
};

// From the player's start on the south road: into the store past its counter, up to the
// inn's door, east along the road, and to a place high above the square that nothing
// reaches (the search runs to its limit).
const Route kRoutes[] = {
    {"store counter", {kv::demo::kStoreCounter.x, kv::demo::kStoreCounter.y + 1, 0}},
    {"inn door", kv::demo::kInnDoor},
    {"east road", {1161, 1152, 0}},
    {"out of reach", {1150, 1150, 60}},
};

void BM_FindPath500(benchmark::State& state) {
  DemoTownWorld* town = Town();
  if (!town) return state.SkipWithError("no demo install");
  const Route& route = kRoutes[state.range(0)];
  CellTest cells(town->world());
  PathFinder finder(cells);
  PathRequest request;
  request.startX = kStart.x;
  request.startY = kStart.y;
  request.startZ = kStart.z;
  request.goalX = route.goal.x;
  request.goalY = route.goal.y;
  request.goalZ = route.goal.z;
  request.nodeLimit = 500;
  request.tolerance = 1;
  int steps = -1;
  for (auto _ : state) {
    const auto* goal = finder.FindPath(request);
    steps = goal ? int(goal->g) : -1;
    benchmark::DoNotOptimize(goal);
  }
  state.SetLabel(route.name);
  state.counters["steps"] = steps;
  state.counters["nodes taken"] = finder.nodesTaken();
  state.counters["nodes made"] = double(finder.nodesMade());
}
BENCHMARK(BM_FindPath500)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Every cell and direction of the 25 x 25 square around the start, from the land.
struct Step {
  int x, y, z, direction;
};
std::vector<Step> Steps() {
  std::vector<Step> steps;
  for (int y = kStart.y - 12; y <= kStart.y + 12; ++y) {
    for (int x = kStart.x - 12; x <= kStart.x + 12; ++x) {
      for (int d = 0; d < 8; ++d) steps.push_back({x, y, 0, d});
    }
  }
  return steps;
}

void BM_CellTest(benchmark::State& state) {
  DemoTownWorld* town = Town();
  if (!town) return state.SkipWithError("no demo install");
  const CellTest cells(town->world());
  const std::vector<Step> steps = Steps();
  for (auto _ : state) {
    for (const Step& s : steps)
      benchmark::DoNotOptimize(cells.Step(s.x, s.y, s.z, s.direction, CellMode::Normal));
  }
  state.SetItemsProcessed(int64_t(state.iterations() * steps.size()));
  state.SetLabel("items = steps tested");
}
BENCHMARK(BM_CellTest)->Unit(benchmark::kMicrosecond);

// The search's form: the start cell read once for all eight directions.
void BM_CellTestAllDirections(benchmark::State& state) {
  DemoTownWorld* town = Town();
  if (!town) return state.SkipWithError("no demo install");
  const CellTest cells(town->world());
  const std::vector<Step> steps = Steps();
  kv::world::movement::StepResults results;
  for (auto _ : state) {
    for (size_t i = 0; i < steps.size(); i += 8) {
      cells.StepAll(steps[i].x, steps[i].y, steps[i].z, CellMode::Normal, results);
      benchmark::DoNotOptimize(results);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations() * steps.size()));
}
BENCHMARK(BM_CellTestAllDirections)->Unit(benchmark::kMicrosecond);

void BM_ServerWalkCheck(benchmark::State& state) {
  std::string error;
  static std::unique_ptr<kv::server::DataTerrain> terrain =
      kv::server::DataTerrain::Open(kv::world::movement::testing::DemoInstallDirectory(), &error);
  if (!terrain) return state.SkipWithError("no demo install");
  const kv::server::World world(*terrain);
  const std::vector<Step> steps = Steps();
  for (auto _ : state) {
    for (const Step& s : steps) {
      const kv::world::TileOffset o = kv::world::DirectionOffset(s.direction);
      benchmark::DoNotOptimize(kv::server::StepAltitude(
          world.CellAt(s.x, s.y), world.CellAt(s.x + o.dx, s.y + o.dy), s.z, s.direction));
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations() * steps.size()));
}
BENCHMARK(BM_ServerWalkCheck)->Unit(benchmark::kMicrosecond);

// The player walks east and west across the square, one request at a time: the request,
// the ticks that animate it (with the land and statics reloaded around each new cell)
// and its acknowledgement. Turning round at either end is a request of its own.
void BM_PlayerStep(benchmark::State& state) {
  DemoTownWorld* town = Town();
  if (!town) return state.SkipWithError("no demo install");
  struct NoSend final : kv::world::movement::StepSender {
    void SendWalkRequest(uint8_t, uint8_t) override {}
    void SendWalkResync() override {}
  } sender;
  kv::world::movement::SplitMixRandom random;
  kv::world::movement::MovementSystem movement(
      {town->world(), town->timing, town->clock, sender, random});
  kv::world::PlayerObject& player = town->world().player();
  player.direction = 2;
  int direction = 2;
  int ticks = 0;
  for (auto _ : state) {
    if (direction != 6 && player.x >= kStart.x + 3) direction = 6;
    if (direction != 2 && player.x <= kStart.x - 3) direction = 2;
    if (!movement.RequestStep(direction + 1, kv::world::movement::RunMode::Walk)) {
      return state.SkipWithError("step refused");
    }
    const uint8_t sequence = movement.walk().state().queue[0].sequence;
    while (!movement.walk().AllStepsAnimated()) {
      movement.UpdateMovement(town->clock.TickCount());
      ++ticks;
    }
    movement.AcknowledgeStep(sequence);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks per request"] = double(ticks) / double(state.iterations());
  movement.ResetWalk(kStart.x, kStart.y, kStart.z);
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
