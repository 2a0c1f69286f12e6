// Items in hand on the stand-in server: lifts within reach or refused with their reason,
// drops on the ground seen by others, drops too far put back, wearing on a free layer.
#include <gtest/gtest.h>

#include "demo_ids.h"
#include "net/requests/item_requests.h"
#include "server_fixture.h"

namespace kv::server::testing {
namespace {

class ItemMoves : public ServerFixture {
 protected:
  // The ground item of that graphic in the last world sent.
  uint32_t GroundItem(uint16_t graphic) const {
    for (const Message& m : lastWorld) {
      if (m[0] == 0x1A && LoadBE16(&m[7]) == graphic) return LoadBE32(&m[3]) & 0x7FFFFFFF;
    }
    return 0;
  }
  // The contents of the player's backpack, by graphic.
  uint32_t InBackpack(CoreClient& c, uint16_t graphic) {
    uint32_t pack = 0;
    for (const Message& m : lastWorld) {
      if (m[0] == 0x2E && m[8] == 21) pack = LoadBE32(&m[1]);
    }
    uint8_t buffer[8];
    c.Send(net::BuildUseRequest(buffer, pack));
    for (const Message& m : c.Receive()) {
      if (m[0] != 0x3C) continue;
      for (size_t i = 0; i < LoadBE16(&m[3]); ++i) {
        if (LoadBE16(&m[5 + 19 * i + 4]) == graphic) return LoadBE32(&m[5 + 19 * i]);
      }
    }
    return 0;
  }
  static Message Refusal(uint8_t reason) { return Message{0x27, reason}; }
};

TEST_F(ItemMoves, LiftsAreRefusedWithTheirReason) {
  auto c = InWorld("alice");
  const uint32_t chest = GroundItem(demo::kStaticWoodenChest);
  const uint32_t gold = GroundItem(demo::kItemGoldCoin);  // two cells from the start
  ASSERT_NE(chest, 0u);
  ASSERT_NE(gold, 0u);
  uint8_t buffer[16];
  c->Send(net::BuildPickUpItem(buffer, chest, 1));
  EXPECT_EQ(c->Receive(), std::vector<Message>{Refusal(0)});  // cannot be lifted
  c->Send(net::BuildPickUpItem(buffer, gold, 250));
  EXPECT_TRUE(c->Receive().empty());  // lifted
  c->Send(net::BuildPickUpItem(buffer, gold, 250));
  EXPECT_EQ(c->Receive(), std::vector<Message>{Refusal(4)});  // already holding one
  // Four cells away: back where it was, and the client is told.
  c->Send(net::BuildDropItem(buffer, gold, uint16_t(demo::kPlayerStart.x + 4),
                             uint16_t(demo::kPlayerStart.y), 0, 0xFFFFFFFF));
  auto refused = c->Receive();
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(refused.back(), Refusal(1));
}

TEST_F(ItemMoves, ADropOnTheGroundIsSeenByOthersAndACapIsWorn) {
  AddCharacter("bob", 0, "bob", demo::kPlayerStart.x + 1, demo::kPlayerStart.y);
  auto bob = InWorld("bob");
  auto c = InWorld("alice");
  bob->Receive();
  const uint32_t bread = InBackpack(*c, demo::kItemBread);
  const uint32_t cap = InBackpack(*c, demo::kItemCap);
  ASSERT_NE(bread, 0u);
  ASSERT_NE(cap, 0u);
  uint8_t buffer[16];
  c->Send(net::BuildPickUpItem(buffer, bread, 2));
  c->Send(net::BuildDropItem(buffer, bread, uint16_t(demo::kPlayerStart.x + 3),
                             uint16_t(demo::kPlayerStart.y), 0, 0xFFFFFFFF));
  auto dropped = c->Receive();
  ASSERT_FALSE(dropped.empty());
  EXPECT_EQ(dropped.front(), Message{0x29});
  bool seen = false;
  for (const Message& m : bob->Receive()) {
    seen = seen || (m[0] == 0x1A && (LoadBE32(&m[3]) & 0x7FFFFFFF) == bread &&
                    LoadBE16(&m[11]) == demo::kPlayerStart.x + 3);
  }
  EXPECT_TRUE(seen);

  // The cap goes on layer 6 only.
  c->Send(net::BuildPickUpItem(buffer, cap, 1));
  c->Send(net::BuildEquipItem(buffer, cap, 5, lastSerial));
  auto wrongLayer = c->Receive();
  ASSERT_FALSE(wrongLayer.empty());
  EXPECT_EQ(wrongLayer.back(), Refusal(0));
  c->Send(net::BuildPickUpItem(buffer, cap, 1));
  c->Send(net::BuildEquipItem(buffer, cap, 6, lastSerial));
  auto worn = c->Receive();
  ASSERT_EQ(worn.size(), 2u);
  EXPECT_EQ(worn[0], Message{0x29});
  EXPECT_EQ(worn[1][0], 0x2E);
  EXPECT_EQ(worn[1][8], 6);
}

}  // namespace
}  // namespace kv::server::testing
