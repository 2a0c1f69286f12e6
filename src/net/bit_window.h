#pragma once
// A left-aligned window over the decoder's input: the top `count` bits of `bits` are the
// next bits of the stream, read most significant bit first.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kv::net::decode {

inline uint64_t LoadBE64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::little) {
    // Compilers turn this into one byte-swap instruction.
    v = (v >> 56) | ((v >> 40) & 0xFF00) | ((v >> 24) & 0xFF0000) | ((v >> 8) & 0xFF000000) |
        ((v << 8) & 0xFF00000000) | ((v << 24) & 0xFF0000000000) | ((v << 40) & 0xFF000000000000) |
        (v << 56);
  }
  return v;
}

class BitWindow {
 public:
  // Reads [next, end); positions count from `begin`.
  BitWindow(const uint8_t* begin, const uint8_t* next, const uint8_t* end)
      : begin_(begin), next_(next), end_(end) {}

  bool CanRefillFast() const { return end_ - next_ >= 8; }
  // Tops the window up to 56..63 bits with one unaligned load.
  void RefillFast() {
    bits_ |= LoadBE64(next_) >> count_;
    next_ += (63 - count_) >> 3;
    count_ |= 56;
  }
  // Byte by byte near the end of the input; leaves at most 63 bits.
  void RefillSlow() {
    while (count_ < 56 && next_ < end_) {
      bits_ |= uint64_t(*next_++) << (56 - count_);
      count_ += 8;
    }
  }
  uint64_t Peek(unsigned n) const { return bits_ >> (64 - n); }
  // Zero bits at the front of the window, at most `count`.
  unsigned LeadingZeros() const { return std::min<unsigned>(std::countl_zero(bits_), count_); }
  unsigned count() const { return count_; }
  void Consume(unsigned n) {
    bits_ <<= n;
    count_ -= n;
  }
  // Bits from `begin` to the next unread bit.
  size_t Position() const { return size_t(next_ - begin_) * 8 - count_; }
  // The window always ends on a byte boundary, so the bits left of a partly read byte
  // are count % 8.
  void SkipToByteBoundary() { Consume(count_ & 7); }

 private:
  const uint8_t* begin_;
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
};

}  // namespace kv::net::decode
