#pragma once
// 16-bit pixel helpers. Every decoder produces 5-5-5 pixels (0 = transparent); a
// 5-6-5 screen gets them converted as they are written.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.h"

namespace kv::data {

using platform::PixelFormat;

// Each channel without its lowest bit, without its two lowest bits, and halved.
constexpr uint16_t kMaskNoLowBit = 0x7BDE;
constexpr uint16_t kMaskNoTwoLowBits = 0x739C;
constexpr uint16_t kMaskHalf = 0x3DEF;

// Moves red and green up one bit; green's lowest bit stays 0.
constexpr uint16_t To565(uint16_t p) { return uint16_t(((p & 0xFFE0) << 1) | (p & 0x1F)); }
constexpr uint16_t From565(uint16_t p) { return uint16_t(((p >> 1) & 0x7FE0) | (p & 0x1F)); }

constexpr int RedShift(PixelFormat f) { return f == PixelFormat::RGB565 ? 11 : 10; }
// Where a 5-bit green value goes: on 5-6-5 it fills the top five bits of green.
constexpr int GreenShift(PixelFormat f) { return f == PixelFormat::RGB565 ? 6 : 5; }

constexpr uint16_t MakeColour(int r5, int g5, int b5, PixelFormat f) {
  return uint16_t((r5 << RedShift(f)) | (g5 << GreenShift(f)) | b5);
}
// A 5-5-5 pixel is grey when red, green and blue are equal.
constexpr bool IsGrey(uint16_t p) { return (p >> 5) == (p & 0x3FF); }

constexpr int Red5(uint16_t p) { return (p >> 10) & 0x1F; }
constexpr int Green5(uint16_t p) { return (p >> 5) & 0x1F; }
constexpr int Blue5(uint16_t p) { return p & 0x1F; }

// One step darker in every channel; channels at 0 stay 0 (the death fade).
uint16_t DimPixel(uint16_t screenPixel, PixelFormat f);
void DimPixels(std::span<uint16_t> screenPixels, PixelFormat f);

// Every 5-5-5 colour mapped to its grey of equal brightness, in the screen format.
class GreyTable {
 public:
  explicit GreyTable(PixelFormat f);
  uint16_t operator[](uint16_t colour555) const { return table_[colour555 & 0x7FFF]; }

 private:
  std::vector<uint16_t> table_;
};

}  // namespace kv::data
