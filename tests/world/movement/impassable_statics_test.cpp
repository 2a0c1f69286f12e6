// Impassable statics of the demo world keep walkers out of their cells, for the client
// and the stand-in server alike. A blocker with no height standing at the ground's own
// altitude would leave the ground under it standing: the fountain's basin once let
// walkers across its water that way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "demo_ids.h"
#include "demo_steps.h"

namespace kv::world::movement::testing {
namespace {

constexpr int kSpan = 12;
// Altitudes closer than a walker's headroom are on the same storey.
constexpr int kStorey = 16;

struct Blocker {
  int x;
  int y;
  int z;
  uint16_t graphic;
};

std::string Describe(const Blocker& b) {
  std::ostringstream text;
  text << "0x" << std::hex << b.graphic << std::dec << " at (" << b.x << ", " << b.y << ", " << b.z
       << ")";
  return text.str();
}

// Every impassable static standing on the ground (no higher than the lowest altitude a
// walker stands at in its cell) in the loaded square of cells around (cx, cy).
std::vector<Blocker> GroundBlockersAround(const WorldManager& world, int cx, int cy) {
  std::vector<Blocker> found;
  for (int y = cy - kSpan; y <= cy + kSpan; ++y) {
    for (int x = cx - kSpan; x <= cx + kSpan; ++x) {
      const std::set<int> altitudes = StandingAltitudes(world, x, y);
      if (altitudes.empty()) continue;
      for (const CellObject* o = world.cells().HeadAt(x, y); o; o = o->cellNext) {
        if (o->x != x || o->y != y || !o->IsGameObject() || o->IsMobile()) continue;
        if (!(o->GetTileFlags() & data::tile_flags::kImpassable)) continue;
        const auto& object = static_cast<const GameObject&>(*o);
        if (object.z <= *altitudes.begin()) found.push_back({x, y, object.z, object.graphic});
      }
    }
  }
  return found;
}

// A side cell of the ring two cells out from the spout (not a corner).
bool AlongTheRing(int dx, int dy) {
  return (std::abs(dx) == 2 && std::abs(dy) <= 1) || (std::abs(dy) == 2 && std::abs(dx) <= 1);
}

class ImpassableStatics : public ::testing::Test {
 protected:
  void SetUp() override {
    steps_ = std::make_unique<DemoSteps>(DemoInstallDirectory());
    ASSERT_TRUE(steps_->ok()) << steps_->error();
  }

  // Steps into the blocker's cell from each walkable neighbour on its storey; counts
  // the steps tried and reports those that either side lets through.
  void WalkInto(const Blocker& b, int& tried, std::ostringstream& failures) {
    for (int d = 0; d < 8; ++d) {
      const TileOffset o = DirectionOffset(d);
      const int fromX = b.x - o.dx, fromY = b.y - o.dy;
      for (int z : StandingAltitudes(steps_->world(), fromX, fromY)) {
        if (std::abs(z - b.z) >= kStorey || !steps_->Walkable(fromX, fromY, z)) continue;
        ++tried;
        const bool client = steps_->ClientStep(fromX, fromY, z, d).has_value();
        const bool server = steps_->ServerStep(fromX, fromY, z, d).has_value();
        if ((client || server) && failures.tellp() < 2000) {
          failures << Describe(b) << " entered from (" << fromX << ", " << fromY << ", " << z
                   << ") by" << (client ? " the client" : "") << (server ? " the server" : "")
                   << "\n";
        }
      }
    }
  }

  std::unique_ptr<DemoSteps> steps_;
};

TEST_F(ImpassableStatics, TheFountainsBasinIsRefusedFromEverySide) {
  const demo::Place f = demo::kFountain;
  steps_->LoadAround(f.x, f.y);
  int refused = 0;
  // Around the basin (the spout's 3 x 3) on the square: every step towards a basin cell
  // is refused, while the step on around the basin is open, so the refusals come from
  // the basin and not from the place the walker stands on.
  for (int y = f.y - 2; y <= f.y + 2; ++y) {
    for (int x = f.x - 2; x <= f.x + 2; ++x) {
      const bool ring = std::abs(x - f.x) == 2 || std::abs(y - f.y) == 2;
      if (!ring || !steps_->Walkable(x, y, f.z)) continue;
      for (int d = 0; d < 8; ++d) {
        const TileOffset o = DirectionOffset(d);
        const int tx = x + o.dx, ty = y + o.dy;
        const bool intoBasin = std::abs(tx - f.x) <= 1 && std::abs(ty - f.y) <= 1;
        const std::optional<int> client = steps_->ClientStep(x, y, f.z, d);
        const std::optional<int> server = steps_->ServerStep(x, y, f.z, d);
        const std::string where =
            "(" + std::to_string(x) + ", " + std::to_string(y) + ") direction " + std::to_string(d);
        if (intoBasin) {
          EXPECT_FALSE(client) << "client walks into the basin from " << where;
          EXPECT_FALSE(server) << "server walks into the basin from " << where;
          ++refused;
        } else if (d % 2 == 0 && AlongTheRing(tx - f.x, ty - f.y)) {
          EXPECT_EQ(client, f.z) << where;
          EXPECT_EQ(server, f.z) << where;
        }
      }
    }
  }
  // Each side: 2 + 3 + 2 steps from its three cells; each corner: 1, but a lamp post
  // stands on the south-west one.
  EXPECT_EQ(refused, 4 * 7 + 3);
}

TEST_F(ImpassableStatics, NoneOnTheGroundCanBeWalkedIntoFromItsStorey) {
  struct Area {
    int x0, y0, x1, y1;
  };
  // The island with its shore, and the keep.
  const Area areas[] = {{1040, 1040, 1256, 1256}, {demo::kKeepX0, demo::kKeepY0, 5190, 190}};
  int blockers = 0;
  int tried = 0;
  bool basin = false;
  std::ostringstream failures;
  for (const Area& area : areas) {
    for (int cy = area.y0; cy <= area.y1 + kSpan; cy += 2 * kSpan + 1) {
      for (int cx = area.x0; cx <= area.x1 + kSpan; cx += 2 * kSpan + 1) {
        steps_->LoadAround(cx, cy);
        for (const Blocker& b : GroundBlockersAround(steps_->world(), cx, cy)) {
          ++blockers;
          basin = basin ||
                  (b.graphic >= demo::kStaticWaterFirst && b.graphic <= demo::kStaticWaterLast);
          WalkInto(b, tried, failures);
        }
      }
    }
  }
  EXPECT_TRUE(basin) << "the fountain's water was not among the blockers";
  // Walls, fences, rails, trees, rocks, furniture: many of each kind.
  EXPECT_GT(blockers, 1000);
  EXPECT_GT(tried, 3 * blockers);
  EXPECT_TRUE(failures.str().empty()) << failures.str();
}

}  // namespace
}  // namespace kv::world::movement::testing
