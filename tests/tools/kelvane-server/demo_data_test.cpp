// The server's walk checks against the demo install that `kelvane-data generate`
// writes: roads, walls, doors, the inn's stairs, the bridge, the cave and the sea.
// The install is the build tree's shared one (ctest's demo_install fixture).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account_store.h"
#include "data_terrain.h"
#include "demo_ids.h"
#include "demo_town.h"
#include "platform/clock.h"
#include "server_core.h"
#include "world.h"

namespace kv::server {
namespace {

class DemoData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    terrain_ = DataTerrain::Open(KV_DEMO_INSTALL_DIR, &error).release();
    ASSERT_TRUE(terrain_) << error;
  }
  static void TearDownTestSuite() {
    delete terrain_;
    terrain_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(terrain_) << "no demo install at " KV_DEMO_INSTALL_DIR;
    world_ = std::make_unique<World>(*terrain_);
  }

  // Steps along `route` (directions as digits); the position after each step, or
  // nothing from the first refused one on.
  struct Walked {
    Position end;
    size_t steps = 0;
    std::vector<int> altitudes;
  };
  Walked Walk(Position from, const std::string& route) {
    Walked w{from, 0, {}};
    for (char c : route) {
      std::optional<Position> next = world_->TryStep(w.end, c - '0');
      if (!next) break;
      w.end = *next;
      w.altitudes.push_back(next->z);
      ++w.steps;
    }
    return w;
  }

  static Position At(const demo::Place& p) { return {p.x, p.y, p.z}; }

  // Whether a walker can step onto `p` from one of its neighbours.
  bool Enterable(const Position& p) {
    for (int d = 0; d < 8; ++d) {
      const Position from{p.x - kDirectionDx[d], p.y - kDirectionDy[d], p.z};
      std::optional<Position> to = world_->TryStep(from, d);
      if (to && to->x == p.x && to->y == p.y) return true;
    }
    return false;
  }

  static DataTerrain* terrain_;
  std::unique_ptr<World> world_;
};

DataTerrain* DemoData::terrain_ = nullptr;

TEST_F(DemoData, TheStartStandsOnTheRoadToTheCrossing) {
  Walked w = Walk(At(demo::kPlayerStart), "0000");
  EXPECT_EQ(w.steps, 4u);
  EXPECT_EQ(w.end, (Position{demo::kPlayerStart.x, demo::kPlayerStart.y - 4, 0}));
}

TEST_F(DemoData, WallsBlockAndOpenDoorsLetThrough) {
  // North of the store, facing its wall.
  EXPECT_EQ(Walk({1127, 1140, 0}, "4").steps, 0u);
  // Into the inn by its door and up to the taproom's back.
  Walked in = Walk({demo::kInnDoor.x, demo::kInnDoor.y + 2, 0}, "0000");
  EXPECT_EQ(in.steps, 4u);
  EXPECT_EQ(in.end.z, 0);
}

TEST_F(DemoData, TheInnStairsClimbToTheUpperFloor) {
  const Position below{demo::kInnStairsBottom.x - 1, demo::kInnStairsBottom.y, 0};
  Walked w = Walk(below, "200006");
  EXPECT_EQ(w.steps, 6u);
  EXPECT_EQ(w.altitudes, (std::vector<int>{5, 10, 15, 20, 20, 20}));
  EXPECT_EQ(w.end.z, demo::kInnUpstairs.z);
}

TEST_F(DemoData, TheRoadCrossesTheBridge) {
  const int y = demo::kBridgeCentre.y;
  Walked w = Walk({demo::kBridgeCentre.x - 6, y, 0}, "222222222222");
  EXPECT_EQ(w.steps, 12u);
  int highest = -128;
  for (int z : w.altitudes) highest = std::max(highest, z);
  EXPECT_EQ(highest, demo::kBridgeCentre.z);
  EXPECT_EQ(w.end.z, 0);
  // The rails keep walkers on the deck.
  EXPECT_EQ(Walk({demo::kBridgeCentre.x, y - 1, demo::kBridgeCentre.z}, "0").steps, 0u);
}

