/*
 * Builds the shop and trade messages: each works out its exact size, one id byte and a 16-bit
 * length included, then writes its fields through BuildMessage. Names are cut to 250 bytes.
 */
#include "shop_replies.h"

#include <algorithm>

namespace kv::server {
namespace {

constexpr size_t kMaxPrices = 255;
constexpr size_t kMaxName = 250;

}  // namespace

Message BuildShopPrices(uint32_t container, std::span<const PricedName> prices) {
  // The price count goes out in a single byte, so past 255 the rest are dropped.
  prices = prices.first(std::min(prices.size(), kMaxPrices));
  size_t size = 8;
  // 8 covers id, length, container and count; each entry adds a 4-byte price, a length byte, the
  // name and its terminating zero.
  for (const PricedName& p : prices) size += 5 + std::min(p.name.size(), kMaxName) + 1;
  return BuildMessage(size, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x74);
    b.WriteU32(container);
    b.WriteU8(uint8_t(prices.size()));
    for (const PricedName& p : prices) {
      const std::string_view name = std::string_view(p.name).substr(0, kMaxName);
      b.WriteU32(p.price);
      // The length counts the terminating zero; a 250-byte name gives 251, which fits.
      b.WriteU8(uint8_t(name.size() + 1));
      b.WriteText0(name);
    }
  });
}

Message BuildSellOffers(uint32_t vendor, std::span<const SellOffer> offers) {
  size_t size = 9;
  // 9 covers id, length, vendor and count; each offer adds a 4-byte serial, five 16-bit fields and
  // the unterminated name.
  for (const SellOffer& o : offers) size += 14 + std::min(o.name.size(), kMaxName);
  return BuildMessage(size, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x9E);
    b.WriteU32(vendor);
    b.WriteU16(uint16_t(offers.size()));
    for (const SellOffer& o : offers) {
      const std::string_view name = std::string_view(o.name).substr(0, kMaxName);
      b.WriteU32(o.serial);
      b.WriteU16(o.graphic);
      b.WriteU16(o.hue);
      b.WriteU16(o.amount);
      b.WriteU16(o.price);
      b.WriteU16(uint16_t(name.size()));
      b.WriteBytes(name.data(), name.size());
    }
  });
}

Message BuildShopClosed(uint32_t vendor, uint8_t flag) {
  return BuildMessage(8, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x3B);
    b.WriteU32(vendor);
    b.WriteU8(flag);
  });
}

Message BuildSecureTrade(uint8_t action, uint32_t serial, uint32_t first, uint32_t second,
                         std::string_view name) {
  name = name.substr(0, kMaxName);
  return BuildMessage(18 + name.size() + 1, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x6F);
    b.WriteU8(action);
    b.WriteU32(serial);
    b.WriteU32(first);
    b.WriteU32(second);
    // This byte says whether a name follows.
    b.WriteU8(name.empty() ? 0 : 1);
    if (!name.empty()) b.WriteText0(name);
  });
}

}  // namespace kv::server
