#pragma once
// Hues as the server sends them: the low 14 bits pick a hue (1-based, 0 = the art's own
// colours), bit 15 asks for partial hueing.
#include <cstdint>

namespace kv::world {

inline constexpr uint16_t kPartialHueBit = 0x8000;
inline constexpr uint16_t kFirstInvalidHue = 3000;

// A hue number of 0 keeps only the partial bit; a number past the hue table becomes
// hue 1 with the top two bits kept.
constexpr uint16_t NormaliseHue(uint16_t hue) {
  uint16_t number = hue & 0x3FFF;
  if (number == 0) return hue & kPartialHueBit;
  if (number >= kFirstInvalidHue) return uint16_t(1 | (hue & 0xC000));
  return hue;
}

}  // namespace kv::world
