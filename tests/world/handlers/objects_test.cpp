// Entering the world, items and mobiles announced as bytes through the dispatcher.
#include <algorithm>

#include "world/handlers/handler_fixture.h"

namespace kv::world::handlers::testing {
namespace {

TEST_F(HandlerTest, LoginConfirmPutsThePlayerInTheWorld) {
  events().character = "Aria";
  events().server = "Kelvane";
  EnterWorld(120, 130);

  PlayerObject& player = world.player();
  EXPECT_EQ(world.playerSerial(), kPlayer);
  EXPECT_EQ(world.FindObject(kPlayer), &player);
  EXPECT_EQ(player.graphic, 0x190);
  EXPECT_EQ(player.x, 120);
  EXPECT_EQ(player.y, 130);
  EXPECT_EQ(player.direction, 2);
  EXPECT_TRUE(player.placed);
  EXPECT_TRUE(net.worldEntered);
  EXPECT_EQ(context.state.mapRect.width, 6144);
  // The welcome line and the window title are built from the recorder's character and server
  // names.
  EXPECT_EQ(lines.lines, std::vector<std::string>{"Welcome to Kelvane Online!"});
  EXPECT_EQ(events().log, (std::vector<std::string>{"close-waiting", "title Aria (Kelvane)",
                                                    "center 120,130,0 mode 0", "close-login"}));
  // Entering the world also loads the statics window around the player.
  EXPECT_NE(world.surroundings().staticsWindow().first.x, kNoBlock);
}

TEST_F(HandlerTest, WorldItemIsFourteenBytesBareAndTwentyOneWithEveryOptionalField) {
  EnterWorld();
  // 14 bytes, because no flag bit is set in the serial, graphic, x or y.
  const ByteVector bare = PlainItem(0x40000005, 0x0EED, 101, 102);
  ASSERT_EQ(bare.size(), 14u);
  Send(bare);
  ItemObject* item = world.FindObject(0x40000005);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->amount, 1);
  EXPECT_EQ(item->x, 101);
  EXPECT_EQ(item->y, 102);

  // Amount, increment, direction, hue and flags, each behind its flag bit.
  const ByteVector full = Wire(0x1A)
                              .U32(0xC0000006)
                              .U16(0x8EED)
                              .U8(2)
                              .U16(500)
                              .U16(0x8000 | 103)
                              .U16(0xC000 | 104)
                              .U8(5)
                              .U8(uint8_t(-3))
                              .U16(3000)
                              .U8(0x20);
  ASSERT_EQ(full.size(), 21u);
  Send(full);
  item = world.FindObject(0x40000006);
  ASSERT_NE(item, nullptr);
  // The flag bits are stripped from the stored graphic, serial and coordinates.
  EXPECT_EQ(item->graphic, 0x0EED);
  EXPECT_EQ(item->increment, 2);
  EXPECT_EQ(item->amount, 500);
  EXPECT_EQ(item->x, 103);
  EXPECT_EQ(item->y, 104);
  EXPECT_EQ(item->direction, 5);
  EXPECT_EQ(item->z, -3);
  EXPECT_EQ(item->hue, 1);  // past the hue table
  EXPECT_EQ(item->statusFlags, 0x20);