TEST_F(DemoData, TheCaveFloorLiesUnderThePlateau) {
  Walked w = Walk(At(demo::kCaveMouth), "00000");
  EXPECT_EQ(w.steps, 5u);
  for (int z : w.altitudes) EXPECT_EQ(z, 0);
}

TEST_F(DemoData, TheSeaStopsWalkersLeavingTheIsland) {
  Walked w =
      Walk({demo::kRegionX0 + demo::kSeaBand + 20, demo::kRoadY0 + 1, 0}, std::string(60, '6'));
  EXPECT_LT(w.steps, 60u);
  EXPECT_GT(w.end.x, demo::kRegionX0);
}

TEST_F(DemoData, HousesStandOnFreeLots) {
  const int extent = 4;  // the sign hangs one cell out
  for (Position at : {At(demo::kHouseMultiPlace), kCottagePlace}) {
    for (int y = at.y - extent; y <= at.y + extent; ++y) {
      for (int x = at.x - extent; x <= at.x + extent; ++x) {
        std::vector<TileObject> statics;
        terrain_->Statics(x, y, statics);
        EXPECT_TRUE(statics.empty()) << x << "," << y;
      }
    }
  }
  // Once built, the cottage's walls keep walkers out and its door lets them in.
  Item cottage;
  cottage.serial = world_->NewItemSerial();
  cottage.graphic = 0x4000 | demo::kHouseMulti;
  cottage.multi = demo::kHouseMulti;
  cottage.position = kCottagePlace;
  world_->AddItem(cottage);
  EXPECT_EQ(world_->MultiExtent(*world_->FindItem(cottage.serial)), extent);
  EXPECT_EQ(Walk({kCottagePlace.x, kCottagePlace.y + 5, 0}, "0000").steps, 4u);
  EXPECT_EQ(Walk({kCottagePlace.x + 1, kCottagePlace.y + 5, 0}, "0000").steps, 1u);
}

TEST_F(DemoData, StartsAndTownsfolkStandOnOpenGround) {
  for (const StartingCity& city : StartingCities()) {
    EXPECT_TRUE(Enterable(city.place)) << city.city << ": " << city.building;
  }
  platform::ManualClock clock;
  AccountStore accounts;
  ServerCore core(CoreSettings{}, *terrain_, accounts, clock);
  size_t townsfolk = 0;
  for (const Mobile& mobile : core.world().mobiles()) {
    if (!mobile.wander) continue;
    ++townsfolk;
    EXPECT_TRUE(Enterable(mobile.position)) << mobile.name;
  }
  EXPECT_GE(townsfolk, 3u);
  // Ground items lie where a walker can reach them, not inside walls.
  for (const Item& item : core.world().items()) {
    if (!item.OnGround() || item.multi) continue;
    bool reachable = false;
    for (int d = 0; d < 8 && !reachable; ++d) {
      reachable =
          Enterable({item.position.x + kDirectionDx[d], item.position.y + kDirectionDy[d], 0});
    }
    EXPECT_TRUE(reachable) << std::hex << item.graphic;
  }
}

TEST_F(DemoData, ACrowdAddsWanderersOnOpenGroundWithFiveItemsEach) {
  platform::ManualClock clock;
  AccountStore accounts;
  const ServerCore plain(CoreSettings{}, *terrain_, accounts, clock);
  CoreSettings settings;
  settings.crowd = 200;
  const ServerCore crowded(settings, *terrain_, accounts, clock);
  const auto wanderers = [](const ServerCore& core) {
    size_t n = 0;
    for (const Mobile& mobile : core.world().mobiles()) n += mobile.wander.has_value();
    return n;
  };
  const auto onGround = [](const ServerCore& core) {
    size_t n = 0;
    for (const Item& item : core.world().items()) n += item.OnGround();
    return n;
  };
  EXPECT_EQ(wanderers(crowded), wanderers(plain) + 200);
  EXPECT_EQ(onGround(crowded), onGround(plain) + 1000);
  for (const Mobile& mobile : crowded.world().mobiles()) {
    if (mobile.wander) {
      EXPECT_TRUE(Enterable(mobile.position)) << mobile.name;
    }
  }
}

}  // namespace
}  // namespace kv::server
