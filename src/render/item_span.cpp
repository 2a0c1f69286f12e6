/*
 * Picks the span kind for an item's key by exact match in a fixed table. It also blends one pixel
 * of the circle of transparency, channel by channel, in either 16-bit layout.
 */
#include "render/item_span.h"

#include <array>
#include <utility>

namespace kv::render {

namespace {

struct KeyedSpan {
  uint32_t key;
  SpanKind kind;
};

// Keys not listed (the plain ones, foliage and partial hue without a hue, and every
// other mix) copy.
constexpr std::array<KeyedSpan, 11> kItemSpans{{
    {0x00002, SpanKind::Hue},
    {0x20002, SpanKind::Hue},
    {0x00008, SpanKind::TranslucentSource},
    {0x40008, SpanKind::TranslucentSource},
    {0x0000A, SpanKind::HueTranslucent},
    {0x40002, SpanKind::PartialHue},
    {0x60002, SpanKind::PartialHue},
    {0x4000A, SpanKind::PartialHueTranslucent},
    {0x20008, SpanKind::TranslucentDestination},
    {0x60008, SpanKind::TranslucentDestination},
    {kSpanKeyCensor, SpanKind::Censor},
}};

}  // namespace

// Only an exact key matches; a key with any bit beyond a listed combination falls to Copy.
SpanKind ItemSpanKind(uint32_t key) {
  for (const KeyedSpan& entry : kItemSpans)
    if (entry.key == key) return entry.kind;
  return SpanKind::Copy;
}

uint16_t CircleBlend(uint16_t drawn, uint16_t behind, int d2, int r2,
                     platform::PixelFormat format) {
  const bool wide = format == platform::PixelFormat::RGB565;
  const int redShift = wide ? 11 : 10;
  const int greenMask = wide ? 0x3F : 0x1F;
  // Weights by distance, with d2 between 0 and r2: d2 equal to r2 gives the drawn channel and 0
  // gives the one behind. With r2 100, d2 25, drawn 20 and behind 0, the result is 5.
  auto mix = [&](int a, int b) { return (a * d2 + b * (r2 - d2)) / r2; };
  const int r = mix((drawn >> redShift) & 0x1F, (behind >> redShift) & 0x1F);
  const int g = mix((drawn >> 5) & greenMask, (behind >> 5) & greenMask);
  const int b = mix(drawn & 0x1F, behind & 0x1F);
  return uint16_t((r << redShift) | (g << 5) | b);
}

}  // namespace kv::render
