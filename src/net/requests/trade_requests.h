#pragma once
// Requests the client sends while playing: buying, selling and the secure trade.
// Each builder writes one message into `out` and returns it ready to send, or an empty
// span when `out` is too small. Numbers are big-endian; fixed-width texts are cut to fit
// and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

struct BuyItem {
  uint8_t layer = 0;
  uint32_t serial = 0;
  uint16_t amount = 0;
};

struct SellItem {
  uint32_t serial = 0;
  uint16_t amount = 0;
};

// 0x3B
Bytes BuildBuyList(MutableBytes out, uint32_t vendor, uint8_t flag, std::span<const BuyItem> items);
// 0x9F
Bytes BuildSellList(MutableBytes out, uint32_t vendor, std::span<const SellItem> items);
// 0x6F
Bytes BuildTradeAction(MutableBytes out, uint8_t action, uint32_t value1, uint32_t value2,
                       uint32_t value3);

}  // namespace kv::net
