#pragma once
// A fixed buffer of received bytes that framing works through in place.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kv::net {

inline constexpr size_t kNetBufferSize = 65536;

struct FrameBuffer {
  // Left uninitialised: only the first `length` bytes are ever read.
  std::array<uint8_t, kNetBufferSize> bytes;
  size_t length = 0;

  std::span<const uint8_t> Held() const { return {bytes.data(), length}; }
  std::span<uint8_t> Free() { return {bytes.data() + length, bytes.size() - length}; }
  bool full() const { return length == bytes.size(); }
  // Removes `n` bytes from the front; the rest moves up.
  void DropFront(size_t n) {
    std::memmove(bytes.data(), bytes.data() + n, length - n);
    length -= n;
  }
};

}  // namespace kv::net
