#pragma once
// What the shop, bill and trade windows ask of the connection: the signed buy and sell
// lists, the trade's acceptance and cancel, and the prices the vendor named.
#include <cstdint>
#include <span>

#include "gumps/shop_list.h"
#include "world/events/event_records.h"

namespace kv::gumps {

class ShopRequests {
 public:
  virtual ~ShopRequests() = default;
  // The price and name the vendor gave an item of its sale containers; price 0 and no
  // name when none came.
  virtual world::ShopPrice PriceOf(uint32_t serial) const = 0;
  virtual void SendBuy(uint32_t vendor, std::span<const ShopEntry> entries) = 0;
  virtual void SendSell(uint32_t vendor, std::span<const ShopEntry> entries) = 0;
  virtual void SendTrade(uint8_t action, uint32_t container, uint32_t value) = 0;
};

}  // namespace kv::gumps
