/*
 * Checks the per-pixel span routines that MakeSpan returns for each SpanKind and pixel format. The
 * helper One runs a routine over a single pixel and returns what it wrote, so each expectation
 * reads as kind, source and destination in, pixel out. The first tests pin known results for
 * blends, copies, hue ramps, censoring, darkening and shadows. The last test compares every fast
 * routine with MakeReferenceSpan's over random rows in both formats.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/span.h"

namespace kv::render {
namespace {

constexpr PixelFormat k555 = PixelFormat::RGB555;
constexpr PixelFormat k565 = PixelFormat::RGB565;

// The span is called with the destination first and the source second, over a count of 1; d is the
// copy that gets written.
uint16_t One(SpanKind kind, uint16_t s, uint16_t d, PixelFormat format = k555,
             SpanParams params = {}) {
  MakeSpan(kind, format, params)(&d, &s, 1);
  return d;
}

TEST(SpanRoutines, BlendExamplesAndTheOrOneRule) {
  EXPECT_EQ(One(SpanKind::TranslucentSource, 0x7FFF, 0x0000), 0x5AD7);
  EXPECT_EQ(One(SpanKind::TranslucentDestination, 0x0000, 0x7FFF), 0x5AD7);
  // Red 31 over blue 31 gives red 15 and blue 15: each channel becomes half the sum of the two,
  // rounded down, so (31 + 0) / 2 = 15.
  EXPECT_EQ(One(SpanKind::HalfBlendTransparent, 0x7C00, 0x001F), 0x3C0F);
  // Two blacks do not blend to 0 here; the expected result is 1.
  EXPECT_EQ(One(SpanKind::TranslucentSource, 0x0000, 0x0000), 1);
  // A zero source leaves the destination as it was for both transparent kinds.
  EXPECT_EQ(One(SpanKind::TranslucentTransparent, 0x0000, 0x1234), 0x1234);
  EXPECT_EQ(One(SpanKind::HalfBlendTransparent, 0x0000, 0x1234), 0x1234);
}

TEST(SpanRoutines, CopiesHuesAndTheFiveSixFiveScreen) {
  uint16_t ramp[32];
  for (int i = 0; i < 32; ++i) ramp[i] = uint16_t(0x100 + i);
  const SpanParams hued{ramp, nullptr};
  EXPECT_EQ(One(SpanKind::Copy, 0x0000, 0x1234), 0x0000);
  EXPECT_EQ(One(SpanKind::Transparent, 0x0000, 0x1234), 0x1234);
  // Only 0 is transparent, whichever bits the others have (the copy goes four at a time).
  const uint16_t source[5] = {0x0000, 0x8000, 0x7FFF, 0x0001, 0x0000};
  uint16_t row[5] = {0x1234, 0x1234, 0x1234, 0x1234, 0x1234};
  MakeSpan(SpanKind::Transparent, k555, {})(row, source, 5);
  EXPECT_EQ(std::vector<uint16_t>(row, row + 5),
            (std::vector<uint16_t>{0x1234, 0x8000, 0x7FFF, 0x0001, 0x1234}));
  // On 5-6-5 the green of 31 is widened to 62, while red and blue stay 31.
  EXPECT_EQ(One(SpanKind::Copy, 0x7FFF, 0, k565), 0xFFDF);
  // Every channel of 0x4210 is 16, and the result is ramp[16], 0x100 + 16.
  EXPECT_EQ(One(SpanKind::Hue, 0x4210, 0, k555, hued), 0x110);
  // A coloured pixel passes through the partial hue unchanged, while the grey one below is mapped
  // like a full hue.
  EXPECT_EQ(One(SpanKind::PartialHue, 0x7C00, 0, k555, hued), 0x7C00);
  EXPECT_EQ(One(SpanKind::PartialHue, 0x4210, 0, k555, hued), 0x110);
  EXPECT_EQ(One(SpanKind::HueTransparent, 0, 0x1234, k555, hued), 0x1234);
  EXPECT_EQ(One(SpanKind::Hue, 0x4210, 0, k555), 0x4210);  // no ramp: plain copy
  // A blend on a 5-6-5 screen reads the destination back into 5-5-5 first.
  EXPECT_EQ(One(SpanKind::TranslucentSource, 0x7FFF, 0x0000, k565), data::To565(0x5AD7));
}

TEST(SpanRoutines, CensorDarkenAndShadow) {
  CensorTable censor(0x03E0);
  const SpanParams params{nullptr, &censor};
  EXPECT_EQ(One(SpanKind::Censor, 0x7C00, 0, k555, params), 0x03E0);
  EXPECT_EQ(One(SpanKind::Censor, 0x4000, 0, k555, params), 0x0200);  // green 31 scaled by red 16
  EXPECT_EQ(One(SpanKind::Censor, 0x4210, 0, k555, params), 0x4210);
  EXPECT_EQ(One(SpanKind::Darken, 0x0000, 0x7FFF), 0x2108);  // k = 23: 31 x 9 / 32 = 8
  EXPECT_EQ(One(SpanKind::Darken, 0x5C00, 0x7FFF), 0x7FFF);  // red 23: k = 0
  EXPECT_EQ(One(SpanKind::PartialDarken, 0x001F, 0x7FFF), 0x001F);
  // The shadow halves each destination channel, 31 to 15, whatever the source colour is.
  EXPECT_EQ(One(SpanKind::Shadow, 0x1234, 0x7FFF), 0x3DEF);
}

TEST(SpanRoutines, FastRoutinesMatchTheReferenceOnRandomRows) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> any(0, 0xFFFF);
  uint16_t ramp[32];
  // Setting bit 0 keeps every ramp entry nonzero.
  for (uint16_t& c : ramp) c = uint16_t(any(random) | 1);
  CensorTable censor(0x1CE7);
  const SpanParams params{ramp, &censor};
  for (PixelFormat format : {k555, k565}) {
    for (int k = 0; k < kSpanKindCount; ++k) {
      for (int trial = 0; trial < 20; ++trial) {
        // Counts 1, 8, 15 and so on up to 134 step by 7, so their remainders by 4 cycle through 1,
        // 0, 3 and 2, and every tail left after four-at-a-time work is met.
        const int count = 1 + trial * 7;
        std::vector<uint16_t> src(static_cast<size_t>(count)), fast(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
          // One pixel in five is 0, one is a grey with the same value c in all three channels (c x
          // 0x421 = c + c x 32 + c x 1024), and the rest are any 16 bits, high bit included.
          int pick = any(random) % 5;
          src[size_t(i)] = pick == 0   ? 0
                           : pick == 1 ? uint16_t((any(random) & 31) * 0x421)
                                       : uint16_t(any(random));
          fast[size_t(i)] = uint16_t(any(random));
        }
        // Both routines start from the same random destination, which the blending kinds read.
        std::vector<uint16_t> reference = fast;
        MakeSpan(SpanKind(k), format, params)(fast.data(), src.data(), count);
        MakeReferenceSpan(SpanKind(k), format, params)(reference.data(), src.data(), count);
        ASSERT_EQ(fast, reference)
            << "kind " << k << " format " << int(format) << " count " << count;
      }
    }
  }
}

}  // namespace
}  // namespace kv::render
