#pragma once
// Writes one client message into a caller-provided buffer: the id, then big-endian
// fields. A write that would pass the end of the buffer marks the builder failed and
// writes nothing; Finish then returns an empty span, which SendServerMessage ignores.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kv::net {

class MessageBuilder {
 public:
  explicit MessageBuilder(std::span<uint8_t> buffer) : buffer_(buffer) {}

  // Starts a message: the id, and for a variable id room for its length.
  void BeginMessage(uint8_t id);
  void WriteU8(uint8_t value);
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  void WriteBytes(const void* data, size_t count);
  void WriteBytes(std::span<const uint8_t> bytes) { WriteBytes(bytes.data(), bytes.size()); }
  // A text in a block of `width` bytes, cut to fit and NUL-padded.
  void WriteFixedText(std::string_view text, size_t width);
  // A text and its terminating NUL.
  void WriteText0(std::string_view text);
  // UTF-16 code units, big-endian, without a terminator.
  void WriteUtf16(std::u16string_view text);
  size_t GetPosition() const { return position_; }
  // Moves the write position, within what the buffer holds.
  void SetPosition(size_t position);

  bool ok() const { return ok_; }
  // The finished message; a variable message gets its length in bytes 1-2.
  std::span<const uint8_t> Finish();

 private:
  uint8_t* Reserve(size_t count);

  std::span<uint8_t> buffer_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace kv::net
