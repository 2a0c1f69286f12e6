// The trade window: the acceptance box shows the server's answer and not the click, a
// right click asks for a cancel and leaves the window until the server ends the trade,
// the other party's box and offer take nothing, and the server's messages find the
// window by its containers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tile_flags.h"
#include "gumps/container_gump.h"
#include "gumps/gump_fixture.h"
#include "gumps/toggle_control_gump.h"
#include "gumps/trade_gump.h"
#include "gumps/trade_gumps.h"
#include "world/world_fixture.h"

namespace kv::gumps {
namespace {

namespace flags = data::tile_flags;

constexpr uint32_t kPartner = 0x00000005;
constexpr uint32_t kMine = 0x40000300;
constexpr uint32_t kTheirs = 0x40000301;
constexpr uint16_t kTradeBox = 0x1E5E;

class TradeRequests final : public ShopRequests {
 public:
  world::ShopPrice PriceOf(uint32_t) const override { return {}; }
  void SendBuy(uint32_t, std::span<const ShopEntry>) override {}
  void SendSell(uint32_t, std::span<const ShopEntry>) override {}
  void SendTrade(uint8_t action, uint32_t container, uint32_t value) override {
    sent.push_back(std::to_string(action) + " " + std::to_string(container) + " " +
                   std::to_string(value));
  }
  std::vector<std::string> sent;
};

class WorldHands final : public ItemHands {
 public:
  explicit WorldHands(world::WorldManager& world) : world_(world) {}
  world::ItemObject* FindItem(uint32_t serial) const override { return world_.FindObject(serial); }
  bool Lift(world::ItemObject& item, int, int) override {
    lifted.push_back(item.serial);
    return true;
  }
  const HeldItem* Held() const override { return held ? &*held : nullptr; }
  void DropHeld(uint16_t, uint16_t, int8_t, uint32_t container) override {
    drops.push_back(container);
  }
  std::optional<HeldItem> held;
  std::vector<uint32_t> lifted;
  std::vector<uint32_t> drops;

 private:
  world::WorldManager& world_;
};

class TradeGumpTest : public world::testing::WorldTest {
 protected:
  TradeGumpTest() {
    world::testing::SetStaticTile(data.tiles, kTradeBox, {flags::kContainer});
    ui.art.Put(CTradeGump::kArt, test::Solid(300, 200, 0x0101));
    ui.art.Put(0x52, test::Solid(112, 64, 0x0202));
    for (int art = CTradeGump::kBoxClear; art <= CTradeGump::kBoxTickedHover; ++art) {
      ui.art.Put(art, test::Solid(20, 20, uint16_t(0x0300 + art)));
    }
    ui.art.PutItem(0x0EED, test::Solid(10, 10, 0x7C00));
    PlacePlayer(100, 100);
    Announce(kPartner, 0x190, 101, 100);
    PutIn(world::testing::kPlayerSerial, kMine, kTradeBox);
    PutIn(kPartner, kTheirs, kTradeBox);
    PutIn(kTheirs, 0x40000310, 0x0EED, 10, 10, 100);
  }

  void Open(uint32_t mine = kMine, uint32_t theirs = kTheirs) {
    trades.Changed({TradeGumps::kOpen, kPartner, mine, theirs, "Rowan"});
  }
  CTradeGump* Trade() const { return trades.FindByContainer(kMine); }
  void ClickPlayersBox() {
    CToggleControlGump* box = Trade()->playersBox();
    ui.Click(box->LocalToScreenX(5), box->LocalToScreenY(5));
  }

