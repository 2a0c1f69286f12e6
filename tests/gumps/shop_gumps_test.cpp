// The shop and the bill: the shopping list's limits, clicks that add and take off, the
// stock checks and their journal lines, the signature and the amounts it sends, the
// scroll arithmetic, the server's reset, and the prices handed to a sale container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tile_flags.h"
#include "gumps/bill_gump.h"
#include "gumps/gump_fixture.h"
#include "gumps/shop_gump.h"
#include "gumps/shop_gumps.h"
#include "world/mobile_object.h"
#include "world/world_fixture.h"

namespace kv::gumps {
namespace {

namespace flags = data::tile_flags;

// Serial of the vendor mobile; it shows as "7" at the start of every recorded buy and sell string
// below.
constexpr uint32_t kVendor = 0x00000007;
constexpr uint32_t kStock = 0x40000100;   // layer 26
constexpr uint32_t kUnique = 0x40000101;  // layer 27
constexpr uint32_t kBread = 0x40000110;
constexpr uint32_t kApples = 0x40000111;
constexpr uint32_t kSword = 0x40000112;
// The fixture marks this graphic as a container tile, so the boxes announced with it can be worn
// as sale containers and later cast to ContainerObject.
constexpr uint16_t kBox = 0x0E75;
constexpr uint16_t kLoaf = 0x103B;
constexpr uint16_t kApple = 0x09D0;
constexpr uint16_t kBlade = 0x0F5E;

// Stands in for both request interfaces at once: prices come from a map keyed by item serial, buy
// and sell sends are kept as strings, journal lines are kept in order, and every other request is
// ignored.
class RecordingRequests final : public ShopRequests, public GumpRequests {
 public:
  world::ShopPrice PriceOf(uint32_t serial) const override {
    auto it = prices.find(serial);
    // A serial with no price gives a value-initialised ShopPrice, and the lookup never adds to the
    // map.
    return it == prices.end() ? world::ShopPrice{} : it->second;
  }
  void SendBuy(uint32_t vendor, std::span<const ShopEntry> entries) override {
    sent.push_back("buy " + Describe(vendor, entries));
  }
  void SendSell(uint32_t vendor, std::span<const ShopEntry> entries) override {
    sent.push_back("sell " + Describe(vendor, entries));
  }
  void SendTrade(uint8_t, uint32_t, uint32_t) override {}
  uint32_t PlayerSerial() const override { return 1; }
  void RequestStatus(uint32_t) override {}
  void RequestSkills() override {}
  void UseSkill(int) override {}
  void SystemMessage(std::string_view text) override { lines.emplace_back(text); }

  // Writes the vendor, then each entry as layer/serialxamount in the order sent, so the expected
  // strings also check that order; vendor 7 with one entry of layer 0, serial 5, amount 3 gives
  // "7: 0/5x3".
  static std::string Describe(uint32_t vendor, std::span<const ShopEntry> entries) {
    std::string s = std::to_string(vendor) + ":";
    for (const ShopEntry& e : entries) {
      s += " " + std::to_string(e.layer) + "/" + std::to_string(e.serial) + "x" +
           std::to_string(e.amount);
    }
    return s;
  }

