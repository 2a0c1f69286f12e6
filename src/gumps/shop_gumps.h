#pragma once
// The shop windows the world asks for: the buy window of a vendor (its sale containers
// and the prices named for their items), the sell window of a sell list, their closing
// and resetting by the server, and the stock checks as the vendor's goods change. It
// also sends the windows' signed lists.
#include <cstdint>
#include <span>
#include <unordered_map>

#include "gumps/gump_manager.h"
#include "gumps/item_hands.h"
#include "gumps/shop_requests.h"
#include "net/outbox.h"
#include "world/events/event_records.h"

namespace kv::world {
class ContainerObject;
class ItemObject;
class MobileObject;
}  // namespace kv::world

namespace kv::gumps {

class CShopGump;

class ShopGumps final : public ShopRequests {
 public:
  // Prices kept for items of sale containers; more than this and the old are dropped.
  static constexpr size_t kMaxPrices = 4096;

  ShopGumps(GumpManager& manager, const net::Outbox& outbox) : manager_(manager), outbox_(outbox) {}

  // Without hands no shop window opens.
  void SetHands(ItemHands* hands) { hands_ = hands; }

  void SetPrices(const world::ContainerObject& container, std::span<const world::ShopPrice> prices);
  // Closes every other shop first.
  CShopGump* OpenBuy(world::MobileObject& vendor);
  CShopGump* OpenSell(uint32_t vendor, std::span<const world::SellEntry> entries);
  // The server's answer to a signed list: the windows close, or (reset) their lists empty.
  void Closed(uint32_t vendor, bool reset);
  void CloseShopsOf(uint32_t vendor);
  // Something in or of the object changed: when it is a vendor's sale container, that
  // vendor's shop checks its list against the stock.
  void StockChanged(const world::ItemObject& object);
  // The object goes away: a shop of it stops reading it and closes.
  void ObjectGone(const world::ItemObject& object);

  // ShopRequests
  world::ShopPrice PriceOf(uint32_t serial) const override;
  void SendBuy(uint32_t vendor, std::span<const ShopEntry> entries) override;
  void SendSell(uint32_t vendor, std::span<const ShopEntry> entries) override;
  void SendTrade(uint8_t action, uint32_t container, uint32_t value) override;

 private:
  CShopGump* Open(std::unique_ptr<CShopGump> shop);
  template <class Fn>
  void ForEachShopOf(uint32_t vendor, Fn fn);

  GumpManager& manager_;
  const net::Outbox& outbox_;
  ItemHands* hands_ = nullptr;
  std::unordered_map<uint32_t, world::ShopPrice> prices_;
};

}  // namespace kv::gumps
