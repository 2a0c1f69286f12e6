// Deletion and its exceptions, deaths, kept overhead texts, range culling and multis.
#include <gtest/gtest.h>

#include "world/serial.h"
#include "world/world_dump.h"
#include "world_fixture.h"

namespace kv::world::testing {
namespace {

// Deleting the player's serial is ignored: lookup still returns the player object and it stays
// placed once.
TEST_F(WorldTest, ThePlayerIsNeverDeleted) {
  PlacePlayer(100, 100);
  world.DeleteObject(kPlayerSerial);
  EXPECT_EQ(world.FindObject(kPlayerSerial), &world.player());
  EXPECT_EQ(world.player().placed, 1);
}

TEST_F(WorldTest, PendingDeathBlocksDeletionAndHandsItsDirectionToTheCorpse) {
  PlacePlayer(100, 100);
  struct Case {
    uint32_t fallValue;
    uint8_t corpseDirection;
  };
  // Each case pairs a fall value with the corpse direction expected. The mobile is announced with
  // 5 as its last argument and the corpse inherits it; a non-zero fall value also sets 0x80.
  const Case cases[] = {{0, 5}, {1, 5 | 0x80}};
  uint32_t mobileSerial = 0x00000100;
  uint32_t corpseSerial = 0x40000100;
  // Both serials are incremented before use, so the cases run on 0x101/0x40000101 and then
  // 0x102/0x40000102 and never meet the previous case's records.
  for (const Case& c : cases) {
    ++mobileSerial;
    ++corpseSerial;
    auto* mobile = static_cast<MobileObject*>(Announce(mobileSerial, 0x190, 101, 101, 0, 1, 5));
    world.deaths().Record(*mobile, corpseSerial, c.fallValue);
    EXPECT_EQ(world.FindObject(mobileSerial), nullptr);  // its serial no longer finds it
    world.DeleteObject(mobileSerial);
    world.surroundings().RangeCull();
    // Two means the player plus the dead mobile: neither DeleteObject nor a range cull removes a
    // mobile whose death is still waiting for its corpse.
    ASSERT_EQ(world.mobileCount(), 2) << "the dead mobile stays until its corpse arrives";

    ItemObject* corpse = Announce(corpseSerial, 0x2006, 101, 101);
    ASSERT_NE(corpse, nullptr);
    // The corpse's arrival consumes the death record and removes the mobile, leaving only the
    // player.
    EXPECT_EQ(world.mobileCount(), 1);
    EXPECT_EQ(world.deaths().Find(mobileSerial), nullptr);
    EXPECT_EQ(corpse->direction, c.corpseDirection);
    EXPECT_EQ(corpse->placed, 1);
  }
}

// A zero corpse serial leaves no pending record, so the mobile, now reachable only with
// kDeadSerialBit set in its serial, is deleted at once.
TEST_F(WorldTest, ADeathWithoutCorpseDoesNotBlockDeletion) {
  PlacePlayer(100, 100);
  auto* mobile = static_cast<MobileObject*>(Announce(0x00000200, 0x190, 101, 101));
  world.deaths().Record(*mobile, 0, 0);
  EXPECT_EQ(world.deaths().Find(0x00000200), nullptr);
  world.DeleteObject(0x00000200 | kDeadSerialBit);
  EXPECT_EQ(world.mobileCount(), 1);
}

// Deletion saves the item's overhead texts. Four Age calls still leave them to be restored by a
// reannouncement, which also empties the kept list; five Age calls drop them.
TEST_F(WorldTest, OverheadTextsComeBackWithinFiveSeconds) {
  PlacePlayer(100, 100);
  Announce(0x40000300, 0x0E75, 101, 101)->texts.push_back({.text = "hello"});
  world.DeleteObject(0x40000300);
  ASSERT_EQ(world.keptTexts().entries().size(), 1u);
  for (int second = 0; second < 4; ++second) world.keptTexts().Age();
  ItemObject* again = Announce(0x40000300, 0x0E75, 101, 101);
  ASSERT_EQ(again->texts.size(), 1u);
  EXPECT_EQ(again->texts[0].text, "hello");
  EXPECT_TRUE(world.keptTexts().entries().empty());

  world.DeleteObject(0x40000300);
  for (int second = 0; second < 5; ++second) world.keptTexts().Age();
  EXPECT_TRUE(world.keptTexts().entries().empty());
  EXPECT_TRUE(Announce(0x40000300, 0x0E75, 101, 101)->texts.empty());
}

// The player stands at (100, 100), and the range is 18 cells on each axis. (118, 82) is exactly 18
// away on both axes and is accepted; x 119 is refused when announced.
TEST_F(WorldTest, RangeCullingDropsFarObjectsWithTheirContents) {
  PlacePlayer(100, 100);
  ItemObject* near = Announce(0x40000400, 0x0E75, 118, 82);
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(Announce(0x40000401, 0x0E75, 119, 100), nullptr);  // beyond 18 at once
  ASSERT_NE(PutIn(kPlayerSerial, 0x40000402, 0x0E75), nullptr);
  ItemObject* mobile = Announce(0x00000403, 0x190, 110, 100);
  // Three more announcements walk the mobile west with direction 6, queueing steps that end at x
  // 107.
  for (int i = 1; i <= 3; ++i) Announce(0x00000403, 0x190, 110 - i, 100, 0, 1, 6);

  // At x 92 the near item is 26 away and dropped. The carried item survives because it is in the
  // player rather than on the map.
  world.SetPosition(world.player(), 92, 100, 0);
  world.surroundings().RangeCull();
  EXPECT_EQ(world.FindObject(0x40000400), nullptr);
  EXPECT_NE(world.FindObject(0x40000402), nullptr);  // carried by the player
  // Judged by where its queued steps lead (107), not where it stands (110).
  EXPECT_EQ(world.FindObject(0x00000403), mobile);
  world.SetPosition(world.player(), 88, 100, 0);
  world.surroundings().RangeCull();
  EXPECT_EQ(world.FindObject(0x00000403), nullptr);
  // Only the player and its carried item remain.
  EXPECT_EQ(world.lists().all.size(), 2u);
}

TEST_F(WorldTest, MultisBuildTheirVisibleComponentsAndWidenTheirRange) {
  // Graphic 0x4003 selects entry 3 and 0x4009 selects entry 9. The record's graphic, 0x0064,
  // replaces the announced one. Each part gives a graphic and an x, y, z offset from the house.
  data.multis[3] = {0x0064, {{0x0070, 0, 0, 0}, {0x0071, 4, -2, 7}, {0x0072, -6, 1, 0}}};
  PlacePlayer(100, 100);
  ItemObject* house = Announce(0x40000500, 0x4003, 118, 100, 5);
  ASSERT_NE(house, nullptr);
  ASSERT_TRUE(house->IsMulti());
  EXPECT_EQ(house->graphic, 0x0064);
  ASSERT_EQ(house->multi->parts.size(), 3u);
  // Six is the largest coordinate offset among the parts, the third part's -6.
  EXPECT_EQ(house->multi->extent, 6);
  GameObject* part = house->multi->parts[1].object;
  EXPECT_EQ(part->graphic, 0x0071);
  // The second part's offsets (4, -2, 7) added to the house at (118, 100, 5) give (122, 98, 12).
  EXPECT_EQ(part->x, 122);
  EXPECT_EQ(part->y, 98);
  EXPECT_EQ(part->z, 12);
  EXPECT_TRUE(part->IsKept());

  // Announced again unchanged: nothing moves or is rebuilt.
  EXPECT_EQ(Announce(0x40000500, 0x4003, 118, 100, 5), house);
  EXPECT_EQ(house->multi->parts[1].object, part);

  // Its extent keeps it in range a little further out; the far parts leave the map
  // while out of range and come back.
  world.SetPosition(world.player(), 96, 100, 0);
  world.surroundings().RangeCull();
  EXPECT_EQ(world.FindObject(0x40000500), house);
  EXPECT_EQ(part->removedFromWorld, 1);
  EXPECT_EQ(part->placed, 0);
  // From x 104 the part is 18 away and is placed again.
  world.SetPosition(world.player(), 104, 100, 0);
  world.surroundings().RangeCull();
  EXPECT_EQ(part->placed, 1);

  // Deleting the house also takes its kept parts, leaving only the player in the world list.
  world.DeleteObject(0x40000500);
  EXPECT_TRUE(world.lists().kept.empty());
  EXPECT_EQ(world.lists().world.size(), 1u);
}

TEST_F(WorldTest, AMultiWithOnlyItsFirstRecordHasNoComponents) {
  data.multis[9] = {0x0099, {}};
  PlacePlayer(100, 100);
  ItemObject* boat = Announce(0x40000600, 0x4009, 101, 100);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->graphic, 0x0099);
  // An empty part list still swaps the graphic but builds no components.
  EXPECT_TRUE(boat->multi->parts.empty());
}

TEST_F(WorldTest, ClearingTheWorldKeepsOnlyThePlayer) {
  PlacePlayer(100, 100);
  Announce(0x40000700, 0x0E75, 101, 100);
  Announce(0x00000701, 0x190, 102, 100);
  ASSERT_NE(PutIn(kPlayerSerial, 0x40000702, 0x0E75), nullptr);
  world.surroundings().LoadAround(100, 100);
  EXPECT_EQ(DumpWorld(world).substr(0, DumpWorld(world).find('\n')),
            "land 1369 statics 0 objects 4 mobiles 2");
  // The carried item is dumped at 0,0,0 inside the player's serial.
  EXPECT_NE(DumpWorld(world).find("item 40000702 graphic 0E75 hue 0000 amount 1 at 0,0,0 in "
                                  "00000001 layer 0"),
            std::string::npos);
  world.Clear();
  EXPECT_EQ(world.lists().all.size(), 1u);
  EXPECT_EQ(world.lists().world.size(), 1u);
  int placed = 0;
  // After Clear only one cell object remains placed, so the loaded land is dropped along with the
  // other objects.
  world.cells().ForEach([&](CellObject*) { ++placed; });
  EXPECT_EQ(placed, 1);
}

// A harness entering the same spot over and over keeps the land and statics only while
// nothing changed them; everything else, the player first, is as in a new world.
TEST_F(WorldTest, ResetKeepsUntouchedSurroundingsOnlyAndStartsThePlayerAnew) {
  auto summary = [&] { return DumpWorld(world).substr(0, DumpWorld(world).find('\n')); };
  data.statics[{12, 12}] = {{0x0E75, 3, 4, 0, 0}};
  world.surroundings().LoadAround(100, 100);
  PlacePlayer(100, 100);
  // The mark records the surroundings as first entered. Everything after it is state that the
  // reset must discard.
  const WorldManager::SurroundingsMark entered = world.MarkSurroundings();
  world.player().hits = 40;
  ASSERT_NE(PutIn(kPlayerSerial, 0x40000702, 0x0E75), nullptr);
  Announce(0x00000701, 0x190, 102, 100);
  world.view().groundCut = true;
  world.SetMayMoveAnything(true);
  ASSERT_EQ(summary(), "land 1369 statics 1 objects 3 mobiles 2");

  // True because nothing has loaded other land since the mark, so the land and statics stay while
  // the player, the mobile and the view and move flags go.
  EXPECT_TRUE(world.ResetKeepingSurroundings(entered));
  EXPECT_EQ(summary(), "land 1369 statics 1 objects 1 mobiles 1");
  EXPECT_EQ(world.player().hits, 0);
  EXPECT_EQ(world.player().placed, 0);
  EXPECT_FALSE(world.hasPlayer());
  EXPECT_FALSE(world.view().groundCut);
  EXPECT_FALSE(world.mayMoveAnything());
  const int reads = data.staticsReads;
  world.surroundings().LoadAround(100, 100);
  // Reloading the same spot reads no statics again, because the kept surroundings are reused.
  EXPECT_EQ(data.staticsReads, reads);
  EXPECT_EQ(world.MarkSurroundings(), entered);

  // A step loads other land: the next reset takes the surroundings too, and the next
  // entry builds them anew.
  PlacePlayer(100, 100);
  world.surroundings().LoadAround(100, 101);
  // Loading around (100, 101) changed the surroundings, so the reset reports false and drops land
  // and statics too.
  EXPECT_FALSE(world.ResetKeepingSurroundings(entered));
  EXPECT_EQ(summary(), "land 0 statics 0 objects 1 mobiles 1");
  world.surroundings().LoadAround(100, 100);
  EXPECT_EQ(summary(), "land 1369 statics 1 objects 1 mobiles 1");
}

}  // namespace
}  // namespace kv::world::testing