  std::map<uint32_t, world::ShopPrice> prices;
  std::vector<std::string> sent;
  std::vector<std::string> lines;
};

TEST(ShopListTest, AmountsStayWithinTheirLimits) {
  struct Case {
    const char* what;
    uint8_t layer;
    int stock;
    std::vector<int> deltas;
    int expected;  // 0: no entry
  };
  // Traced through the cases: a unique-layer entry never passes 1; a stock entry is capped at the
  // smaller of its stock and 999 (1,200 asked of 2,000 gives 999); a stock of 0 still allows 1; an
  // amount falling below 1 drops the entry; and a negative change on a missing entry creates
  // nothing.
  const Case cases[] = {
      {"one of a kind, twice", ShopList::kUniqueLayer, 5, {1, 1}, 1},
      {"1,200 of 2,000 in stock", ShopList::kStockLayer, 2000, {1200}, 999},
      {"a new entry above the stock", ShopList::kStockLayer, 3, {5}, 3},
      {"a stock of 0 counts as 1", ShopList::kStockLayer, 0, {4}, 1},
      {"raised past 999", ShopList::kStockLayer, 5000, {998, 3}, 999},
      {"taken below 1 leaves", ShopList::kStockLayer, 10, {2, -2}, 0},
      {"a take-off makes no entry", ShopList::kStockLayer, 10, {-1}, 0},
  };
  for (const Case& c : cases) {
    ShopList list;
    for (int delta : c.deltas)
      list.Change({c.layer, 5, 0, 0}, delta, ShopList::Limit(c.layer, c.stock));
    const ShopEntry* entry = list.Find(5);
    // A missing entry reads as 0, so the "no entry" cases compare against 0.
    EXPECT_EQ(entry ? entry->amount : 0, c.expected) << c.what;
  }
}

class ShopGumpTest : public world::testing::WorldTest {
 protected:
  // Art, fonts and the context's settings and requests are set before the GumpManager is built
  // from the context, and the vendor is announced before Wear equips boxes on it.
  ShopGumpTest() {
    world::testing::SetStaticTile(data.tiles, kBox, {flags::kContainer});
    LoadFonts();
    ui.art.Put(CShopGump::kArt, test::Solid(258, 292, 0x0101));
    ui.art.Put(CBillGump::kArt, test::Solid(250, 300, 0x0202));
    for (uint16_t g : {kLoaf, kApple, kBlade}) ui.art.PutItem(g, test::Solid(20, 20, 0x7C00));
    settings.playerName = "Hero";
    ui.context.settings = &settings;
    ui.context.requests = &requests;
    ui.manager = std::make_unique<GumpManager>(ui.context);
    PlacePlayer(100, 100);
    vendor = static_cast<world::MobileObject*>(Announce(kVendor, 0x190, 101, 100));
    Wear(kStock, 26);
    Wear(kUnique, 27);
    // The stock box on layer 26 holds a stack of 20 bread and 3 apples, and the unique box on
    // layer 27 holds one sword; the prices are keyed by these item serials.
    PutIn(kStock, kBread, kLoaf, 0, 0, 20);
    PutIn(kStock, kApples, kApple, 0, 0, 3);
    PutIn(kUnique, kSword, kBlade);
    requests.prices[kBread] = {6, "bread"};
    requests.prices[kApples] = {3, "apples"};
    requests.prices[kSword] = {100, "sword"};
  }

  // Fonts 1 and 5: every glyph a block 4 pixels wide.
  void LoadFonts() {
    std::vector<std::pair<uint8_t, kv::test::GlyphSpec>> glyphs;
    // Every printable character from 32 to 126 is given a glyph 4 wide, so text width is 4 per
    // character.
    for (int code = 32; code < 127; ++code) glyphs.push_back({uint8_t(code), {4, 6, 0, 0x7FFF}});
    const kv::test::ByteVector font = kv::test::EncodeFontGlyphs(glyphs);
    // Going by the comments here, one flag byte per font in order: 0 leaves font 0 out, and a 1 is
    // followed by that font's glyph data.
    kv::test::ByteVector file{0, 1};
    file.insert(file.end(), font.begin(), font.end());
    file.insert(file.end(), 3, 0);  // fonts 2 to 4
    file.push_back(1);              // font 5
    file.insert(file.end(), font.begin(), font.end());
    ui.fonts.Load(file);
  }

  // Each worn box is announced beside the vendor and then equipped on the given layer, so it must
  // run after the vendor exists.
  void Wear(uint32_t serial, int layer) {
    world::ItemObject* box = Announce(serial, kBox, 101, 101);
    world.Equip(*box, *vendor, layer);
  }

  CShopGump& OpenBuy() {
    // The bill is placed 170 and 214 to the right of and below the shop's corner, and SetBill ties
    // the two together so the shop can move the bill and stop its signing.
    shop = ui.manager->Add(std::make_unique<CShopGump>(ui.context, hands, requests, *vendor));
    bill = ui.manager->Add(
        std::make_unique<CBillGump>(ui.context, *shop, shop->x + 170, shop->y + 214));
    shop->SetBill(bill);
    return *shop;
  }

