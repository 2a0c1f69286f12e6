/*
 * Collects bytes in a growing vector and writes every multi-byte value low byte first. The signed
 * writers store the same bits as their unsigned forms.
 */
#pragma once
// Little-endian record builder for the data files.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kv::artgen {

class ByteSink {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void I8(int8_t v) { U8(uint8_t(v)); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void I16(int16_t v) { U16(uint16_t(v)); }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Raw(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // A text in a field of `width` bytes, cut or zero-padded.
  void FixedText(std::string_view s, size_t width) {
    // A shorter text is zero-padded; a text of width bytes or more is cut and gets no terminating
    // zero.
    for (size_t i = 0; i < width; ++i) U8(i < s.size() ? uint8_t(s[i]) : 0);
  }
  void PatchU32(size_t at, uint32_t v) {
    // Overwrites bytes already written, so at + 4 must not exceed Size().
    for (int i = 0; i < 4; ++i) bytes_[at + size_t(i)] = uint8_t(v >> (8 * i));
  }

  size_t Size() const { return bytes_.size(); }
  std::vector<uint8_t>& Bytes() { return bytes_; }
  // Moves the buffer out; afterwards the sink holds a moved-from vector, which is valid but
  // unspecified.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace kv::artgen
