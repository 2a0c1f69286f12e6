#pragma once
// Endian-safe loads and stores, and a bounded reader whose failure is sticky:
// a reader that runs past its span reports it once, instead of returning garbage.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

inline uint16_t LoadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t LoadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t LoadBE32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void StoreLE16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void StoreBE16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
inline void StoreBE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

enum class Endian { Little, Big };

// Reads fixed-layout records from a span. Once a read would pass the end, every
// further read returns 0 and ok() stays false; callers check ok() once per record.
class Reader {
 public:
  Reader(Bytes bytes, Endian endian) : bytes_(bytes), endian_(endian) {}

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
  Bytes rest() const { return ok_ ? bytes_.subspan(pos_) : Bytes{}; }

  void Seek(size_t pos) {
    if (pos > bytes_.size())
      ok_ = false;
    else
      pos_ = pos;
  }
  void Skip(size_t n) { Take(n); }
  uint8_t U8() {
    const uint8_t* p = Take(1);
    return p ? *p : 0;
  }
  int8_t I8() { return int8_t(U8()); }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return p ? (endian_ == Endian::Little ? LoadLE16(p) : LoadBE16(p)) : 0;
  }
  int16_t I16() { return int16_t(U16()); }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return p ? (endian_ == Endian::Little ? LoadLE32(p) : LoadBE32(p)) : 0;
  }
  int32_t I32() { return int32_t(U32()); }
  Bytes Span(size_t n) {
    const uint8_t* p = Take(n);
    return p ? Bytes(p, n) : Bytes{};
  }
  // A fixed-width text field: up to the first NUL or the field's end.
  std::string FixedText(size_t width) {
    Bytes field = Span(width);
    size_t len = 0;
    while (len < field.size() && field[len] != 0) ++len;
    return std::string(reinterpret_cast<const char*>(field.data()), len);
  }
  // A NUL-terminated text; without its terminator the read fails.
  std::string Text0() {
    for (size_t i = pos_; ok_ && i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) {
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), i - pos_);
        pos_ = i + 1;
        return s;
      }
    }
    ok_ = false;
    return {};
  }

 private:
  const uint8_t* Take(size_t n) {
    if (!ok_ || n > bytes_.size() - pos_) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }

  Bytes bytes_;
  Endian endian_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace kv