  // A double click on the shop row `row` (screen point of its left end).
  void DoubleClickRow(int row) {
    // The press lands 5 pixels into the row; two clicks 50 ms apart make a double click, and the
    // 1000 ms after them keeps the next pair from joining this one.
    const int y = RowTop(row) + 5;
    ui.Click(shop->x + 35, y);
    ui.clock.Advance(50);
    ui.Click(shop->x + 35, y);
    ui.clock.Advance(1000);
  }

  int RowTop(int row) {
    // Scans shop-relative y through the list area and takes the first y that RowAt maps to the
    // row, returning that y as a screen coordinate.
    for (int y = CShopGump::kListArea.top; y < CShopGump::kListArea.bottom; ++y) {
      if (shop->RowAt(40, y) == row) return shop->y + y;
    }
    ADD_FAILURE() << "no row " << row;
    return 0;
  }

  std::vector<std::string> Amounts() const {
    std::vector<std::string> out;
    for (const ShopEntry& e : shop->list().entries()) {
      // Names come from the price map; at() throws if a listed serial has no price.
      out.push_back(requests.prices.at(e.serial).name + " " + std::to_string(e.amount));
    }
    return out;
  }

  void UpdateAll() { ui.manager->UpdateGumps(); }

  test::GumpFixture ui;
  config::Settings settings;
  RecordingRequests requests;
  ItemHands hands;
  world::MobileObject* vendor = nullptr;
  CShopGump* shop = nullptr;
  CBillGump* bill = nullptr;
};

TEST_F(ShopGumpTest, BuyingListsBothSaleContainersInOrder) {
  OpenBuy();
  std::vector<std::string> rows;
  for (const ShopRow& row : shop->Rows()) {
    rows.push_back(std::to_string(row.layer) + " " + row.name + " " + std::to_string(row.price));
  }
  // Newest first within a container, as the container lists them.
  EXPECT_EQ(rows, (std::vector<std::string>{"26 apples 3", "26 bread 6", "27 sword 100"}));
}

TEST_F(ShopGumpTest, DoubleClicksAddToTheBillAndTakeOff) {
  OpenBuy();
  // Rows are apples, bread, sword, so row 1 is bread (12 for two) and row 2 is the sword, which
  // stays at 1; the total is 12 + 100 = 112.
  DoubleClickRow(1);
  DoubleClickRow(1);
  DoubleClickRow(2);
  DoubleClickRow(2);  // one of a kind
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"bread 2", "sword 1"}));
  EXPECT_EQ(bill->Total(), 2u * 6 + 100);

  // A double click on the bill's first row takes one bread off, twice removes it.
  const int rowY = bill->y + CBillGump::kRowsArea.top + 5;
  // Each double click on the bill's first row takes one bread off: 2, then 1, then none.
  for (int i = 0; i < 2; ++i) {
    ui.Click(bill->x + 40, rowY);
    ui.clock.Advance(50);
    ui.Click(bill->x + 40, rowY);
    ui.clock.Advance(1000);
  }
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"sword 1"}));
}

TEST_F(ShopGumpTest, ARowDraggedOntoTheBillAddsOne) {
  OpenBuy();
  const int y = RowTop(0) + 5;
  ui.manager->LeftDown(shop->x + 35, y);
  ui.manager->MouseTick(shop->x + 39, y);  // 4 pixels: not yet a drag
  // The release over the bill adds one of the pressed row, which is row 0, the apples.
  ui.manager->MouseTick(bill->x + 60, bill->y + 60);
  ui.manager->LeftUp(bill->x + 60, bill->y + 60);
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"apples 1"}));
  EXPECT_EQ(shop->x, CShopGump::kDefaultX);  // the shop itself did not move
}

TEST_F(ShopGumpTest, PressingOutsideTheRowsMovesTheShopAndTheBillFollows) {
  OpenBuy();
  const int x0 = shop->x, y0 = shop->y;
  // The press at (+10, +10) lies outside the rows; moving 20 right and 5 down moves the shop by
  // the same amount, and the bill keeps its offset.
  ui.manager->LeftDown(x0 + 10, y0 + 10);
  ui.manager->MouseTick(x0 + 30, y0 + 15);
  ui.manager->LeftUp(x0 + 30, y0 + 15);
  EXPECT_EQ(shop->x, CShopGump::kDefaultX + 20);
  EXPECT_EQ(shop->y, CShopGump::kDefaultY + 5);
  EXPECT_EQ(bill->x, shop->x + CShopGump::kBillX);
  EXPECT_EQ(bill->y, shop->y + CShopGump::kBillY);
}

