/*
 * Checks DrawFrame and DrawFrameShadow on one 8 x 8 animation frame built from run specs and a
 * three-colour palette. The checks cover mirrored run order and position, hue rules, clipping by
 * rows, and shadow geometry, while the canvas margin must stay untouched.
 */
#include <gtest/gtest.h>

#include "data/pictures/picture_builders.h"
#include "render/canvas.h"
#include "render/frame_draw.h"

namespace kv::render {
namespace {

using test::AnimFrameSpec;

constexpr uint16_t kBackground = 0x7FFF;
constexpr uint16_t kGrey = 0x4210, kBlue = 0x001F;

struct FrameFixture {
  explicit FrameFixture(std::vector<test::AnimRunSpec> runs) {
    // Only palette entries 1 to 3 are set, so run values 1, 2 and 3 draw grey, blue and green.
    std::vector<uint16_t> palette(256, 0);
    palette[1] = kGrey;
    palette[2] = kBlue;
    palette[3] = 0x03E0;
    bytes = test::EncodeAnimEntry(
        palette, {AnimFrameSpec{.width = 8, .height = 8, .runs = std::move(runs)}});
    entry = *data::AnimEntry::Parse(bytes);
    frame = *entry.Frame(0);
  }
  test::ByteVector bytes;
  data::AnimEntry entry;
  data::AnimFrame frame;
};

TEST(FrameDraw, MirroredRunsAreDrawnRightToLeft) {
  // A run starting two columns left of the draw point, with the colours 1, 2 and 3.
  FrameFixture f({{-2, 0, {1, 2, 3}}});
  const Span copy = MakeSpan(SpanKind::Copy, PixelFormat::RGB555);
  test::Canvas plain(16, 4, kBackground), mirrored(16, 4, kBackground);
  DrawFrame(f.entry, f.frame, plain.target(), plain.target().bounds(), {10, 1}, false, copy);
  DrawFrame(f.entry, f.frame, mirrored.target(), mirrored.target().bounds(), {10, 1}, true, copy);
  EXPECT_EQ((std::vector<uint16_t>{plain.At(8, 1), plain.At(9, 1), plain.At(10, 1)}),
            (std::vector<uint16_t>{kGrey, kBlue, 0x03E0}));
  // Mirroring maps column x to 2 * 10 - 1 - x: 8 goes to 11, 9 to 10 and 10 to 9, and the colour
  // order reverses.
  EXPECT_EQ((std::vector<uint16_t>{mirrored.At(9, 1), mirrored.At(10, 1), mirrored.At(11, 1)}),
            (std::vector<uint16_t>{0x03E0, kBlue, kGrey}));
  EXPECT_EQ(mirrored.At(8, 1), kBackground);
}

TEST(FrameDraw, HueRules) {
  data::HueTable hues;
  std::vector<uint8_t> file(4 + 88);
  // Writes the low byte of each of 32 two-byte colours after a 4-byte header.
  for (int i = 0; i < 32; ++i) file[size_t(4 + 2 * i)] = uint8_t(0x40 + i);
  hues.Load(file);  // hue 1: colours 0x40..0x5F
  FrameFixture f({{0, 0, {1, 2}}});
  struct Case {
    uint16_t hue;
    uint16_t grey, blue;
  };
  const uint16_t darkened =
      data::MakeColour(24, 24, 24, PixelFormat::RGB555);  // k = 7: 31 x 25 / 32
  // Hue 0 and bit 0x4000 alone change nothing. Hue 1 maps grey, whose channels are all 16, to
  // entry 0x50 and pure blue to 0x40. Bit 0x8000 keeps the blue as it is, and bit 0x4000 with hue
  // 1 gives the darkened grey and 0x2108.
  for (const Case& c : std::initializer_list<Case>{{0, kGrey, kBlue},
                                                   {0x4000, kGrey, kBlue},
                                                   {1, 0x50, 0x40},
                                                   {0x8001, 0x50, kBlue},
                                                   {0x4001, darkened, 0x2108},
                                                   {0xC001, darkened, kBlue}}) {
    test::Canvas canvas(4, 2, kBackground);
    DrawFrame(f.entry, f.frame, canvas.target(), canvas.target().bounds(), {0, 0}, false,
              FrameSpan(c.hue, hues, PixelFormat::RGB555));
    EXPECT_EQ(canvas.At(0, 0), c.grey) << std::hex << c.hue;
    EXPECT_EQ(canvas.At(1, 0), c.blue) << std::hex << c.hue;
  }
}

TEST(FrameDraw, ClipSkipsRowsAboveAndEndsBelow) {
  FrameFixture f({{0, 0, {1}}, {0, 1, {1}}, {0, 2, {1}}});
  test::Canvas canvas(4, 4, kBackground);
  // The clip {0, 1, 4, 2} spans row 1 only, so of the three one-pixel runs only the middle one
  // lands.
  DrawFrame(f.entry, f.frame, canvas.target(), {0, 1, 4, 2}, {1, 0}, false,
            MakeSpan(SpanKind::Copy, PixelFormat::RGB555));
  EXPECT_EQ(canvas.At(1, 0), kBackground);
  EXPECT_EQ(canvas.At(1, 1), kGrey);
  EXPECT_EQ(canvas.At(1, 2), kBackground);
  EXPECT_TRUE(canvas.MarginIntact());
}

// Runs sit at rows -4, -3 and 2 from the draw point (5, 6).
TEST(FrameDraw, ShadowTakesEvenRowsHalfHeightAndSlanted) {
  FrameFixture f({{1, -4, {1, 1}}, {0, -3, {1}}, {-1, 2, {1}}});
  test::Canvas canvas(12, 12, kBackground);
  DrawFrameShadow(f.frame, canvas.target(), canvas.target().bounds(), {5, 6}, false,
                  PixelFormat::RGB555);
  // Each channel is 15, the white background's 31 halved.
  const uint16_t half = 0x3DEF;
  EXPECT_EQ(canvas.At(8, 4), half);  // row 6 - 2, column 5 + 1 + 2
  EXPECT_EQ(canvas.At(9, 4), half);
  EXPECT_EQ(canvas.At(3, 7), half);  // row 6 + 1, column 5 - 1 - 1
  int darkened = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) darkened += canvas.At(x, y) != kBackground;
  // Only the even rows -4 and 2 cast a shadow, at half their offset, and each is shifted right by
  // half its distance above the draw point; the odd row -3 leaves nothing.
  EXPECT_EQ(darkened, 3);

  test::Canvas mirrored(12, 12, kBackground);
  DrawFrameShadow(f.frame, mirrored.target(), mirrored.target().bounds(), {5, 6}, true,
                  PixelFormat::RGB555);
  EXPECT_EQ(mirrored.At(4, 4), half);  // 5 - 1 - 2 + 2
  EXPECT_EQ(mirrored.At(5, 4), half);
}

}  // namespace
}  // namespace kv::render