  // One byte short of what its flags promise: dropped.
  ByteVector lying = full;
  // Byte 3 is the serial's top byte and byte 6 its low byte, so the serial becomes 0xC0000007,
  // found as 0x40000007.
  lying[3] = 0xC0;
  lying[6] = 0x07;
  // With the flags byte removed, the length is rewritten to the true 20, yet the flag bits still
  // promise 21.
  lying.pop_back();
  StoreBE16(lying.data() + 1, uint16_t(lying.size()));
  Send(lying);
  EXPECT_EQ(world.FindObject(0x40000007), nullptr);
}

TEST_F(HandlerTest, AnItemAnnouncedTwiceIsUpdatedInPlace) {
  EnterWorld();
  Send(PlainItem(0x40000005, 0x0EED, 101, 102));
  ItemObject* first = world.FindObject(0x40000005);
  // The object count is taken before the second announcement, to show that no new object was
  // added.
  const size_t objects = world.lists().all.size();
  Send(PlainItem(0x40000005, 0x0EED, 105, 106));
  EXPECT_EQ(world.FindObject(0x40000005), first);
  EXPECT_EQ(world.lists().all.size(), objects);
  EXPECT_EQ(first->x, 105);
  EXPECT_EQ(first->y, 106);
}

TEST_F(HandlerTest, TheWorldItemOfThePlayersSerialIsIgnored) {
  EnterWorld();
  // An item message carrying the player's serial must not overwrite the player's graphic or
  // position.
  Send(PlainItem(kPlayer, 0x0EED, 90, 90));
  EXPECT_EQ(world.player().x, 100);
  EXPECT_EQ(world.player().graphic, 0x190);
}

TEST_F(HandlerTest, AMobileAnnouncedFiveTimesWithoutSteppingJumpsToTheFifthPosition) {
  EnterWorld();
  Send(MobileIncoming(0x00000021, 100, 105));
  auto* mobile = world.FindMobile(0x21);
  ASSERT_NE(mobile, nullptr);
  for (int i = 1; i <= 4; ++i) Send(MobileMoving(0x21, 100 + i, 105));
  // Four moves are only queued as steps, so the position still reads x 100.
  EXPECT_EQ(mobile->stepCount, 4);
  EXPECT_EQ(mobile->x, 100);
  // With four steps already pending, the fifth announcement clears the queue and places the mobile
  // directly at 105,106 facing 3.
  Send(MobileMoving(0x21, 105, 106, 3));
  EXPECT_EQ(mobile->stepCount, 0);
  EXPECT_EQ(mobile->x, 105);
  EXPECT_EQ(mobile->y, 106);
  EXPECT_EQ(mobile->direction, 3);
}

TEST_F(HandlerTest, MobileMovingForAnUnknownSerialCreatesNothing) {
  EnterWorld();
  Send(MobileMoving(0x21, 101, 101));
  EXPECT_EQ(world.FindObject(0x21), nullptr);
}

TEST_F(HandlerTest, MobileIncomingWithAnEmptyEquipmentListEndsWithSerialZero) {
  EnterWorld();
  const ByteVector message = MobileIncoming(0x21, 101, 102, 0x8000 | 33, 0x40, 3);
  // id 1 + length 2 + serial 4 + graphic 2 + x 2 + y 2 + z 1 + direction 1 + hue 2 + flags 1 +
  // notoriety 1 + end 4 = 23, so the end marker starts at byte 19.
  ASSERT_EQ(message.size(), 23u);
  EXPECT_EQ(LoadBE32(message.data() + 19), 0u);
  Send(message);
  MobileObject* mobile = world.FindMobile(0x21);
  ASSERT_NE(mobile, nullptr);
  EXPECT_EQ(mobile->hue, 0x8000 | 33);   // bytes 15-16
  EXPECT_EQ(mobile->statusFlags, 0x40);  // byte 17
  // Status flag 0x40 is what puts the mobile in war mode.
  EXPECT_EQ(mobile->warMode, 1);
  EXPECT_EQ(mobile->notoriety, 3);  // byte 18
  for (ItemObject* worn : mobile->layers) EXPECT_EQ(worn, nullptr);
}

TEST_F(HandlerTest, MobileIncomingWearsItsEquipment) {
  EnterWorld();
  Send(Wire(0x78)
           .U32(0x21)
           .U16(0x190)
           .U16(101)
           .U16(102)
           .U8(0)
           .U8(2)
           .U16(0)
           .U8(0)
           .U8(1)
           .U32(0x40000031)
           .U16(0x1517)
           .U8(5)
           .U32(0x40000032)
           .U16(0x8000 | 0x0E75)
           .U8(21)
           .U16(3000)
           .U32(0x00000033)
           .U16(0x1517)
           .U8(6)  // a mobile is never worn
           .U32(0x40000034)
           .U16(0x1517)
           .U8(40)  // no such layer
           .U32(0));
  MobileObject* mobile = world.FindMobile(0x21);
  ASSERT_NE(mobile, nullptr);
  ItemObject* shirt = world.FindObject(0x40000031);
  ItemObject* pack = world.FindObject(0x40000032);
  ASSERT_NE(shirt, nullptr);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(mobile->layers[5], shirt);
  EXPECT_EQ(mobile->layers[21], pack);
  // The pack's hue of 3000 lies past the hue table and is stored as 1.
  EXPECT_EQ(pack->hue, 1);
  EXPECT_TRUE(pack->CanContain());
  EXPECT_EQ(shirt->parent, mobile);
  EXPECT_EQ(world.FindObject(0x33), nullptr);
  EXPECT_EQ(world.FindObject(0x40000034), nullptr);
  EXPECT_TRUE(mobile->placed);
}

TEST_F(HandlerTest, MobileIncomingWithoutItsEndMarkerIsDropped) {
  EnterWorld();
  ByteVector message = MobileIncoming(0x21, 101, 102);
  // Cutting to 19 bytes removes only the end marker, and the length is rewritten to match, so only
  // the missing marker can cause the drop.
  message.resize(19);
  StoreBE16(message.data() + 1, 19);
  Send(message);
  EXPECT_EQ(world.FindObject(0x21), nullptr);
}

TEST_F(HandlerTest, PlayerUpdateMovesOnlyThePlayer) {
  EnterWorld();
  Send(MobileIncoming(0x21, 101, 102));
  // For a non-player serial, 0x20 only raises an error box and leaves the mobile where it was.
  Send(Wire(0x20).U32(0x21).U16(0x191).U8(0).U16(0).U8(0).U16(99).U16(98).U16(0).U8(4).U8(0));
  EXPECT_EQ(events().log.back(), "message-box Error: Z change received for non-player object");
  EXPECT_EQ(world.FindMobile(0x21)->x, 101);

  events().Clear();
  // Layout: serial, graphic, unused byte, hue, flags, x, y, unused word, direction, z.
  Send(Wire(0x20).U32(kPlayer).U16(0x191).U8(0).U16(33).U8(0x40).U16(99).U16(98).U16(1).U8(4).U8(
      uint8_t(-2)));
  PlayerObject& player = world.player();
  EXPECT_EQ(player.x, 99);
  EXPECT_EQ(player.y, 98);
  EXPECT_EQ(player.z, -2);
  EXPECT_EQ(player.graphic, 0x191);
  EXPECT_EQ(player.hue, 33);
  EXPECT_EQ(player.direction, 4);
  EXPECT_EQ(player.statusFlags, 0x40);
  EXPECT_EQ(events().log,
            (std::vector<std::string>{"close-transient", "center 99,98,-2 mode 1",
                                      "reset-walk 99,98,-2", "redraw-status 00000001"}));
}

TEST_F(HandlerTest, EquipAndContainerContentsPutItemsInTheirHolders) {
  EnterWorld();
  // Equip is serial, graphic, unused byte, layer, holder serial and hue; layer 21 is where the
  // pack is expected.
  Send(Wire(0x2E).U32(0x40000040).U16(kBackpackGraphic).U8(0).U8(21).U32(kPlayer).U16(0));
  ItemObject* pack = world.FindObject(0x40000040);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(world.player().layers[21], pack);

  // A count of 2, then records of serial, graphic, unused byte, amount, x, y, holder and hue.
  Send(Wire(0x3C)
           .U16(2)
           .U32(0x40000041)
           .U16(0x0EED)
           .U8(0)
           .U16(50)
           .U16(10)
           .U16(20)
           .U32(0x40000040)
           .U16(0)
           .U32(0x40000042)
           .U16(kBackpackGraphic)
           .U8(0)
           .U16(1)
           .U16(30)
           .U16(40)
           .U32(0x40000040)
           .U16(0));
  ASSERT_NE(world.FindObject(0x40000041), nullptr);
  EXPECT_EQ(world.FindObject(0x40000041)->parent, pack);
  EXPECT_EQ(world.FindObject(0x40000041)->amount, 50);
  EXPECT_EQ(events().log.back(), "refresh-container 40000040");
  EXPECT_FALSE(context.state.loadingContents);

  // The pack put inside a bag it holds would loop; dropped.
  Send(Wire(0x25)
           .U32(0x40000040)
           .U16(kBackpackGraphic)
           .U8(0)
           .U16(1)
           .U16(1)
           .U16(1)
           .U32(0x40000042)
           .U16(0));
  EXPECT_EQ(world.player().layers[21], pack);
  // The refused move leaves the pack worn on the player.
  EXPECT_EQ(pack->parent, &world.player());
}

// One content record of 0x3C: serial, graphic, amount, x, y, the holder.
struct Content {
  uint32_t serial;
  uint16_t graphic;
  uint16_t amount;
  uint16_t x;
};

// Every record uses y 5 and hue 0; the return converts through Wire's ByteVector operator.
ByteVector Contents(uint32_t holder, std::initializer_list<Content> items) {
  Wire w(0x3C);
  w.U16(uint16_t(items.size()));
  for (const Content& i : items) {
    w.U32(i.serial).U16(i.graphic).U8(0).U16(i.amount).U16(i.x).U16(5).U32(holder).U16(0);
  }
  return w;
}

TEST_F(HandlerTest, ContentsSentAgainKeepTheSameObjectsAndTheirWindows) {
  constexpr uint32_t kPack = 0x40000040, kCoins = 0x40000041, kBag = 0x40000042;
  constexpr uint32_t kInBag = 0x40000043;
  EnterWorld();
  Send(Wire(0x2E).U32(kPack).U16(kBackpackGraphic).U8(0).U8(21).U32(kPlayer).U16(0));
  Send(Contents(kPack, {{kCoins, 0x0EED, 50, 10}, {kBag, kBackpackGraphic, 1, 30}}));
  Send(Contents(kBag, {{kInBag, 0x0EED, 7, 1}}));
  ItemObject* bag = world.FindObject(kBag);
  ASSERT_NE(bag, nullptr);
  events().log.clear();

  // The pack listed again (the player opened it): the bag is the same object, moved, and
  // keeps its own contents; nothing that stays is closed; the coins take their new amount.
  Send(Contents(kPack, {{kBag, kBackpackGraphic, 1, 60}, {kCoins, 0x0EED, 80, 10}}));
  EXPECT_EQ(world.FindObject(kBag), bag);
  EXPECT_EQ(bag->x, 60);
  EXPECT_EQ(world.FindObject(kCoins)->amount, 80);
  ASSERT_NE(world.FindObject(kInBag), nullptr);
  EXPECT_EQ(world.FindObject(kInBag)->parent, bag);
  for (const std::string& line : events().log)
    EXPECT_EQ(line.find("close-gumps"), std::string::npos);
  // Listed in message order, as if made afresh (each new item goes to the head).
  auto& pack = static_cast<ContainerObject&>(*world.FindObject(kPack));
  // The coins come last in the message, so, with each new item taking the head, they end up at the
  // head.
  EXPECT_EQ(pack.contents.head(), world.FindObject(kCoins));

  // A listing without the bag: it really left, and its window goes with it.
  events().log.clear();
  Send(Contents(kPack, {{kCoins, 0x0EED, 80, 10}}));
  // Leaving the listing destroys the bag and, with it, the item inside it.
  EXPECT_EQ(world.FindObject(kBag), nullptr);
  EXPECT_EQ(world.FindObject(kInBag), nullptr);
  EXPECT_NE(std::find(events().log.begin(), events().log.end(), "close-gumps 40000042"),
            events().log.end());

  // The same serial with another graphic is another object: made afresh.
  Send(Contents(kPack, {{kBag, kBackpackGraphic, 1, 30}}));
  events().log.clear();
  // The same serial with graphic 0x0EED replaces the bag, so the old bag's gumps are closed.
  Send(Contents(kPack, {{kBag, 0x0EED, 1, 30}}));
  EXPECT_NE(std::find(events().log.begin(), events().log.end(), "close-gumps 40000042"),
            events().log.end());
  EXPECT_EQ(world.FindObject(kBag)->graphic, 0x0EED);
}

TEST_F(HandlerTest, DeathRecordsTheCorpseAndPlaysTheDeathAction) {
  EnterWorld();
  Send(MobileIncoming(0x21, 101, 102));
  MobileObject* mobile = world.FindMobile(0x21);
  Send(Wire(0xAF).U32(0x21).U32(0x40000050).U32(0));
  // The dead mobile is taken off its serial, while the death record keeps it under that serial.
  EXPECT_EQ(world.FindObject(0x21), nullptr);  // its serial no longer finds it
  ASSERT_NE(world.deaths().Find(0x21), nullptr);
  EXPECT_TRUE(world.deaths().Find(0x21)->fell);
  // The action is logged under the serial with its top bit set, and the action number 0x80 | 21 is
  // 149.
  EXPECT_EQ(events().log.back(), "action 80000021 " + std::to_string(0x80 | 21) + ",5,1,0,0,0");
  Send(Wire(0x1D).U32(0x21));
  // Deleting serial 0x21 afterwards leaves the mobile in the list for its corpse.
  EXPECT_TRUE(world.lists().mobiles.Contains(mobile));  // kept for its corpse

  // The player's own death is the death screen's; its serial keeps finding it.
  Send(Wire(0xAF).U32(kPlayer).U32(0x40000051).U32(1));
  EXPECT_EQ(world.FindObject(kPlayer), &world.player());
}

}  // namespace
}  // namespace kv::world::handlers::testing