TEST_F(ShopGumpTest, StockChangesCutTheListAndSaySo) {
  OpenBuy();
  // Bread 10, apples 2 and sword 1 are on the list before the stock changes.
  shop->AddToList(26, kBread, 10);
  shop->AddToList(26, kApples, 2);
  shop->AddToList(27, kSword, 1);
  // The bread stack is sent again with 4 left; the sword is sold to someone else.
  PutIn(kStock, kBread, kLoaf, 0, 0, 4);
  world.DeleteObject(kSword);
  // The checks run from StockChanged and the update that follows: bread is cut from 10 to the 4
  // left, the deleted sword is dropped, and each change writes one journal line.
  shop->StockChanged();
  UpdateAll();
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"bread 4", "apples 2"}));
  EXPECT_EQ(requests.lines, (std::vector<std::string>{"bread dropped to quantity (4).",
                                                      "Item removed from shopping list."}));
}

TEST_F(ShopGumpTest, APressOnARowSoldSinceTheLastDrawingTakesNothing) {
  OpenBuy();
  // The row's position is taken before the sales, while row 2 is still the sword drawn on screen.
  const int lastRow = RowTop(2) + 5;
  // Both sold before the shop has drawn its rows again.
  world.DeleteObject(kSword);
  world.DeleteObject(kApples);
  ui.Click(shop->x + 35, lastRow);
  ui.clock.Advance(50);
  ui.Click(shop->x + 35, lastRow);
  EXPECT_TRUE(shop->list().empty());
}

TEST_F(ShopGumpTest, TheSignatureGrowsEachTickThenTheListIsSent) {
  OpenBuy();
  shop->AddToList(26, kBread, 2);
  shop->AddToList(27, kSword, 1);
  ui.Click(bill->x + CBillGump::kSignatureArea.left + 10,
           bill->y + CBillGump::kSignatureArea.top + 5);
  ASSERT_TRUE(bill->signing());
  const int width = bill->SignatureWidth();
  // "Hero" is 4 characters at 4 pixels each, 16 in all.
  ASSERT_GT(width, 12);  // "Hero" in font 5
  // This rounds up: a width of 16 with a step of 5 would take 4 ticks.
  const int ticks = (width + CBillGump::kSignStep - 1) / CBillGump::kSignStep;
  // Each update before the last reveals one more step; nothing is sent until the last tick ends
  // the signing and sends the buy list.
  for (int i = 1; i < ticks; ++i) {
    UpdateAll();
    EXPECT_EQ(bill->revealed(), i * CBillGump::kSignStep);
  }
  EXPECT_TRUE(requests.sent.empty());
  UpdateAll();
  EXPECT_FALSE(bill->signing());
  EXPECT_EQ(requests.sent, (std::vector<std::string>{"buy 7: 26/" + std::to_string(kBread) +
                                                     "x2 27/" + std::to_string(kSword) + "x1"}));
}

TEST_F(ShopGumpTest, AnEmptyNameSignsAsNoName) {
  settings.playerName.clear();
  OpenBuy();
  EXPECT_EQ(bill->Signature(), "NoName");
}

