/*
 * Every write goes through Reserve, the one room check. The first write that does not fit fails
 * the builder, and because Reserve refuses while failed, every later write fails too until
 * BeginMessage starts over. Finish stamps a variable message's length from the write position.
 */
#include "net/message_builder.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"
#include "net/message_table.h"

namespace kv::net {

uint8_t* MessageBuilder::Reserve(size_t count) {
  // Comparing against the room left cannot overflow the way position_ + count could, since
  // position_ never passes the buffer size.
  if (!ok_ || count > buffer_.size() - position_) {
    ok_ = false;
    return nullptr;
  }
  uint8_t* p = buffer_.data() + position_;
  position_ += count;
  return p;
}

void MessageBuilder::BeginMessage(uint8_t id) {
  position_ = 0;
  ok_ = true;
  WriteU8(id);
  if (IsVariableMessage(id)) WriteU16(0);
}

void MessageBuilder::WriteU8(uint8_t value) {
  if (uint8_t* p = Reserve(1)) *p = value;
}

void MessageBuilder::WriteU16(uint16_t value) {
  if (uint8_t* p = Reserve(2)) StoreBE16(p, value);
}

void MessageBuilder::WriteU32(uint32_t value) {
  if (uint8_t* p = Reserve(4)) StoreBE32(p, value);
}

void MessageBuilder::WriteBytes(const void* data, size_t count) {
  if (uint8_t* p = Reserve(count); p && count > 0) std::memcpy(p, data, count);
}

void MessageBuilder::WriteFixedText(std::string_view text, size_t width) {
  uint8_t* p = Reserve(width);
  if (!p) return;
  const size_t n = std::min(text.size(), width);
  std::memcpy(p, text.data(), n);
  // "ab" in width 4 gives a, b, 0, 0; a text of width bytes or more gets no NUL.
  std::memset(p + n, 0, width - n);
}

void MessageBuilder::WriteText0(std::string_view text) {
  WriteBytes(text.data(), text.size());
  WriteU8(0);
}

void MessageBuilder::WriteUtf16(std::u16string_view text) {
  for (char16_t unit : text) WriteU16(uint16_t(unit));
}

// Finish uses the position as the length, so after moving back to patch a field the caller must
// move forward to the end again.
void MessageBuilder::SetPosition(size_t position) {
  if (position > buffer_.size())
    ok_ = false;
  else
    position_ = position;
}

std::span<const uint8_t> MessageBuilder::Finish() {
  if (!ok_ || position_ == 0) return {};
  const uint8_t id = buffer_[0];
  if (IsVariableMessage(id)) {
    if (position_ < kVariableHeaderSize || position_ > 0xFFFF) return {};
    StoreBE16(buffer_.data() + 1, uint16_t(position_));
  }
  return {buffer_.data(), position_};
}

}  // namespace kv::net