  test::GumpFixture ui;
  TradeRequests requests;
  WorldHands hands{world};
  TradeGumps trades{*ui.manager, requests};
};

TEST_F(TradeGumpTest, AcceptingWaitsForTheServersAnswer) {
  trades.SetHands(&hands);
  Open();
  ASSERT_NE(Trade(), nullptr);
  ClickPlayersBox();
  EXPECT_EQ(requests.sent, std::vector<std::string>{"2 " + std::to_string(kMine) + " 1"});
  EXPECT_FALSE(Trade()->playersBox()->ticked());
  // The server says the player accepts, the other party not yet.
  trades.Changed({TradeGumps::kAcceptance, kMine, 1, 0, ""});
  EXPECT_TRUE(Trade()->playersBox()->ticked());
  EXPECT_FALSE(Trade()->partnersBox()->ticked());
  // A second click withdraws, and again the box waits.
  ClickPlayersBox();
  EXPECT_EQ(requests.sent.back(), "2 " + std::to_string(kMine) + " 0");
  EXPECT_TRUE(Trade()->playersBox()->ticked());
  // Found by the other party's container as well.
  trades.Changed({TradeGumps::kAcceptance, kTheirs, 0, 1, ""});
  EXPECT_FALSE(Trade()->playersBox()->ticked());
  EXPECT_TRUE(Trade()->partnersBox()->ticked());
}

TEST_F(TradeGumpTest, TheOtherPartysBoxAndOfferTakeNothing) {
  trades.SetHands(&hands);
  Open();
  CToggleControlGump* theirs = Trade()->partnersBox();
  ui.Click(theirs->LocalToScreenX(5), theirs->LocalToScreenY(5));
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_FALSE(theirs->ticked());

  hands.held = HeldItem{0x40000399, 0x0EED, 0, 0, 1, 0};
  EXPECT_FALSE(Trade()->partnersOffer()->DropHere(20, 20, 10, 10));
  EXPECT_TRUE(Trade()->playersOffer()->DropHere(20, 20, 10, 10));
  EXPECT_EQ(hands.drops, std::vector<uint32_t>{kMine});

  // Pressing on the other party's coins and moving away lifts nothing.
  hands.held.reset();
  CContainerGump* offer = Trade()->partnersOffer();
  ui.manager->LeftDown(offer->LocalToScreenX(12), offer->LocalToScreenY(12));
  ui.manager->MouseTick(offer->LocalToScreenX(40), offer->LocalToScreenY(40));
  EXPECT_TRUE(hands.lifted.empty());
}

TEST_F(TradeGumpTest, AnItemPutIntoAnOfferShowsAtTheNextDraw) {
  trades.SetHands(&hands);
  Open();
  CContainerGump* offer = Trade()->playersOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->frames[0].At(45, 35), 0x0202);
  PutIn(kMine, 0x40000320, 0x0EED, 40, 30);
  offer->Render();
  ui.Drawn();
  EXPECT_EQ(offer->frames[0].At(45, 35), 0x7C00);
}

TEST_F(TradeGumpTest, ARightClickAsksToCancelAndOnlyTheServerCloses) {
  trades.SetHands(&hands);
  Open();
  CTradeGump* trade = Trade();
  // Inside the player's offer, the right click reaches the window too.
  CContainerGump* offer = trade->playersOffer();
  ui.manager->RightDown(offer->LocalToScreenX(5), offer->LocalToScreenY(5));
  ui.manager->RightUp(offer->LocalToScreenX(5), offer->LocalToScreenY(5));
  EXPECT_EQ(requests.sent, std::vector<std::string>{"1 " + std::to_string(kMine) + " 0"});
  EXPECT_TRUE(ui.Alive(trade));
  // A general close leaves it too.
  ui.manager->CloseClosableGumps();
  EXPECT_TRUE(ui.Alive(trade));
  trades.Changed({TradeGumps::kClose, kMine, 0, 0, ""});
  EXPECT_FALSE(ui.Alive(trade));
}

TEST_F(TradeGumpTest, WithoutItsContainerARightClickClosesAtOnce) {
  trades.SetHands(&hands);
  Open(0x40000377, kTheirs);  // a container the world does not know
  CTradeGump* trade = trades.FindByContainer(0x40000377);
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->playersOffer(), nullptr);
  ui.manager->RightDown(trade->x + 5, trade->y + 150);
  ui.manager->RightUp(trade->x + 5, trade->y + 150);
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_FALSE(ui.Alive(trade));
}

TEST_F(TradeGumpTest, ASecondOpenWithTheSamePartyReplacesTheFirst) {
  trades.SetHands(&hands);
  Open();
  Open();
  int open = 0;
  for (const auto& g : ui.manager->gumps()) open += g->kind() == "CTradeGump" ? 1 : 0;
  EXPECT_EQ(open, 1);
  // The first window let go of both containers: the second shows them.
  EXPECT_NE(Trade()->playersOffer(), nullptr);
  EXPECT_NE(Trade()->partnersOffer(), nullptr);
}

TEST_F(TradeGumpTest, AContainerThatGoesAwayIsLetGoOf) {
  trades.SetHands(&hands);
  Open();
  world::ItemObject* box = world.FindObject(kTheirs);
  trades.ObjectGone(*box);
  EXPECT_EQ(Trade()->partnersOffer()->container(), nullptr);
  world.DeleteObject(kTheirs);
  ui.Drawn();  // nothing reads the gone container
}

}  // namespace
}  // namespace kv::gumps
