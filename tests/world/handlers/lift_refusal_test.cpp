// A lift the server refuses (0x27): the item goes back where it was lifted from, the
// drag ends, and the reason is told in the player's words.
#include "world/handlers/handler_fixture.h"
#include "world/item_objects.h"

namespace kv::world::handlers::testing {
namespace {

constexpr uint32_t kPack = 0x40000010;
constexpr uint32_t kCoins = 0x40000011;

class LiftRefusalTest : public HandlerTest {
 protected:
  // The coins, lifted out of the pack as the drag gump does.
  void LiftCoins() {
    EnterWorld();
    Send(PlainItem(kPack, kBackpackGraphic, 101, 100));
    Send(Wire(0x25).U32(kCoins).U16(0x0EED).U8(0).U16(40).U16(50).U16(60).U32(kPack).U16(0));
    ItemObject* coins = world.FindObject(kCoins);
    ASSERT_NE(coins, nullptr);
    DragRecord record;
    record.serial = kCoins;
    record.graphic = 0x0EED;
    record.amount = 40;
    record.x = 50;
    record.y = 60;
    record.containerSerial = kPack;
    context.state.drag = record;
    coins->RemoveFromWorld();
    lines.lines.clear();
  }
};

TEST_F(LiftRefusalTest, EachReasonIsToldAndTheItemGoesBack) {
  const std::vector<std::string> texts = {
      "You can not pick that up.",
      "That is too far away.",
      "That is out of sight.",
      "That item does not belong to you.  You'll have to steal it.",
      "You are already holding an item.",
  };
  for (uint8_t reason = 0; reason <= 5; ++reason) {
    LiftCoins();
    Send(Wire(0x27).U8(reason));
    const std::vector<std::string> expected = reason < texts.size()
                                                  ? std::vector<std::string>{texts[reason]}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(lines.lines, expected) << int(reason);
    EXPECT_FALSE(context.state.drag.has_value());
    const ItemObject* coins = world.FindObject(kCoins);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->parent, nullptr);
    EXPECT_EQ(coins->parent->serial, kPack);
    EXPECT_EQ(coins->x, 50);
    EXPECT_EQ(coins->y, 60);
    EXPECT_EQ(coins->amount, 40);
  }
}

}  // namespace
}  // namespace kv::world::handlers::testing
