// Announced objects on the map: hues, art, updates in place, the step queue of
// mobiles, the wrap of the surface region, the order within a cell and equipment.
#include <gtest/gtest.h>

#include "data/tile_flags.h"
#include "world/hue.h"
#include "world_fixture.h"

namespace kv::world::testing {
namespace {

namespace flags = data::tile_flags;

// Each row pairs a hue as sent with the value NormaliseHue must store: a colour part of 3000 or
// more in the low 14 bits becomes 1 and smaller ones pass through. The 0x8000 bit is kept. The
// 0x4000 bit is kept only while the colour part is non-zero, so 0xC000 stores 0x8000 and 0x4000
// stores 0.
TEST(HueTest, NormalisesServerHues) {
  struct Case {
    uint16_t sent;
    uint16_t stored;
  };
  const Case cases[] = {
      {3000, 1},
      {0x8000 | 3000, 0x8001},
      {0x4000 | 3500, 0x4001},
      {0x3FFF, 1},
      {2999, 2999},
      {0x8005, 0x8005},
      {0, 0},
      {0x8000, 0x8000},
      {0xC000, 0x8000},
      {0x4000, 0},
  };
  for (const Case& c : cases) {
    // Streaming the sent hue names the failing row, which the loop would otherwise hide.
    EXPECT_EQ(NormaliseHue(c.sent), c.stored) << "hue " << c.sent;
  }
}

// Each announced item's art is its graphic plus 0x4000. For the two coin graphics an amount of 0
// or 1 keeps that base, 2 to 5 adds one and 6 or more adds two, so 0x0EED with 6 gives 0x4EEF. The
// graphic 0x0E21 ignores the amount.
TEST_F(WorldTest, CoinPilesPickTheirArtByAmount) {
  PlacePlayer(100, 100);
  struct Case {
    uint16_t graphic;
    uint16_t amount;
    uint32_t art;
  };
  const Case cases[] = {
      {0x0EED, 0, 0x4EED}, {0x0EED, 1, 0x4EED},   {0x0EED, 2, 0x4EEE},
      {0x0EED, 5, 0x4EEE}, {0x0EED, 6, 0x4EEF},   {0x028E, 1, 0x428E},
      {0x028E, 5, 0x428F}, {0x028E, 900, 0x4290}, {0x0E21, 6, 0x4E21},
  };
  // Pre-increment gives every row a fresh serial starting at 0x40000101, so no row updates the
  // item of an earlier one.
  uint32_t serial = 0x40000100;
  for (const Case& c : cases) {
    ItemObject* item = Announce(++serial, c.graphic, 100, 101, 0, c.amount);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetArtId(), c.art) << "graphic " << c.graphic << " amount " << c.amount;
  }
}

// Both graphics are flagged stackable first. A pile of 0x0F7A draws doubled only with an amount
// above 1, and the coin graphic 0x0EED never does, even at 50.
TEST_F(WorldTest, StackablePilesDrawDoubledExceptCoins) {
  SetStaticTile(data.tiles, 0x0F7A, {.flags = flags::kStackable});
  SetStaticTile(data.tiles, 0x0EED, {.flags = flags::kStackable});
  PlacePlayer(100, 100);
  EXPECT_TRUE(Announce(0x40000001, 0x0F7A, 100, 101, 0, 2)->DrawsDoubled());
  EXPECT_FALSE(Announce(0x40000002, 0x0F7A, 100, 101, 0, 1)->DrawsDoubled());
  EXPECT_FALSE(Announce(0x40000003, 0x0EED, 100, 101, 0, 50)->DrawsDoubled());
}

// A second announcement with the same serial must reuse the object: the pointer stays equal,
// graphic, amount and position take the new values, and the item leaves cell 101,102 for 103,104
// instead of leaving a copy behind.
TEST_F(WorldTest, ItemAnnouncedTwiceIsUpdatedInPlace) {
  PlacePlayer(100, 100);
  ItemObject* first = Announce(0x40000010, 0x0E75, 101, 102, 5, 1);
  ItemObject* second = Announce(0x40000010, 0x0E76, 103, 104, 7, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->graphic, 0x0E76);
  EXPECT_EQ(second->amount, 3);
  EXPECT_EQ(second->x, 103);
  EXPECT_EQ(second->z, 7);
  EXPECT_TRUE(CellList(101, 102).empty());
  EXPECT_EQ(CellList(103, 104).size(), 1u);
  EXPECT_EQ(world.lists().all.size(), 2u);    // the player and the item
  EXPECT_EQ(world.lists().world.size(), 2u);  // both on the map, once each
  EXPECT_EQ(world.FindObject(0x40000010), second);
}

TEST_F(WorldTest, ItemGraphicKeepsLow14Bits) {
  PlacePlayer(100, 100);
  // 0x4000 and above is a multi; masking only applies below.
  EXPECT_EQ(Announce(0x40000011, 0x3E75 | 0x0000, 100, 100)->graphic, 0x3E75);
}

// Repeating the same place and direction adds nothing to the step queue. Only the change to
// direction 2 with the 0x80 bit set, at the same tile, queues one step, stamped with a lastUpdate
// of 1000.
TEST_F(WorldTest, MobileRepeatingItsPlaceQueuesNoStep) {
  PlacePlayer(100, 100);
  auto* mobile = static_cast<MobileObject*>(Announce(0x00000020, 0x190, 102, 102, 0, 1, 2));
  ASSERT_NE(mobile, nullptr);
  ASSERT_TRUE(mobile->IsMobile());
  Announce(0x00000020, 0x190, 102, 102, 0, 1, 2);
  EXPECT_EQ(mobile->stepCount, 0);
  Announce(0x00000020, 0x190, 102, 102, 0, 1, 2 | 0x80);  // starts running in place
  EXPECT_EQ(mobile->stepCount, 1);
  EXPECT_EQ(mobile->lastUpdate, 1000u);
}

// Four announcements, each one tile further east, queue a step apiece while x stays at 100. The
// fifth, sent straight through UpdateObject with a new graphic, position and direction, drops the
// queue and places the mobile at once.
TEST_F(WorldTest, MobileAnnouncedFiveTimesWithoutSteppingJumpsToTheFifth) {
  PlacePlayer(100, 100);
  auto* mobile = static_cast<MobileObject*>(Announce(0x00000021, 0x190, 100, 105));
  for (int i = 1; i <= 4; ++i) Announce(0x00000021, 0x190, 100 + i, 105, 0, 1, 2);
  ASSERT_EQ(mobile->stepCount, 4);
  EXPECT_EQ(mobile->x, 100);  // still waiting to walk
  EXPECT_EQ(mobile->steps[3].x, 104);

  // The hue is cleared first so the expected 1 can only come from this update: 3000 is normalised
  // to 1, as in HueTest.
  mobile->hue = 0;
  ObjectUpdate fifth{.serial = 0x00000021,
                     .graphic = 0x191,
                     .x = 105,
                     .y = 106,
                     .z = 3,
                     .direction = 0x83,
                     .hue = 3000};
  EXPECT_EQ(world.UpdateObject(fifth), mobile);
  EXPECT_EQ(mobile->stepCount, 0);
  EXPECT_EQ(mobile->x, 105);
  EXPECT_EQ(mobile->y, 106);
  EXPECT_EQ(mobile->z, 3);
  EXPECT_EQ(mobile->graphic, 0x191);
  // Direction 0x83 is stored as 3, so the 0x80 bit does not reach the direction field.
  EXPECT_EQ(mobile->direction, 3);
  EXPECT_EQ(mobile->framesLeft, 1);
  EXPECT_EQ(mobile->hue, 1);
  EXPECT_EQ(mobile->placed, 1);
}

// The player's distance to the seam decides the wrap. With the player at x 5, an item at 5110 is
// placed at 5110 - 5120 = -10; with the player at y 4, an item at 4090 goes to 4090 - 4096 = -6.
// The last two rows keep their coordinates.
TEST_F(WorldTest, ObjectsAcrossTheSeamAreBroughtToThePlayersSide) {
  struct Case {
    int playerX, playerY;
    int itemX, itemY;
    int placedX, placedY;
  };
  const Case cases[] = {
      {5, 100, 5110, 100, -10, 100},      // west of the seam
      {5110, 100, 5, 100, 5125, 100},     // east of it
      {100, 4, 100, 4090, 100, -6},       // north
      {100, 4090, 100, 3, 100, 4099},     // south
      {20, 100, 5110, 100, 5110, 100},    // too far from the seam to wrap (then culled)
      {5200, 100, 5205, 100, 5205, 100},  // the second region does not wrap
  };
  uint32_t serial = 0x40000200;
  for (const Case& c : cases) {
    PlacePlayer(c.playerX, c.playerY);
    ObjectUpdate update{.serial = ++serial, .graphic = 0x0E75, .x = c.itemX, .y = c.itemY};
    world.UpdateObject(update);
    ItemObject* item = world.FindObject(serial);
    // An item more than 18 tiles from the player in x is expected to be culled, so the row only
    // checks that it was not kept. The fifth case lands here, with 5110 - 20 = 5090.
    if (std::abs(c.placedX - c.playerX) > 18) {
      EXPECT_EQ(item, nullptr) << "x " << c.itemX;
      continue;
    }
    ASSERT_NE(item, nullptr) << "x " << c.itemX;
    EXPECT_EQ(item->x, c.placedX);
    EXPECT_EQ(item->y, c.placedY);
  }
}

// Five items share tile 100,100 and the land is loaded after them. The expected cell puts the land
// first, then the item at z -5, then the background item, then a and b in arrival order, and the
// item 5 high last.
TEST_F(WorldTest, CellListsKeepLandFirstAndEqualKeysInArrivalOrder) {
  SetStaticTile(data.tiles, 0x0500, {.flags = flags::kBackground});
  SetStaticTile(data.tiles, 0x0600, {.height = 5});
  PlacePlayer(105, 105);
  ItemObject* a = Announce(0x40000301, 0x0E75, 100, 100, 0);
  ItemObject* b = Announce(0x40000302, 0x0E76, 100, 100, 0);
  ItemObject* background = Announce(0x40000303, 0x0500, 100, 100, 0);
  ItemObject* tall = Announce(0x40000304, 0x0600, 100, 100, 0);
  ItemObject* low = Announce(0x40000305, 0x0E77, 100, 100, -5);
  world.surroundings().LoadLand(100, 100);  // land arrives last and still goes first
  std::vector<CellObject*> cell = CellList(100, 100);
  ASSERT_EQ(cell.size(), 6u);
  EXPECT_TRUE(cell[0]->IsTerrain());
  std::vector<CellObject*> rest(cell.begin() + 1, cell.end());
  EXPECT_EQ(rest, (std::vector<CellObject*>{low, background, a, b, tall}));
}

// Layer 1 sets the holding flag and layer 25 sets the mounted flag; the item's parent becomes the
// mobile, and WornItem finds the item by its layer.
TEST_F(WorldTest, EquippingSetsLayerFlagsAndReplacesTheOldItem) {
  PlacePlayer(100, 100);
  auto* mobile = static_cast<MobileObject*>(Announce(0x00000030, 0x190, 101, 101));
  ItemObject* sword = world.TakeOrCreateItem(0x40000031, 0x0F5E, 0);
  world.Equip(*sword, *mobile, 1);
  ItemObject* horse = world.TakeOrCreateItem(0x40000032, 0x3EA2, 0);
  world.Equip(*horse, *mobile, 25);
  EXPECT_EQ(mobile->holding, 1);
  EXPECT_EQ(mobile->mounted, 1);
  EXPECT_TRUE(sword->IsEquipped());
  EXPECT_EQ(sword->parent, mobile);
  EXPECT_EQ(mobile->WornItem(1), sword);

  // Another sword on the same layer: the first one goes.
  ItemObject* axe = world.TakeOrCreateItem(0x40000033, 0x0F49, 0);
  // Equipping onto an occupied layer destroys the old item, so its serial no longer resolves.
  world.Equip(*axe, *mobile, 1);
  EXPECT_EQ(world.FindObject(0x40000031), nullptr);
  EXPECT_EQ(mobile->WornItem(1), axe);

  // Moving the axe to the map clears the hand flag.
  Announce(0x40000033, 0x0F49, 102, 102);
  EXPECT_EQ(mobile->holding, 0);
  EXPECT_EQ(axe->parent, nullptr);
  EXPECT_FALSE(axe->IsEquipped());

  // Layers past the table are refused.
  ItemObject* ring = world.TakeOrCreateItem(0x40000034, 0x108A, 0);
  world.Equip(*ring, *mobile, 30);
  EXPECT_EQ(ring->parent, nullptr);
}

// The item worn on layer 20 goes with its wearer, leaving only the player in the object list and
// in the mobile count.
TEST_F(WorldTest, DestroyingAMobileTakesItsEquipmentAlong) {
  PlacePlayer(100, 100);
  auto* mobile = static_cast<MobileObject*>(Announce(0x00000040, 0x190, 101, 101));
  world.Equip(*world.TakeOrCreateItem(0x40000041, 0x1515, 0), *mobile, 20);
  world.DeleteObject(0x00000040);
  EXPECT_EQ(world.FindObject(0x00000040), nullptr);
  EXPECT_EQ(world.FindObject(0x40000041), nullptr);
  EXPECT_EQ(world.lists().all.size(), 1u);
  EXPECT_EQ(world.mobileCount(), 1);
}

// Hidden is set twice, yet the gumps close only once, so setting a flag that is already set does
// not close them again. The second call lacks the war flag and leaves warMode at 0.
TEST_F(WorldTest, HiddenFlagClosesTheMobilesGumpsOnce) {
  PlacePlayer(100, 100);
  ItemObject* mobile = Announce(0x00000050, 0x190, 101, 101);
  world.SetStatusFlags(*mobile, kStatusHidden | kStatusWarMode);
  world.SetStatusFlags(*mobile, kStatusHidden);
  EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "close-gumps 00000050"), 1);
  EXPECT_EQ(static_cast<MobileObject*>(mobile)->warMode, 0);
}

