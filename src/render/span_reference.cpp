// The reference span routines: one plain loop per kind that states each rule as
// written, with the screen conversion done separately. Tests hold the fast routines
// to these.
#include <utility>

#include "render/span.h"

namespace kv::render {

namespace {

// s >> 5 holds red:green and s & 0x3FF holds green:blue; they match only when all three channels
// are equal and the top bit is clear, e.g. 0x4210 (16,16,16) gives 0x210 on both sides.
bool Grey(uint16_t s) { return (s >> 5) == (s & 0x3FF); }

uint16_t Darkened(uint16_t d, uint16_t s) {
  // The source's red channel sets the strength: red 31 gives k 0 (no change), and red 0 gives k
  // 23, so each channel keeps 9/32 and 31 becomes 8.
  int k = 23 - ((s >> 10) & 0x1F);
  if (k < 0) k = 0;
  uint16_t out = 0;
  for (int shift : {10, 5, 0})
    out = uint16_t(out | ((((d >> shift) & 0x1F) * (32 - k) / 32) << shift));
  return out;
}

uint16_t Translucent(uint16_t major, uint16_t minor) {
  // 0x7BDE clears each channel's low bit and 0x739C its two low bits, so the halved sums never
  // carry into the next channel; the result is about 3/4 major plus 1/4 minor, and the final | 1
  // keeps it from ever being 0.
  const uint16_t m1 = 0x7BDE, m2 = 0x739C;
  return uint16_t(((((major & m2) + (minor & m2)) >> 1) + (major & m1)) >> 1 | 1);
}

// The 5-5-5 result for one pixel, or nothing when the destination stays.
bool Rule(SpanKind kind, const SpanParams& p, uint16_t s, uint16_t d, uint16_t& out) {
  // The ramp is indexed by the source's red channel, so it must hold 32 entries.
  auto hue = [&](uint16_t c) { return p.ramp[(c >> 10) & 0x1F]; };
  switch (kind) {
    case SpanKind::Copy:
      out = s;
      return true;
    case SpanKind::Transparent:
      out = s;
      // A false return leaves the destination untouched even though out was computed.
      return s != 0;
    case SpanKind::Hue:
      out = hue(s);
      return true;
    case SpanKind::HueTransparent:
      out = hue(s);
      return s != 0;
    case SpanKind::PartialHue:
      out = Grey(s) ? hue(s) : s;
      return true;
    case SpanKind::PartialHueTransparent:
      out = Grey(s) ? hue(s) : s;
      return s != 0;
    case SpanKind::TranslucentSource:
      out = Translucent(s, d);
      return true;
    case SpanKind::TranslucentDestination:
      out = Translucent(d, s);
      return true;
    case SpanKind::TranslucentTransparent:
      out = Translucent(s, d);
      return s != 0;
    case SpanKind::HalfBlendTransparent:
      out = uint16_t(((s & 0x7BDE) + (d & 0x7BDE)) >> 1 | 1);
      return s != 0;
    case SpanKind::HueTranslucent:
      out = Translucent(hue(s), d);
      return true;
    case SpanKind::HueTranslucentTransparent:
      out = Translucent(hue(s), d);
      return s != 0;
    case SpanKind::PartialHueTranslucent:
      out = Grey(s) ? Translucent(hue(s), d) : s;
      return true;
    case SpanKind::PartialHueTranslucentTransparent:
      out = Grey(s) ? Translucent(hue(s), d) : s;
      return s != 0;
    case SpanKind::Censor:
      // Censor without a table and the hued kinds without a ramp never reach here, because
      // EffectiveSpanKind has already turned them into plain kinds.
      out = p.censor->Replace(s);
      return true;
    case SpanKind::Darken:
      out = Darkened(d, s);
      return true;
    case SpanKind::PartialDarken:
      out = Grey(s) ? Darkened(d, s) : s;
      return true;
    case SpanKind::Shadow:
      // Each channel is halved; 0x3DEF clears bits 14, 9 and 4, which would otherwise receive the
      // low bit of the channel above.
      out = uint16_t((d >> 1) & 0x3DEF);
      return true;
  }
  // Reached only for a value outside the enum; the destination then stays.
  return false;
}

template <SpanKind kKind, bool k565>
void Reference(uint16_t* dst, const uint16_t* src, int count, const SpanParams& p) {
  for (int i = 0; i < count; ++i) {
    // Only the destination is converted: sources are always 5-5-5, and 5-6-5 screens get the
    // result converted back.
    uint16_t d = k565 ? data::From565(dst[i]) : dst[i];
    uint16_t out = 0;
    if (Rule(kKind, p, src[i], d, out)) dst[i] = k565 ? data::To565(out) : out;
  }
}

template <bool k565, int... kKinds>
SpanFn PickReference(SpanKind kind, std::integer_sequence<int, kKinds...>) {
  // One instantiation per index 0 .. kSpanKindCount - 1; indexing by int(kind) relies on the enum
  // running from 0 with no gaps, as it does.
  static constexpr SpanFn kTable[] = {Reference<SpanKind(kKinds), k565>...};
  return kTable[int(kind)];
}

}  // namespace

Span MakeReferenceSpan(SpanKind kind, PixelFormat format, SpanParams params) {
  // The fallback is applied first, so the reference draws the same rule that MakeSpan picks;
  // plainCopy stays false here.
  kind = EffectiveSpanKind(kind, params);
  auto kinds = std::make_integer_sequence<int, kSpanKindCount>();
  return Span(format == PixelFormat::RGB565 ? PickReference<true>(kind, kinds)
                                            : PickReference<false>(kind, kinds),
              params);
}

}  // namespace kv::render
