// Items inside containers: the four orderings, re-creation, refusals and corpses.
#include <gtest/gtest.h>

#include "data/tile_flags.h"
#include "world_fixture.h"

namespace kv::world::testing {
namespace {

namespace flags = data::tile_flags;

// Tests the world's container handling through WorldTest helpers. Announce puts an item on the
// map; PutIn puts an item into a holder and returns it, or null when refused; ContentSerials reads
// back a holder's contents in their stored order. SetUp flags five graphics as containers and
// places the player at (100, 100) before each test. The cases cover the sort order set by the
// container's graphic, moving an item by adding it again, refused placements, deletions that take
// contents along, corpses, and forgetting shown contents.
class ContainerTest : public WorldTest {
 protected:
  void SetUp() override {
    for (uint16_t graphic : {uint16_t(0x0E75), uint16_t(0x2AF8), uint16_t(0x0FA6), uint16_t(0x0EFA),
                             uint16_t(0x09B2)}) {
      SetStaticTile(data.tiles, graphic, {.flags = flags::kContainer});
    }
    PlacePlayer(100, 100);
  }

  std::vector<uint32_t> ContentSerials(uint32_t container) const {
    std::vector<uint32_t> serials;
    // The cast and ForEach assume the serial exists and is a container, so call this only for
    // announced containers.
    auto* holder = static_cast<ContainerObject*>(world.FindObject(container));
    holder->contents.ForEach(
        [&](GameObject* o) { serials.push_back(static_cast<ItemObject*>(o)->serial); });
    return serials;
  }
};

TEST_F(ContainerTest, ContentsFollowTheContainersOrdering) {
  struct Item {
    int x, y;
    uint16_t amount;
  };
  const Item items[] = {{30, 10, 5}, {10, 40, 2}, {20, 20, 9}, {10, 30, 2}};
  struct Case {
    uint16_t graphic;
    std::vector<uint32_t> order;  // indexes into items, as serials 1..4
  };
  const Case cases[] = {
      {0x0E75, {4, 3, 2, 1}},  // newest first
      {0x2AF8, {4, 2, 3, 1}},  // x ascending, a new equal x before the old
      {0x0FA6, {2, 4, 3, 1}},  // y descending
      {0x0EFA, {4, 2, 1, 3}},  // a spellbook: amount ascending
  };
  // Each case gets the next serial, so the items of every container get serials of their own.
  uint32_t containerSerial = 0x40001000;
  for (const Case& c : cases) {
    ++containerSerial;
    ASSERT_NE(Announce(containerSerial, c.graphic, 101, 101), nullptr);
    // Item i of this container: its low byte times 16, plus i.
    auto itemSerial = [containerSerial](uint32_t i) {
      // For container 0x40001001 the low byte is 0x01, so its items are 0x40000011 to 0x40000014;
      // the next container's items are 0x40000021 to 0x40000024.
      return 0x40000000u | ((containerSerial & 0xFF) << 4) | i;
    };
    for (uint32_t i = 1; i <= 4; ++i) {
      const Item& item = items[i - 1];
      ASSERT_NE(PutIn(containerSerial, itemSerial(i), 0x0F3F, item.x, item.y, item.amount),
                nullptr);
    }
    std::vector<uint32_t> expected;
    for (uint32_t index : c.order) expected.push_back(itemSerial(index));
    EXPECT_EQ(ContentSerials(containerSerial), expected) << "container " << c.graphic;
  }
}

TEST_F(ContainerTest, AnItemAddedAgainIsRecreatedInItsNewContainer) {
  Announce(0x40000001, 0x0E75, 101, 101);
  Announce(0x40000002, 0x0E75, 101, 102);
  ItemObject* first = PutIn(0x40000001, 0x40000010, 0x0F3F, 5, 6, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent, world.FindObject(0x40000001));
  EXPECT_EQ(first->removedFromWorld, 0);
  EXPECT_EQ(first->placed, 0);

  // Putting the same serial into another container moves it there. The first container is emptied,
  // amount and x take the new values, and one item-added event is logged for the new holder.
  ItemObject* second = PutIn(0x40000002, 0x40000010, 0x0F3F, 7, 8, 4);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(ContentSerials(0x40000001).empty());
  EXPECT_EQ(ContentSerials(0x40000002), std::vector<uint32_t>{0x40000010});
  EXPECT_EQ(second->amount, 4);
  EXPECT_EQ(second->x, 7);
  EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "item-added 40000002 40000010"), 1);

  // Announced on the map, it leaves the container.
  Announce(0x40000010, 0x0F3F, 102, 102);
  EXPECT_TRUE(ContentSerials(0x40000002).empty());
  EXPECT_EQ(world.FindObject(0x40000010)->parent, nullptr);
}

