/*
 * Keeps the prices a vendor named for its sale-container items, and opens, resets and closes that
 * vendor's shop windows, each with its bill. Shops are found through the gump manager by owner
 * serial, so each call about a vendor reaches every open shop of it that is not already closing.
 * The Send methods size a message buffer, build the message into it and hand it to the outbox.
 */
#include "gumps/shop_gumps.h"

#include <vector>

#include "gumps/bill_gump.h"
#include "gumps/shop_gump.h"
#include "net/requests/trade_requests.h"
#include "world/item_objects.h"
#include "world/mobile_object.h"

namespace kv::gumps {
namespace {

constexpr uint8_t kBuyFlag = 2;
constexpr size_t kBuyHeader = 8;
constexpr size_t kBuyRecord = 7;
constexpr size_t kSellHeader = 9;
constexpr size_t kSellRecord = 6;

using Contents = decltype(world::ContainerObject::contents);

}  // namespace

template <class Fn>
void ShopGumps::ForEachShopOf(uint32_t vendor, Fn fn) {
  // The matching shops are gathered first and the callbacks run afterwards, so a callback that
  // closes or resets a shop never runs while the manager's gump list is being walked.
  std::vector<CShopGump*> shops;
  for (const auto& g : manager_.gumps()) {
    if (g->IsShop() && g->owner == vendor && !g->closing()) {
      shops.push_back(static_cast<CShopGump*>(g.get()));
    }
  }
  for (CShopGump* shop : shops) fn(*shop);
}

void ShopGumps::SetPrices(const world::ContainerObject& container,
                          std::span<const world::ShopPrice> prices) {
  // When the new prices would push the table past kMaxPrices, all the old ones are dropped at
  // once.
  if (prices_.size() + prices.size() > kMaxPrices) prices_.clear();
  size_t i = 0;
  // Prices match the contents by position: the i-th item gets the i-th price, and items beyond the
  // price list get an empty price (0, no name).
  for (world::GameObject* o = container.contents.head(); o; o = Contents::Next(o), ++i) {
    const uint32_t serial = static_cast<world::ItemObject&>(*o).serial;
    prices_[serial] = i < prices.size() ? prices[i] : world::ShopPrice{};
  }
  // Only a container inside something can be a vendor's; StockChanged then checks that this parent
  // is a mobile.
  if (container.parent) StockChanged(container);
}

world::ShopPrice ShopGumps::PriceOf(uint32_t serial) const {
  auto it = prices_.find(serial);
  return it == prices_.end() ? world::ShopPrice{} : it->second;
}

CShopGump* ShopGumps::Open(std::unique_ptr<CShopGump> made) {
  manager_.CloseEvery([](const CGump& g) { return g.IsShop(); });
  CShopGump* shop = manager_.Add(std::move(made));
  // The bill sits at a fixed offset from the shop: with the shop at its default (150, 5) it lands
  // at (320, 219).
  CBillGump* bill = manager_.Add(std::make_unique<CBillGump>(
      manager_.context(), *shop, shop->x + CShopGump::kBillX, shop->y + CShopGump::kBillY));
  shop->SetBill(bill);
  return shop;
}

CShopGump* ShopGumps::OpenBuy(world::MobileObject& vendor) {
  if (!hands_) return nullptr;
  return Open(std::make_unique<CShopGump>(manager_.context(), *hands_, *this, vendor));
}

CShopGump* ShopGumps::OpenSell(uint32_t vendor, std::span<const world::SellEntry> entries) {
  if (!hands_) return nullptr;
  return Open(
      std::make_unique<CShopGump>(manager_.context(), *hands_, *this, vendor,
                                  std::vector<world::SellEntry>(entries.begin(), entries.end())));
}

void ShopGumps::Closed(uint32_t vendor, bool reset) {
  ForEachShopOf(vendor, [&](CShopGump& shop) {
    if (reset) {
      shop.Reset();
    } else {
      shop.Close();
    }
  });
}

void ShopGumps::CloseShopsOf(uint32_t vendor) {
  ForEachShopOf(vendor, [](CShopGump& shop) { shop.Close(); });
}

void ShopGumps::StockChanged(const world::ItemObject& object) {
  const world::ItemObject* vendor = object.parent;
  if (!vendor || !vendor->IsMobile()) return;
  ForEachShopOf(vendor->serial, [](CShopGump& shop) { shop.StockChanged(); });
}

void ShopGumps::ObjectGone(const world::ItemObject& object) {
  if (!object.IsMobile()) return;
  ForEachShopOf(object.serial, [](CShopGump& shop) {
    // The vendor is forgotten before the close, so the closing shop never reads the mobile that is
    // going away.
    shop.ForgetVendor();
    shop.Close();
  });
}

void ShopGumps::SendBuy(uint32_t vendor, std::span<const ShopEntry> entries) {
  std::vector<net::BuyItem> items;
  for (const ShopEntry& e : entries) items.push_back({e.layer, e.serial, e.amount});
  // One header and one record per item: three items need 8 + 3 × 7 = 29 bytes.
  std::vector<uint8_t> message(kBuyHeader + kBuyRecord * items.size());
  outbox_.Send(net::BuildBuyList(message, vendor, kBuyFlag, items));
}

void ShopGumps::SendSell(uint32_t vendor, std::span<const ShopEntry> entries) {
  std::vector<net::SellItem> items;
  for (const ShopEntry& e : entries) items.push_back({e.serial, e.amount});
  std::vector<uint8_t> message(kSellHeader + kSellRecord * items.size());
  outbox_.Send(net::BuildSellList(message, vendor, items));
}

void ShopGumps::SendTrade(uint8_t action, uint32_t container, uint32_t value) {
  std::array<uint8_t, 32> message{};
  outbox_.Send(net::BuildTradeAction(message, action, container, value, 0));
}

}  // namespace kv::gumps
