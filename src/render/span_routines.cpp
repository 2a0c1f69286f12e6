// The fast span routines: one loop per (rule, screen format, transparency), written
// branch-free over restrict pointers so the compiler can vectorise them.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/pixel_loop.h"
#include "render/span.h"

namespace kv::render {

namespace {

using data::From565;
using data::IsGrey;
using data::To565;

// For 5-5-5 both conversions are identities and compile away.
template <bool k565>
inline uint16_t ToScreen(uint16_t v) {
  return k565 ? To565(v) : v;
}
template <bool k565>
inline uint16_t FromScreen(uint16_t d) {
  return k565 ? From565(d) : d;
}

inline uint16_t RampOf(const uint16_t* ramp, uint16_t s) { return ramp[(s >> 10) & 0x1F]; }

struct CopyRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t) const { return s; }
};
struct HueRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t) const { return RampOf(p.ramp, s); }
};
struct PartialHueRule {
  // This member opts the rule into the branching loop in Row; rules without it fail the concept
  // below.
  static constexpr bool kBranchOnTransparent = true;
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t) const { return IsGrey(s) ? RampOf(p.ramp, s) : s; }
};
struct TranslucentSourceRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const { return TranslucentMix(s, d); }
};
struct TranslucentDestinationRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const { return TranslucentMix(d, s); }
};
struct HalfBlendRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const { return HalfBlend(s, d); }
};
struct HueTranslucentRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const { return TranslucentMix(RampOf(p.ramp, s), d); }
};
struct PartialHueTranslucentRule {
  static constexpr bool kBranchOnTransparent = true;
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const {
    return IsGrey(s) ? TranslucentMix(RampOf(p.ramp, s), d) : s;
  }
};
struct CensorRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t) const { return p.censor->Replace(s); }
};
struct DarkenRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const { return DarkenBy(d, s); }
};
struct PartialDarkenRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t s, uint16_t d) const { return IsGrey(s) ? DarkenBy(d, s) : s; }
};
struct ShadowRule {
  const SpanParams& p;
  uint16_t operator()(uint16_t, uint16_t d) const { return HalfBrightness(d); }
};

// The concept is false when the member is missing, not a compile error.
template <class Rule>
concept BranchesOnTransparent = Rule::kBranchOnTransparent;

template <class Rule, bool k565, bool kTransparent>
KV_PIXEL_LOOP void Row(uint16_t* __restrict dst, const uint16_t* __restrict src, int count,
                       const SpanParams& params) {
  const Rule rule{params};
  // A partial hue already chooses per pixel and its table lookup does not vectorise:
  // skipping transparent pixels is cheaper than computing and discarding them.
  if constexpr (kTransparent && BranchesOnTransparent<Rule>) {
    // Zero source pixels skip both the conversion and the rule entirely.
    for (int i = 0; i < count; ++i)
      if (const uint16_t s = src[i]) dst[i] = ToScreen<k565>(rule(s, FromScreen<k565>(dst[i])));
    return;
  }
  // Branch-free: the rule runs on every pixel, s == 0 included, and the result is then selected; a
  // hue rule therefore still reads ramp[0] for gaps.
  for (int i = 0; i < count; ++i) {
    const uint16_t s = src[i];
    const uint16_t d = dst[i];
    const uint16_t v = ToScreen<k565>(rule(s, FromScreen<k565>(d)));
    // A transparent pixel keeps the original screen value d, which was never converted.
    dst[i] = (kTransparent && s == 0) ? d : v;
  }
}

// A plain copy on a 5-5-5 screen is a memory copy.
void CopyRow555(uint16_t* dst, const uint16_t* src, int count, const SpanParams&) {
  // No conversion is needed: the source is already in the screen's format.
  std::copy_n(src, count, dst);
}

// A transparent copy on a 5-5-5 screen, four pixels to a step: every window is drawn
// onto the screen this way each frame, and the sanitizer build checks each access.
KV_PIXEL_LOOP void TransparentRow555(uint16_t* __restrict dst, const uint16_t* __restrict src,
                                     int count, const SpanParams&) {
  constexpr uint64_t kLow15 = 0x7FFF7FFF7FFF7FFF;
  constexpr uint64_t kTop = 0x8000800080008000;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t s, d;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    // A pixel's top bit: whether the source pixel is set; then all its bits.
    const uint64_t set = (((s & kLow15) + kLow15) | s) & kTop;
    // Bit 15 moves to bit 0 of its lane, and multiplying by 0xFFFF fills that lane with ones
    // without reaching its neighbour.
    const uint64_t mask = (set >> 15) * 0xFFFF;
    const uint64_t out = (s & mask) | (d & ~mask);
    std::memcpy(dst + i, &out, sizeof out);
  }
  // The 0 to 3 pixels left over after the four-pixel steps.
  for (; i < count; ++i) {
    if (src[i] != 0) dst[i] = src[i];
  }
}

