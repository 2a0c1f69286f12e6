/*
 * Copies a picture's non-zero pixels into a destination bitmap, optionally hued through the hue
 * table and half-blended with what lies below. BlitPicture resolves the hue and the part of the
 * picture that falls inside the clip. It then runs one of four BlitRows instantiations, so the hue
 * and blend choices are made once, outside the pixel loop.
 */
#include "gumps/item_blit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/pixel_loop.h"
#include "common/rect.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kHueNumberMask = 0x3FFF;
constexpr uint16_t kPartialBit = 0x8000;

// Averages two 15-bit colours channel by channel. The mask clears each 5-bit channel's low bit so
// the shift cannot carry into the next channel: 0x7FFF with 0 gives 0x3DEF.
uint16_t HalfBlend(uint16_t a, uint16_t b) {
  return uint16_t(((a & 0x7BDE) >> 1) + ((b & 0x7BDE) >> 1));
}

// The pixel loop: clipped once by the caller, its mode chosen there (the choice is what a
// fuzzer learns from; the pixels are not).
template <bool kHued, bool kTranslucent>
KV_PIXEL_LOOP void BlitRows(Bitmap& dst, const Bitmap& src, int x, int y, const Rect& inside,
                            const data::HueTable* hues, uint16_t applied) {
  for (int sy = inside.top; sy < inside.bottom; ++sy) {
    const uint16_t* from = src.pixels.data() + size_t(sy) * size_t(src.width);
    uint16_t* to = dst.pixels.data() + size_t(y + sy) * size_t(dst.width);
    for (int sx = inside.left; sx < inside.right; ++sx) {
      uint16_t pixel = from[sx];
      if (pixel == 0) continue;
      if constexpr (kHued) pixel = hues->Apply(applied, pixel);
      if constexpr (kTranslucent) pixel = HalfBlend(pixel, to[x + sx]);
      // Pixel 0 means transparent, so a drawn pixel that comes out 0 after hue or blend is written
      // as 1 and stays visible.
      to[x + sx] = pixel == 0 ? 1 : pixel;
    }
  }
}

}  // namespace

void BlitPicture(Bitmap& dst, const Bitmap& src, int x, int y, const data::HueTable* hues,
                 const BlitStyle& style) {
  BlitPicture(dst, src, x, y, {0, 0, dst.width, dst.height}, hues, style);
}

void BlitPicture(Bitmap& dst, const Bitmap& src, int x, int y, const Rect& clip,
                 const data::HueTable* hues, const BlitStyle& style) {
  const uint16_t number = style.hue & kHueNumberMask;
  // Hue 0, a missing table or an unknown ramp draws the art's own colours.
  const bool hued = number != 0 && hues && hues->Ramp(number) != nullptr;
  const bool partial = style.partialOnly || (style.hue & kPartialBit) != 0;
  const uint16_t applied = uint16_t(number | (partial ? kPartialBit : 0));
  // The part of the picture that lands inside the destination and the clip, in the
  // picture's pixels.
  const Rect within = clip.Intersect({0, 0, dst.width, dst.height});
  // Clip and destination are shifted into picture coordinates and clamped to the picture's size in
  // 64 bits: x = -5 over a 100-wide destination with a 20-wide picture gives columns 5 to 20.
  const Rect inside{int(std::clamp<int64_t>(int64_t(within.left) - x, 0, src.width)),
                    int(std::clamp<int64_t>(int64_t(within.top) - y, 0, src.height)),
                    int(std::clamp<int64_t>(int64_t(within.right) - x, 0, src.width)),
                    int(std::clamp<int64_t>(int64_t(within.bottom) - y, 0, src.height))};
  if (inside.empty()) return;
  if (hued) {
    if (style.translucent) {
      BlitRows<true, true>(dst, src, x, y, inside, hues, applied);
    } else {
      BlitRows<true, false>(dst, src, x, y, inside, hues, applied);
    }
  } else if (style.translucent) {
    BlitRows<false, true>(dst, src, x, y, inside, hues, applied);
  } else {
    BlitRows<false, false>(dst, src, x, y, inside, hues, applied);
  }
}

}  // namespace kv::gumps
