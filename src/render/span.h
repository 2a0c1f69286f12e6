#pragma once
// Span routines: the writers of one row of pixels (destination, source, count). A
// routine is chosen once per object for its way of drawing (copy, transparent, hued,
// translucent...) and the screen format; the 5-6-5 conversion is part of it.
#include <cstdint>

#include "data/color.h"

namespace kv::render {

using data::PixelFormat;

enum class SpanKind : uint8_t {
  Copy,         // d = s, 0 included
  Transparent,  // s != 0: d = s
  Hue,          // d = ramp[s >> 10]
  HueTransparent,
  PartialHue,  // grey s hued, other s copied
  PartialHueTransparent,
  TranslucentSource,       // three quarters source, every pixel
  TranslucentDestination,  // three quarters destination, every pixel
  TranslucentTransparent,  // source three quarters where s != 0
  HalfBlendTransparent,    // even mix where s != 0
  HueTranslucent,
  HueTranslucentTransparent,
  PartialHueTranslucent,  // grey s: hue + translucent; other s: copied
  PartialHueTranslucentTransparent,
  Censor,         // red-dominated s rebuilt from the censor colour
  Darken,         // d darkened by the source's brightness
  PartialDarken,  // grey s darken d, other s copied
  Shadow,         // d halved; the source only says how many
};
constexpr int kSpanKindCount = int(SpanKind::Shadow) + 1;

// The censor colour scaled by a red level: entry [channel][red] = channel x red / 31.
class CensorTable {
 public:
  explicit CensorTable(uint16_t censorColour555);
  uint16_t Replace(uint16_t s) const;

 private:
  uint8_t scaled_[32][32];
  uint8_t red_, green_, blue_;
};

struct SpanParams {
  const uint16_t* ramp = nullptr;       // 32 colours, for the hued kinds
  const CensorTable* censor = nullptr;  // for Censor
};

using SpanFn = void (*)(uint16_t* dst, const uint16_t* src, int count, const SpanParams& params);

class Span {
 public:
  Span() = default;
  Span(SpanFn fn, SpanParams params, bool plainCopy = false)
      : fn_(fn), params_(params), plainCopy_(plainCopy) {}
  void operator()(uint16_t* dst, const uint16_t* src, int count) const {
    if (count > 0) fn_(dst, src, count, params_);
  }
  bool valid() const { return fn_ != nullptr; }
  // A copy with nothing to convert: sprite drawers may move its runs inline.
  bool plainCopy() const { return plainCopy_; }

 private:
  SpanFn fn_ = nullptr;
  SpanParams params_;
  bool plainCopy_ = false;
};

// Kinds that need a ramp or a table and lack it become the nearest plain kind.
SpanKind EffectiveSpanKind(SpanKind kind, const SpanParams& params);
// The fast routine of a kind. Hued kinds need a ramp and Censor a table; without them
// the routine falls back to the matching unhued one.
Span MakeSpan(SpanKind kind, PixelFormat format, SpanParams params = {});
// The plain per-pixel version, kept as the reference the fast one is checked against.
Span MakeReferenceSpan(SpanKind kind, PixelFormat format, SpanParams params = {});

// Pixel rules shared by both versions, on 5-5-5 values.
constexpr uint16_t kBlendOr = 1;
constexpr uint16_t TranslucentMix(uint16_t major, uint16_t minor) {
  return uint16_t((((((major & data::kMaskNoTwoLowBits) + (minor & data::kMaskNoTwoLowBits)) >> 1) +
                    (major & data::kMaskNoLowBit)) >>
                   1) |
                  kBlendOr);
}
constexpr uint16_t HalfBlend(uint16_t s, uint16_t d) {
  return uint16_t((((s & data::kMaskNoLowBit) + (d & data::kMaskNoLowBit)) >> 1) | kBlendOr);
}
constexpr uint16_t HalfBrightness(uint16_t d) { return uint16_t((d >> 1) & data::kMaskHalf); }
// Each channel x becomes x (32 - k) / 32, with k = 23 - (s >> 10) at least 0.
uint16_t DarkenBy(uint16_t d, uint16_t s);

}  // namespace kv::render
