/*
 * Two 32-bit registers mixed from the seed give one keystream byte per data byte: the low byte of
 * register1 is XORed in, then each register shifts right one bit, takes the other's low bit into
 * its top, and is XORed with a constant.
 */
#include "net/cipher.h"

namespace kv::net {

Cipher::Cipher(uint32_t seed)
    : register1_((((~seed) ^ 0x4E93u) << 16) | ((seed ^ 0x62E6u) & 0xFFFFu)),
      register2_(((seed ^ 0x79C16577u) >> 16) | (((~seed) ^ 0x6D34DAEAu) & 0xFFFF0000u)) {}

uint8_t Cipher::Apply(uint8_t byte) {
  const uint32_t r1 = register1_;
  const uint32_t r2 = register2_;
  const uint8_t out = uint8_t(byte ^ uint8_t(r1));
  register2_ = ((r2 >> 1) | (r1 << 31)) ^ 0x5A1C93E7u;
  register1_ = ((r1 >> 1) | (r2 << 31)) ^ 0x0E71B24Du;
  return out;
}

// The register state carries over between calls, so enciphering a message in pieces gives the same
// bytes as enciphering it in one call.
void Cipher::Apply(std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = Apply(b);
}

}  // namespace kv::net
