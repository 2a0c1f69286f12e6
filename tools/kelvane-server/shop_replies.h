#pragma once
// Server messages of the shops and the secure trade.
#include <cstdint>
#include <span>
#include <string>

#include "message_out.h"

namespace kv::server {

struct PricedName {
  uint32_t price = 0;
  std::string name;
};

struct SellOffer {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint16_t hue = 0;
  uint16_t amount = 0;
  uint16_t price = 0;
  std::string name;
};

// 0x74: a price and a name for each item of the container, head of the client's list first.
Message BuildShopPrices(uint32_t container, std::span<const PricedName> prices);
// 0x9E
Message BuildSellOffers(uint32_t vendor, std::span<const SellOffer> offers);
// 0x3B: flag 0 closes the vendor's shop, flag 1 empties its list.
Message BuildShopClosed(uint32_t vendor, uint8_t flag);
// 0x6F: action 0 opens (with the partner's name), 1 closes, 2 sets both acceptance boxes.
Message BuildSecureTrade(uint8_t action, uint32_t serial, uint32_t first, uint32_t second,
                         std::string_view name = {});

}  // namespace kv::server