TEST_F(ContainerTest, UnknownOrUnfitContainersAndSelfContainmentAreRefused) {
  Announce(0x40000001, 0x0E75, 101, 101);
  Announce(0x40000003, 0x0F3F, 101, 101);  // not a container
  // An unknown holder and a graphic that is not a container both refuse.
  EXPECT_EQ(PutIn(0x40000099, 0x40000010, 0x0F3F), nullptr);
  EXPECT_EQ(PutIn(0x40000003, 0x40000010, 0x0F3F), nullptr);
  // A container put into itself, or into something it holds, would destroy itself.
  EXPECT_EQ(PutIn(0x40000001, 0x40000001, 0x0E75), nullptr);
  ASSERT_NE(PutIn(0x40000001, 0x40000004, 0x0E75), nullptr);
  // 0x40000001 now holds 0x40000004, so putting it inside that item would make a loop.
  EXPECT_EQ(PutIn(0x40000004, 0x40000001, 0x0E75), nullptr);
  EXPECT_NE(world.FindObject(0x40000001), nullptr);
  // None of the refused calls left 0x40000010 behind.
  EXPECT_EQ(world.FindObject(0x40000010), nullptr);
}

TEST_F(ContainerTest, AContainerIsNeverWornBySomethingInsideIt) {
  ItemObject* box = Announce(0x40000040, 0x0E75, 101, 101);
  ItemObject* inside = PutIn(0x40000040, 0x00000041, 0x0190);  // a mobile in a box
  ASSERT_NE(inside, nullptr);
  ASSERT_TRUE(inside->IsMobile());
  // Equip must refuse here, so the box stays unparented and placed on the map.
  world.Equip(*box, *inside, 5);
  EXPECT_EQ(box->parent, nullptr);
  EXPECT_EQ(box->placed, 1);
  world.DeleteObject(0x40000040);
  // Deleting the box takes the mobile inside along with it; one object and one mobile remain.
  EXPECT_EQ(world.lists().all.size(), 1u);
  EXPECT_EQ(world.mobileCount(), 1);
}

TEST_F(ContainerTest, ThePlayerHoldsItemsAndDestroyingAContainerEmptiesIt) {
  ASSERT_NE(PutIn(kPlayerSerial, 0x40000020, 0x0E75), nullptr);  // a backpack
  ASSERT_NE(PutIn(0x40000020, 0x40000021, 0x0F3F), nullptr);
  ASSERT_NE(PutIn(0x40000020, 0x40000022, 0x0F3F), nullptr);
  // An item two levels inside the player counts as in range even at range 0.
  EXPECT_TRUE(world.InRange(*world.FindObject(0x40000021), 0));
  world.DeleteObject(0x40000020);
  EXPECT_EQ(world.FindObject(0x40000021), nullptr);
  EXPECT_EQ(world.FindObject(0x40000022), nullptr);
  EXPECT_EQ(world.lists().all.size(), 1u);
  EXPECT_TRUE(world.player().contents.empty());
}

TEST_F(ContainerTest, ACorpseOnTheMapIsReplacedWhenItGetsAnItem) {
  ItemObject* corpse = Announce(0x40000030, 0x2006, 101, 101);
  ASSERT_TRUE(corpse->IsCorpse());
  ASSERT_TRUE(corpse->CanContain());
  corpse->bounds = {};  // placing it again computes them anew
  ASSERT_NE(PutIn(0x40000030, 0x40000031, 0x0F3F), nullptr);
  // The corpse is placed anew: placed becomes 1 and its bounds are computed again.
  EXPECT_EQ(corpse->placed, 1);
  EXPECT_FALSE(corpse->bounds.empty());
}

TEST_F(ContainerTest, AClosedWindowForgetsTheContentsButACorpseKeepsThemAndTheBankBoxGoes) {
  ItemObject* chest = Announce(0x40000040, 0x0E75, 101, 100);
  ItemObject* corpse = Announce(0x40000050, 0x2006, 101, 101);
  ItemObject* bank = Announce(0x40000060, 0x09B2, 100, 101);
  ASSERT_TRUE(chest && corpse && bank);
  // The bank box is worn on layer 29, and forgetting its contents must also clear that layer.
  world.Equip(*bank, world.player(), 29);
  ASSERT_NE(PutIn(0x40000040, 0x40000041, 0x0F3F), nullptr);
  ASSERT_NE(PutIn(0x40000050, 0x40000051, 0x0F3F), nullptr);
  ASSERT_NE(PutIn(0x40000060, 0x40000061, 0x0F3F), nullptr);

  // The chest loses its contents but keeps its own entry.
  world.ForgetShownContents(static_cast<ContainerObject&>(*chest));
  EXPECT_EQ(world.FindObject(0x40000041), nullptr);
  EXPECT_EQ(world.FindObject(0x40000040), chest);
  world.ForgetShownContents(static_cast<ContainerObject&>(*corpse));
  EXPECT_NE(world.FindObject(0x40000051), nullptr);
  world.ForgetShownContents(static_cast<ContainerObject&>(*bank));
  EXPECT_EQ(world.FindObject(0x40000060), nullptr);
  EXPECT_EQ(world.FindObject(0x40000061), nullptr);
  EXPECT_EQ(world.player().layers[29], nullptr);
}

}  // namespace
}  // namespace kv::world::testing