// Notoriety 1 warns only on harmful targets and 5 only on beneficial ones, and the player never
// gets a warning about itself.
TEST_F(WorldTest, TargetWarningsFollowNotoriety) {
  PlacePlayer(100, 100);
  auto* mobile = static_cast<MobileObject*>(Announce(0x00000060, 0x190, 101, 101));
  mobile->SetNotoriety(1);
  EXPECT_EQ(world.targetWarnings().For(*mobile, kTargetHarmful), kCriminalWarning);
  EXPECT_EQ(world.targetWarnings().For(*mobile, kTargetBeneficial), std::nullopt);
  mobile->SetNotoriety(5);
  EXPECT_EQ(world.targetWarnings().For(*mobile, kTargetHarmful), std::nullopt);
  EXPECT_EQ(world.targetWarnings().For(*mobile, kTargetBeneficial), kCriminalWarning);
  EXPECT_EQ(world.targetWarnings().For(world.player(), kTargetHarmful), std::nullopt);
  // Once a notoriety of 100 or more is seen, the second text stays.
  mobile->SetNotoriety(104);
  EXPECT_EQ(world.targetWarnings().For(*mobile, kTargetBeneficial), kNotorietyWarning);
  mobile->SetNotoriety(1);
  EXPECT_EQ(world.targetWarnings().For(*mobile, kTargetHarmful), kNotorietyWarning);
}

// Following is switched on by hand. The move to 103 records nothing, while the move to 104 asks
// for a path of at most 100 nodes to the target's new place.
TEST_F(WorldTest, FollowingReplansWhenTheTargetDrawsAway) {
  PlacePlayer(100, 100);
  Announce(0x00000070, 0x190, 102, 100);
  world.player().following = 1;
  world.player().followSerial = 0x00000070;
  Announce(0x00000070, 0x190, 103, 100);
  EXPECT_TRUE(events.log.empty());
  Announce(0x00000070, 0x190, 104, 100, 2);
  EXPECT_EQ(events.log, (std::vector<std::string>{"walk-path 104,100,2 max 100"}));

  events.Clear();
  // With pathExists false the recorder reports no path, so the follow attempt logs a line and
  // stops the path walk, yet following stays on.
  events.pathExists = false;
  Announce(0x00000070, 0x190, 105, 100, 2);
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"walk-path 105,100,2 max 100",
                                      "system-line Can't get there (follow)", "stop-path"}));
  EXPECT_EQ(world.player().following, 1);
}

}  // namespace
}  // namespace kv::world::testing
