/*
 * Builds the vendor buy and sell lists and the secure trade action. Each begins its message,
 * writes the fields in order and finishes it.
 */
#include "net/requests/trade_requests.h"

#include "net/message_builder.h"

namespace kv::net {

Bytes BuildBuyList(MutableBytes out, uint32_t vendor, uint8_t flag,
                   std::span<const BuyItem> items) {
  MessageBuilder b(out);
  b.BeginMessage(0x3B);
  b.WriteU32(vendor);
  b.WriteU8(flag);
  // No item count is written: the items run from the flag to the end of the message, 7 bytes each.
  for (const BuyItem& item : items) {
    b.WriteU8(item.layer);
    b.WriteU32(item.serial);
    b.WriteU16(item.amount);
  }
  return b.Finish();
}

Bytes BuildSellList(MutableBytes out, uint32_t vendor, std::span<const SellItem> items) {
  MessageBuilder b(out);
  b.BeginMessage(0x9F);
  b.WriteU32(vendor);
  // Unlike the buy list, the sell list carries its item count, then 6 bytes per item.
  b.WriteU16(uint16_t(items.size()));
  for (const SellItem& item : items) {
    b.WriteU32(item.serial);
    b.WriteU16(item.amount);
  }
  return b.Finish();
}

Bytes BuildTradeAction(MutableBytes out, uint8_t action, uint32_t value1, uint32_t value2,
                       uint32_t value3) {
  MessageBuilder b(out);
  b.BeginMessage(0x6F);
  b.WriteU8(action);
  b.WriteU32(value1);
  b.WriteU32(value2);
  b.WriteU32(value3);
  // A trailing zero byte ends every trade action.
  b.WriteU8(0);
  return b.Finish();
}

}  // namespace kv::net
