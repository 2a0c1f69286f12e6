#include "gumps/item_blit.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kHueNumberMask = 0x3FFF;
constexpr uint16_t kPartialBit = 0x8000;

uint16_t HalfBlend(uint16_t a, uint16_t b) {
  return uint16_t(((a & 0x7BDE) >> 1) + ((b & 0x7BDE) >> 1));
}

}  // namespace

void BlitPicture(Bitmap& dst, const Bitmap& src, int x, int y, const data::HueTable* hues,
                 const BlitStyle& style) {
  const uint16_t number = style.hue & kHueNumberMask;
  const bool hued = number != 0 && hues && hues->Ramp(number) != nullptr;
  const bool partial = style.partialOnly || (style.hue & kPartialBit) != 0;
  const uint16_t applied = uint16_t(number | (partial ? kPartialBit : 0));
  for (int sy = 0; sy < src.height; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst.height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx;
      uint16_t pixel = src.pixels[size_t(sy) * size_t(src.width) + size_t(sx)];
      if (pixel == 0 || dx < 0 || dx >= dst.width) continue;
      if (hued) pixel = hues->Apply(applied, pixel);
      if (style.translucent) pixel = HalfBlend(pixel, dst.At(dx, dy));
      dst.Set(dx, dy, pixel == 0 ? 1 : pixel);
    }
  }
}

}  // namespace kv::gumps