TEST_F(ShopGumpTest, SellingIsLimitedByTheAmountOffered) {
  // Going by the total, the fourth field is the amount offered and the fifth the price: 3 loaves
  // at 4 plus one apple at 1 makes 13.
  std::vector<world::SellEntry> offer{{0x40000200, kLoaf, 0, 3, 4, "loaf"},
                                      {0x40000201, kApple, 0, 0, 1, "apple"}};
  shop = ui.manager->Add(std::make_unique<CShopGump>(ui.context, hands, requests, kVendor, offer));
  bill = ui.manager->Add(std::make_unique<CBillGump>(ui.context, *shop, 0, 0));
  shop->SetBill(bill);
  // Here AddToList takes an offer index and an amount; asking 5 of the 3 offered gives 3.
  shop->AddToList(uint16_t(0), 5);
  shop->AddToList(uint16_t(1), 2);  // an amount of 0 offers one
  shop->AddToList(uint16_t(7), 1);  // no such entry
  EXPECT_EQ(bill->Total(), 3u * 4 + 1);
  // Sell entries carry layer 0 and the offered item's serial with the amount on the list.
  shop->SendList();
  EXPECT_EQ(requests.sent, (std::vector<std::string>{"sell 7: 0/" + std::to_string(0x40000200) +
                                                     "x3 0/" + std::to_string(0x40000201) + "x1"}));
}

TEST_F(ShopGumpTest, ScrollingPicksTheFirstVisibleRow) {
  OpenBuy();
  struct Case {
    int position, range, first;
  };
  // With 3 rows the first visible row goes from 0 to 2 as the position goes from 0 to the range,
  // stays at 2 beyond it, and is 0 when the range is 0 or negative.
  for (const Case& c : {Case{0, 100, 0}, Case{50, 100, 1}, Case{100, 100, 2}, Case{500, 100, 2},
                        Case{30, 0, 0}, Case{30, -4, 0}}) {
    shop->OnScroll(c.position, c.range);
    EXPECT_EQ(shop->firstVisible(), c.first) << c.position << "/" << c.range;
  }
  // With nothing for sale the first row is 0 whatever the thumb says.
  world.DeleteObject(kStock);
  world.DeleteObject(kUnique);
  shop->OnScroll(50, 100);
  EXPECT_EQ(shop->firstVisible(), 0);
}

TEST_F(ShopGumpTest, ResetEmptiesTheListAndStopsSigning) {
  OpenBuy();
  shop->AddToList(26, kBread, 2);
  // Signing has started before the reset, so the later update shows whether the reset really
  // stopped it.
  shop->Sign();
  shop->Reset();
  EXPECT_TRUE(shop->list().empty());
  EXPECT_FALSE(bill->signing());
  UpdateAll();
  // No buy goes out after the reset, even though a signature had been started.
  EXPECT_TRUE(requests.sent.empty());
}

TEST_F(ShopGumpTest, TheShopAndTheBillCloseEachOther) {
  OpenBuy();
  // Closing the bill closes the shop as well; the right click that follows does the same from the
  // shop's side.
  bill->Close();
  EXPECT_TRUE(ui.manager->gumps().empty());
  OpenBuy();
  ui.manager->RightDown(shop->x + 10, shop->y + 10);
  ui.manager->RightUp(shop->x + 10, shop->y + 10);
  EXPECT_TRUE(ui.manager->gumps().empty());
}

TEST_F(ShopGumpTest, PricesGoToTheContainersItemsFromTheHead) {
  net::Outbox outbox;
  ShopGumps shops(*ui.manager, outbox);
  auto* box = static_cast<world::ContainerObject*>(world.FindObject(kStock));
  // Fewer prices than items: the rest cost 0 and have no name.
  const std::vector<world::ShopPrice> one{{9, "first"}};
  // Prices pair with the container's items from its head, which is the newest item (apples); items
  // left without a price get a default one.
  shops.SetPrices(*box, one);
  EXPECT_EQ(shops.PriceOf(kApples).price, 9u);  // the head of the list
  EXPECT_EQ(shops.PriceOf(kBread).price, 0u);
  EXPECT_EQ(shops.PriceOf(kBread).name, "");
  // More prices than items: the extra ones are ignored.
  const std::vector<world::ShopPrice> three{{1, "a"}, {2, "b"}, {3, "c"}};
  // A second call replaces the earlier prices, and the third price finds no item in this box.
  shops.SetPrices(*box, three);
  EXPECT_EQ(shops.PriceOf(kApples).name, "a");
  EXPECT_EQ(shops.PriceOf(kBread).name, "b");
  // The sword lies in the other container, so it gets no price from this one.
  EXPECT_EQ(shops.PriceOf(kSword).price, 0u);
}

}  // namespace
}  // namespace kv::gumps
