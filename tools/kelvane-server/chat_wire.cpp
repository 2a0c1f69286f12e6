/*
 * Reads the two chat requests a client sends, taking big-endian fields and UTF-16 texts that end
 * at a zero unit, and builds the chat notice, chat line and feature-flag messages sent back.
 */
#include "chat_wire.h"

namespace kv::server {
namespace {

constexpr size_t kChatNameUnits = 30;
constexpr size_t kMaxTextUnits = 512;
constexpr uint8_t kLanguage[4] = {'E', 'N', 'U', 0};

std::u16string ReadUnits(Reader& r, size_t most) {
  std::u16string text;
  // Stops at a zero unit, after `most` units, or when fewer than two bytes are left. A zero unit
  // is consumed but not kept.
  while (r.remaining() >= 2 && text.size() < most) {
    const char16_t unit = char16_t(r.U16());
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

size_t Capacity(std::u16string_view a, std::u16string_view b) {
  // A size hint for the builder: a fixed 16 bytes plus two bytes per unit of both texts.
  return 16 + 2 * (a.size() + b.size());
}

}  // namespace

std::optional<std::u16string> ReadChatOpen(Bytes message) {
  Reader r(message, Endian::Big);
  r.Skip(2);  // the id and a 0
  // The whole name field of 30 units, or 60 bytes, must be present, even though reading stops at
  // its first zero unit.
  if (r.remaining() < 2 * kChatNameUnits) return std::nullopt;
  return ReadUnits(r, kChatNameUnits);
}

std::optional<ChatRequest> ReadChatRequest(Bytes message) {
  Reader r(message, Endian::Big);
  r.Skip(3 + 4);  // the id, the length and the language
  ChatRequest request;
  request.code = char16_t(r.U16());
  // One ok() check after the code covers both the skipped header and the code itself.
  if (!r.ok()) return std::nullopt;
  request.text = ReadUnits(r, kMaxTextUnits);
  return request;
}

Message ChatNoticeMessage(uint16_t number, std::u16string_view first, std::u16string_view second) {
  return BuildMessage(Capacity(first, second), [&](net::MessageBuilder& b) {
    b.BeginMessage(0xB2);
    b.WriteU16(number);
    b.WriteBytes(kLanguage, sizeof kLanguage);
    b.WriteUtf16(first);
    b.WriteU16(0);
    b.WriteUtf16(second);
    b.WriteU16(0);
  });
}

Message ChatTextMessage(uint16_t standing, std::u16string_view text) {
  return BuildMessage(Capacity(text, {}), [&](net::MessageBuilder& b) {
    b.BeginMessage(0xB3);
    b.WriteBytes(kLanguage, sizeof kLanguage);
    b.WriteU16(standing);
    b.WriteUtf16(text);
    b.WriteU16(0);
  });
}

Message FeatureFlagsMessage(uint16_t flags) {
  return BuildMessage(3, [&](net::MessageBuilder& b) {
    b.BeginMessage(0xB9);
    b.WriteU16(flags);
  });
}

}  // namespace kv::server
