/*
 * Dims pixels and builds a grey lookup. DimPixel lowers each 5-bit channel by one; a 5-6-5 pixel
 * passes through 5-5-5 and back, so green's extra bit is lost. GreyTable precomputes, for every
 * 5-5-5 colour, a weighted-brightness grey in the screen format.
 */
#include "data/color.h"

namespace kv::data {

namespace {
uint16_t DimChannel(uint16_t p, int shift) {
  uint16_t c = (p >> shift) & 0x1F;
  // Channels at 0 stay 0 rather than wrapping.
  return uint16_t((c ? c - 1 : 0) << shift);
}
uint16_t Dim555(uint16_t p) { return DimChannel(p, 10) | DimChannel(p, 5) | DimChannel(p, 0); }
}  // namespace

uint16_t DimPixel(uint16_t p, PixelFormat f) {
  if (f == PixelFormat::RGB565) return To565(Dim555(From565(p)));
  return Dim555(p);
}

void DimPixels(std::span<uint16_t> pixels, PixelFormat f) {
  for (uint16_t& p : pixels) p = DimPixel(p, f);
}

GreyTable::GreyTable(PixelFormat f) : table_(32768, 0) {
  for (uint32_t c = 1; c < 32768; ++c) {
    // The weights sum to 800, so grey stays within 0..31: white gives 24800 / 800 = 31. Colour 0
    // stays 0, transparent.
    int luminance = 536 * Red5(uint16_t(c)) + 104 * Green5(uint16_t(c)) + 160 * Blue5(uint16_t(c));
    int grey = luminance / 800;
    table_[c] = MakeColour(grey, grey, grey, f);
  }
}

}  // namespace kv::data
