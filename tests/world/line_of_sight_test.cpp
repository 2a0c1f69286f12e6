// The sight test behind drops and reach: walls between the eye and the target block it,
// low furniture, the ground below the line and mobiles do not.
#include "world/line_of_sight.h"

#include <gtest/gtest.h>

#include "data/tile_flags.h"
#include "world_fixture.h"

namespace kv::world::testing {
namespace {

namespace flags = data::tile_flags;

constexpr uint16_t kWall = 0x0080;     // impassable, 20 high
constexpr uint16_t kCounter = 0x0081;  // impassable, 6 high
constexpr uint16_t kBanner = 0x0082;   // 20 high, not blocking

class LineOfSightTest : public WorldTest {
 protected:
  LineOfSightTest() {
    SetStaticTile(data.tiles, kWall, {.flags = flags::kImpassable, .height = 20});
    SetStaticTile(data.tiles, kCounter, {.flags = flags::kImpassable, .height = 6});
    SetStaticTile(data.tiles, kBanner, {.height = 20});
    PlacePlayer(100, 100);
  }

  bool Sees(int x, int y, int z = 0) const {
    return InLineOfSight(world.cells(), {100, 100, kEyeHeight}, {x, y, z});
  }

  uint32_t next_ = 0x40000100;
};

TEST_F(LineOfSightTest, OnlySomethingBlockingAcrossTheLineHidesTheTarget) {
  Announce(next_++, kBanner, 101, 100);
  Announce(next_++, kCounter, 100, 101);
  Announce(next_++, kWall, 101, 101);
  Announce(0x00000005, 0x0190, 99, 100);  // a mobile stands west
  struct Case {
    int x, y;
    bool seen;
  } const cases[] = {
      {103, 100, true},   // past a banner that does not block
      {100, 103, true},   // over a low counter
      {103, 103, false},  // behind the wall on the diagonal
      {102, 102, false},  // nearer, still behind it
      {101, 101, true},   // the wall's own cell: nothing lies between
      {97, 100, true},    // past the mobile
  };
  for (const Case& c : cases) EXPECT_EQ(Sees(c.x, c.y), c.seen) << c.x << "," << c.y;
}

TEST_F(LineOfSightTest, AWallBelowTheLineDoesNotBlockALookDownFromAbove) {
  Announce(next_++, kWall, 101, 100);
  EXPECT_FALSE(Sees(102, 100, 0));
  // From 30 above the ground the line passes over the top of the wall (20).
  EXPECT_TRUE(InLineOfSight(world.cells(), {100, 100, 30 + kEyeHeight}, {102, 100, 30}));
}

}  // namespace
}  // namespace kv::world::testing