template <bool k565>
SpanFn Pick(SpanKind kind) {
  switch (kind) {
    case SpanKind::Copy:
      // Only 5-5-5 copies get the dedicated routines; 5-6-5 copies go through Row so that each
      // pixel is converted.
      return k565 ? Row<CopyRule, true, false> : CopyRow555;
    case SpanKind::Transparent:
      return k565 ? Row<CopyRule, true, true> : TransparentRow555;
    case SpanKind::Hue:
      return Row<HueRule, k565, false>;
    case SpanKind::HueTransparent:
      return Row<HueRule, k565, true>;
    case SpanKind::PartialHue:
      return Row<PartialHueRule, k565, false>;
    case SpanKind::PartialHueTransparent:
      return Row<PartialHueRule, k565, true>;
    case SpanKind::TranslucentSource:
      return Row<TranslucentSourceRule, k565, false>;
    case SpanKind::TranslucentDestination:
      return Row<TranslucentDestinationRule, k565, false>;
    case SpanKind::TranslucentTransparent:
      // Transparent translucency reuses the source rule, with zero pixels kept.
      return Row<TranslucentSourceRule, k565, true>;
    case SpanKind::HalfBlendTransparent:
      return Row<HalfBlendRule, k565, true>;
    case SpanKind::HueTranslucent:
      return Row<HueTranslucentRule, k565, false>;
    case SpanKind::HueTranslucentTransparent:
      return Row<HueTranslucentRule, k565, true>;
    case SpanKind::PartialHueTranslucent:
      return Row<PartialHueTranslucentRule, k565, false>;
    case SpanKind::PartialHueTranslucentTransparent:
      return Row<PartialHueTranslucentRule, k565, true>;
    case SpanKind::Censor:
      // Censor, Darken, PartialDarken and Shadow have no transparent form: zero source pixels are
      // processed like any other.
      return Row<CensorRule, k565, false>;
    case SpanKind::Darken:
      return Row<DarkenRule, k565, false>;
    case SpanKind::PartialDarken:
      return Row<PartialDarkenRule, k565, false>;
    case SpanKind::Shadow:
      return Row<ShadowRule, k565, false>;
  }
  // Reached only for a value outside the enum: falls back to a plain copy.
  return Row<CopyRule, k565, false>;
}

}  // namespace

SpanKind EffectiveSpanKind(SpanKind kind, const SpanParams& params) {
  // Checked before the ramp, so Censor without a table becomes Copy even when a ramp is given.
  if (kind == SpanKind::Censor && !params.censor) return SpanKind::Copy;
  // With a ramp, every kind stands, Censor with a table included.
  if (params.ramp) return kind;
  switch (kind) {
    case SpanKind::Hue:
    case SpanKind::PartialHue:
      return SpanKind::Copy;
    case SpanKind::HueTransparent:
    case SpanKind::PartialHueTransparent:
      return SpanKind::Transparent;
    case SpanKind::HueTranslucent:
    case SpanKind::PartialHueTranslucent:
      // Without a ramp, the hue is dropped but the translucent mix and the transparency stay.
      return SpanKind::TranslucentSource;
    case SpanKind::HueTranslucentTransparent:
    case SpanKind::PartialHueTranslucentTransparent:
      return SpanKind::TranslucentTransparent;
    default:
      return kind;
  }
}

Span MakeSpan(SpanKind kind, PixelFormat format, SpanParams params) {
  kind = EffectiveSpanKind(kind, params);
  if (format == PixelFormat::RGB565) return Span(Pick<true>(kind), params);
  // Only a 5-5-5 Copy is marked plainCopy; this lets DrawStaticArt copy runs inline, while a 5-6-5
  // copy needs conversion.
  return Span(Pick<false>(kind), params, kind == SpanKind::Copy);
}

uint16_t DarkenBy(uint16_t d, uint16_t s) {
  // Same rule as the reference, with >> 5 in place of / 32 (equal for these non-negative values):
  // source red 20 gives k 3 and keep 29, so a channel of 16 becomes 464 >> 5 = 14.
  const int k = std::max(0, 23 - ((s >> 10) & 0x1F));
  const int keep = 32 - k;
  const int r = ((d >> 10) & 0x1F) * keep >> 5;
  const int g = ((d >> 5) & 0x1F) * keep >> 5;
  const int b = (d & 0x1F) * keep >> 5;
  // The top bit of the result is always clear.
  return uint16_t((r << 10) | (g << 5) | b);
}

CensorTable::CensorTable(uint16_t colour)
    : red_(uint8_t(data::Red5(colour))),
      green_(uint8_t(data::Green5(colour))),
      blue_(uint8_t(data::Blue5(colour))) {
  // Entry [c][r] = c * r / 31, so red 31 gives the full censor channel and red 0 gives 0; c 20
  // with r 15 gives 300 / 31 = 9.
  for (int channel = 0; channel < 32; ++channel)
    for (int red = 0; red < 32; ++red) scaled_[channel][red] = uint8_t(channel * red / 31);
}

uint16_t CensorTable::Replace(uint16_t s) const {
  const int red = data::Red5(s);
  // Only pixels whose red exceeds green plus blue are rebuilt: (20,5,5) is, because 20 > 10, while
  // (10,5,5) is returned unchanged.
  if (red <= data::Green5(s) + data::Blue5(s)) return s;
  const uint16_t p =
      uint16_t((scaled_[red_][red] << 10) | (scaled_[green_][red] << 5) | scaled_[blue_][red]);
  // A result of 0 becomes 1, so a rebuilt pixel is never the 0 that transparent spans skip.
  return p ? p : 1;
}

}  // namespace kv::render
