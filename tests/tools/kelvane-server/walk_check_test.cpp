// The server's step test: what a walker can enter and at which altitude it stands.
#include "walk_check.h"

#include <gtest/gtest.h>

#include "data/tile_flags.h"
#include "flat_terrain.h"
#include "world.h"

namespace kv::server {
namespace {

namespace tf = data::tile_flags;

// Flat land has all four corners at z, so it has no slope. The z value is narrowed to int8_t, and
// id defaults to 3; the cases pass other ids to test land the check ignores.
LandCell Flat(int z, uint32_t flags = 0, uint16_t id = 3) {
  LandCell land;
  land.id = id;
  land.corners = {int8_t(z), int8_t(z), int8_t(z), int8_t(z)};
  land.flags = flags;
  return land;
}

// Every object uses the same graphic. Only its base z, height and flags vary between cases.
TileObject Object(int z, int height, uint32_t flags) { return TileObject{0x100, z, height, flags}; }

CellContents Cell(LandCell land, std::vector<TileObject> objects = {}) {
  return CellContents{land, std::move(objects)};
}

// Each case steps from `from` at startZ into `to`, expecting the altitude stood at, or nullopt if
// the step is refused.
TEST(WalkCheck, CellsAndAltitudes) {
  const uint32_t wall = tf::kImpassable;
  const uint32_t floor = tf::kSurface;
  const uint32_t stair = tf::kSurface | tf::kBridge;
  struct Case {
    const char* what;
    CellContents from;
    int startZ;
    CellContents to;
    std::optional<int> z;
  };
  // The cases pin down several limits. With this final argument, a floor two up is reached and one
  // three up is not. A wall based at 12 with height 4 blocks, but one based at 16 does not. A
  // table that is both impassable and a surface still blocks. A 10-high stair at z 0 is stood on
  // at 5, and the next one at z 5 is stood on at 10.
  const Case cases[] = {
      {"open grass", Cell(Flat(0)), 0, Cell(Flat(0)), 0},
      {"grass two up", Cell(Flat(0)), 0, Cell(Flat(2)), 2},
      {"off the map", Cell(Flat(0)), 0, CellContents{}, std::nullopt},
      {"impassable land", Cell(Flat(0)), 0, Cell(Flat(0, tf::kImpassable)), std::nullopt},
      {"a wall", Cell(Flat(0)), 0, Cell(Flat(0), {Object(0, 20, wall)}), std::nullopt},
      {"a table", Cell(Flat(0)), 0, Cell(Flat(0), {Object(0, 6, wall | floor)}), std::nullopt},
      {"a decal", Cell(Flat(0)), 0, Cell(Flat(0), {Object(0, 0, 0)}), 0},
      {"a floor two up", Cell(Flat(0)), 0, Cell(Flat(0), {Object(2, 0, floor)}), 2},
      {"a floor three up", Cell(Flat(0)), 0, Cell(Flat(0), {Object(3, 0, floor)}), std::nullopt},
      {"a low beam", Cell(Flat(0)), 0, Cell(Flat(0), {Object(12, 4, wall)}), std::nullopt},
      {"a beam just high enough", Cell(Flat(0)), 0, Cell(Flat(0), {Object(16, 4, wall)}), 0},
      {"under an upper floor", Cell(Flat(0)), 0, Cell(Flat(0), {Object(20, 0, floor)}), 0},
      {"along an upper floor", Cell(Flat(0), {Object(20, 0, floor)}), 20,
       Cell(Flat(0), {Object(20, 0, floor)}), 20},
      {"onto the first stair", Cell(Flat(0)), 0, Cell(Flat(0), {Object(0, 10, stair)}), 5},
      {"up the next stair", Cell(Flat(0), {Object(0, 10, stair)}), 5,
       Cell(Flat(0), {Object(5, 10, stair)}), 10},
      {"a stair out of reach", Cell(Flat(0)), 0, Cell(Flat(0), {Object(5, 10, stair)}),
       std::nullopt},
      {"ignored land with a floor", Cell(Flat(0)), 0, Cell(Flat(0, 0, 2), {Object(0, 0, floor)}),
       0},
      {"ignored land alone", Cell(Flat(0)), 0, Cell(Flat(0, 0, 0x1DB)), std::nullopt},
      // A cave floor under high land: the floor, not the land above.
      {"cave floor", Cell(Flat(40), {Object(0, 0, floor)}), 0,
       Cell(Flat(40), {Object(0, 0, floor)}), 0},
      {"cave wall", Cell(Flat(40), {Object(0, 0, floor)}), 0, Cell(Flat(40), {Object(0, 20, wall)}),
       std::nullopt},
  };
  // The case name labels any mismatch.
  for (const Case& c : cases) {
    EXPECT_EQ(StepAltitude(c.from, c.to, c.startZ, 2), c.z) << c.what;
  }
}

TEST(WalkCheck, SlopedLandIsClimbedFromItsEdge) {
  LandCell slope;
  slope.id = 3;
  slope.stretched = true;
  // Rising to the east: west corners 0, east corners 8.
  slope.corners = {0, 8, 8, 0};
  // Entering from the west: the lowest corner is within reach; the walker stands on
  // the fold's average.
  EXPECT_EQ(StepAltitude(Cell(Flat(0)), Cell(slope), 0, 2), 4);
  // From the slope eastwards the edge altitude lifts the climb limit.
  LandCell higher = slope;
  higher.corners = {8, 16, 16, 8};
  // The higher cell's corner average is (8+16+16+8)/4 = 12, which the walker reaches from altitude
  // 4 although the cell's lowest corner is 8.
  EXPECT_EQ(StepAltitude(Cell(slope), Cell(higher), 4, 2), 12);
}

class WorldSteps : public ::testing::Test {
 protected:
  // An impassable tile 20 high stands at (11,10), directly east of the cell the steps start from.
  WorldSteps() : terrain(0, 0, 32), world(terrain) {
    terrain.SetTile(0x80, tf::kImpassable, 20);
    terrain.AddStatic(11, 10, 0x80, 0);
  }
  testing::FlatTerrain terrain;
  World world;
};

TEST_F(WorldSteps, DiagonalNeedsBothSidesOpen) {
  // A wall east of (10, 10): north-east and south-east are closed, the others open.
  const Position at{10, 10, 0};
  // Directions 1, 2 and 3 all touch the blocked east side, so each is refused. Direction 7 leads
  // to x-1, y-1 and direction 4 to y+1, and both stay open.
  EXPECT_FALSE(world.TryStep(at, 1));
  EXPECT_FALSE(world.TryStep(at, 2));
  EXPECT_FALSE(world.TryStep(at, 3));
  EXPECT_EQ(world.TryStep(at, 7), (Position{9, 9, 0}));
  EXPECT_EQ(world.TryStep(at, 4), (Position{10, 11, 0}));
}

TEST_F(WorldSteps, GroundItemsAndMultisBlock) {
  Item crate;
  crate.serial = world.NewItemSerial();
  crate.graphic = 0x80;
  crate.position = {10, 9, 0};
  // A ground item with the blocking tile's graphic closes (10,9), which is north of the start, for
  // direction 0.
  world.AddItem(crate);
  EXPECT_FALSE(world.TryStep({10, 10, 0}, 0));

  // The multi's two parts sit at offsets (0,0) and (1,0). Placed at (20,20), the first part blocks
  // the eastward step from (19,20), and parts one tile apart give an extent of 1.
  terrain.SetMulti(7, {{0x80, 0, 0, 0}, {0x80, 1, 0, 0}});
  Item house;
  house.serial = world.NewItemSerial();
  house.graphic = 0x4007;
  house.multi = 7;
  house.position = {20, 20, 0};
  world.AddItem(house);
  EXPECT_FALSE(world.TryStep({19, 20, 0}, 2));
  EXPECT_EQ(world.MultiExtent(*world.FindItem(house.serial)), 1);
  // With the house removed, the same step is open again, so a multi's blocking goes with its item.
  world.RemoveItem(house.serial);
  EXPECT_TRUE(world.TryStep({19, 20, 0}, 2));
}

}  // namespace
}  // namespace kv::server
