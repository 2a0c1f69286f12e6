/*
 * Builds the in-game requests for the keep-alive, typed commands, help, attack, names, status, war
 * mode, death, renaming, profiles and tips. Each function starts a MessageBuilder on `out`, begins
 * the message with its id, writes the fields in wire order and returns what Finish gives.
 */
#include "net/requests/other_requests.h"

#include "net/message_builder.h"

namespace kv::net {
namespace {

// Leads each status request, ahead of the request type and the serial.
constexpr uint32_t kSeparator = 0xEDEDEDED;
constexpr size_t kNameWidth = 30;
// The help text always takes 256 bytes, whatever the length of `text`.
constexpr size_t kHelpTextWidth = 256;

}  // namespace

Bytes BuildKeepAlive(MutableBytes out, uint8_t sequence) {
  MessageBuilder b(out);
  b.BeginMessage(0x73);
  b.WriteU8(sequence);
  return b.Finish();
}

Bytes BuildCommand(MutableBytes out, uint8_t type, std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x12);
  b.WriteU8(type);
  b.WriteText0(text);
  return b.Finish();
}

Bytes BuildHelpRequest(MutableBytes out, uint8_t value, std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x9B);
  b.WriteU8(value);
  b.WriteFixedText(text, kHelpTextWidth);
  return b.Finish();
}

Bytes BuildProfileRequest(MutableBytes out, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0xB8);
  // The zero byte between the id and the serial is the mode.
  b.WriteU8(0);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildAttackRequest(MutableBytes out, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0x05);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildNameRequest(MutableBytes out, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0x98);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildStatusRequest(MutableBytes out, uint8_t requestType, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0x34);
  b.WriteU32(kSeparator);
  b.WriteU8(requestType);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildWarMode(MutableBytes out, uint8_t warMode, const std::array<uint8_t, 3>& rest) {
  MessageBuilder b(out);
  b.BeginMessage(0x72);
  b.WriteU8(warMode);
  // The three `rest` bytes follow the war-mode byte unchanged; by default they are all zero.
  b.WriteBytes(rest);
  return b.Finish();
}

Bytes BuildDeathChoice(MutableBytes out, uint8_t choice) {
  MessageBuilder b(out);
  b.BeginMessage(0x2C);
  b.WriteU8(choice);
  return b.Finish();
}

Bytes BuildRename(MutableBytes out, uint32_t serial, std::string_view name) {
  MessageBuilder b(out);
  b.BeginMessage(0x75);
  b.WriteU32(serial);
  // The new name always takes 30 bytes after the serial.
  b.WriteFixedText(name, kNameWidth);
  return b.Finish();
}

Bytes BuildHelpTipRequest(MutableBytes out, uint32_t serial, uint8_t value,
                          const std::array<uint8_t, 3>& rest) {
  // Serial, value byte, then the three `rest` bytes: 8 bytes after the id.
  MessageBuilder b(out);
  b.BeginMessage(0xB6);
  b.WriteU32(serial);
  b.WriteU8(value);
  b.WriteBytes(rest);
  return b.Finish();
}

Bytes BuildTipRequest(MutableBytes out, uint16_t tip, uint8_t flag) {
  MessageBuilder b(out);
  b.BeginMessage(0xA7);
  // The tip number goes out as two bytes, then the flag byte.
  b.WriteU16(tip);
  b.WriteU8(flag);
  return b.Finish();
}

}  // namespace kv::net
