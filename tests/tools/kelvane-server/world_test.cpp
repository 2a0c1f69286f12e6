// The server's world: what goes along when an item or a mobile is removed.
#include "world.h"

#include <gtest/gtest.h>

#include "flat_terrain.h"

namespace kv::server {
namespace {

// Checks World's cascading removal using items built by Add, which gives each item a new serial
// and sets its holder from Held: a containing item, a wearing mobile, or neither when both stay
// zero. Removing an item or a mobile must take everything held inside it, however deep, and leave
// every other item alone, even when two containers hold each other.
struct Held {
  uint32_t container = 0;
  uint32_t wearer = 0;
};

uint32_t Add(World& world, Held held) {
  Item item;
  item.serial = world.NewItemSerial();
  item.container = held.container;
  item.wearer = held.wearer;
  return world.AddItem(item).serial;
}

TEST(ServerWorld, RemovingTakesEverythingInsideAlongAndNothingElse) {
  testing::FlatTerrain terrain(0, 0, 16);
  World world(terrain);
  Mobile player;
  player.serial = world.NewMobileSerial();
  world.AddMobile(player);
  const uint32_t pack = Add(world, {.wearer = player.serial});
  const uint32_t pouch = Add(world, {.container = pack});
  const uint32_t coin = Add(world, {.container = pouch});
  const uint32_t bread = Add(world, {.container = pack});
  // The chest and gem hang from nothing the test removes, so they are the two items left at the
  // end.
  const uint32_t chest = Add(world, {});
  const uint32_t gem = Add(world, {.container = chest});

  world.RemoveItem(pouch);
  EXPECT_FALSE(world.FindItem(pouch));
  EXPECT_FALSE(world.FindItem(coin));
  EXPECT_TRUE(world.FindItem(pack));
  EXPECT_TRUE(world.FindItem(bread));

  world.RemoveMobile(player.serial);
  EXPECT_FALSE(world.FindMobile(player.serial));
  EXPECT_FALSE(world.FindItem(pack));
  EXPECT_FALSE(world.FindItem(bread));
  EXPECT_TRUE(world.FindItem(chest));
  EXPECT_TRUE(world.FindItem(gem));
  EXPECT_EQ(world.items().size(), 2u);
}

TEST(ServerWorld, ContainersHoldingEachOtherAreRemovedTogether) {
  testing::FlatTerrain terrain(0, 0, 16);
  World world(terrain);
  const uint32_t a = Add(world, {});
  const uint32_t b = Add(world, {.container = a});
  // Makes a and b hold each other; RemoveItem must still finish and remove both.
  world.FindItem(a)->container = b;

  world.RemoveItem(a);
  EXPECT_TRUE(world.items().empty());
}

}  // namespace
}  // namespace kv::server
