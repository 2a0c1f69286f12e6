/*
 * Builds the item and target requests, each as one message written field by field through a
 * MessageBuilder. The cancel reuses the target answer with fixed values.
 */
#include "net/requests/item_requests.h"

#include "net/message_builder.h"

namespace kv::net {

Bytes BuildUseRequest(MutableBytes out, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0x06);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildLookRequest(MutableBytes out, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0x09);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildPickUpItem(MutableBytes out, uint32_t serial, uint16_t amount) {
  MessageBuilder b(out);
  b.BeginMessage(0x07);
  b.WriteU32(serial);
  b.WriteU16(amount);
  return b.Finish();
}

Bytes BuildDropItem(MutableBytes out, uint32_t serial, uint16_t x, uint16_t y, uint8_t z,
                    uint32_t container) {
  MessageBuilder b(out);
  b.BeginMessage(0x08);
  b.WriteU32(serial);
  b.WriteU16(x);
  b.WriteU16(y);
  // z goes out as one byte.
  b.WriteU8(z);
  b.WriteU32(container);
  return b.Finish();
}

Bytes BuildEquipItem(MutableBytes out, uint32_t item, uint8_t layer, uint32_t mobile) {
  MessageBuilder b(out);
  b.BeginMessage(0x13);
  b.WriteU32(item);
  b.WriteU8(layer);
  b.WriteU32(mobile);
  return b.Finish();
}

Bytes BuildTargetAnswer(MutableBytes out, uint8_t type, uint32_t cursorId, uint8_t flag,
                        const TargetChoice& choice) {
  MessageBuilder b(out);
  b.BeginMessage(0x6C);
  b.WriteU8(type);
  b.WriteU32(cursorId);
  b.WriteU8(flag);
  b.WriteU32(choice.serial);
  b.WriteU16(choice.x);
  b.WriteU16(choice.y);
  // A zero byte comes before z. z is sent as its two's-complement byte, so -5 goes out as 0xFB.
  b.WriteU8(0);
  b.WriteU8(uint8_t(choice.z));
  b.WriteU16(choice.graphic);
  return b.Finish();
}

Bytes BuildTargetCancel(MutableBytes out, uint8_t type, uint32_t cursorId, uint8_t flag) {
  // Aggregate order fills serial 0, x and y with 0xFFFF, z with 0 and graphic with 0; reordering
  // TargetChoice's fields would change this.
  return BuildTargetAnswer(out, type, cursorId, flag, TargetChoice{0, 0xFFFF, 0xFFFF, 0, 0});
}

}  // namespace kv::net
