#include <gtest/gtest.h>

#include <random>

#include "data/pictures/picture_builders.h"
#include "render/canvas.h"
#include "render/gump_draw.h"
#include "render/static_art_draw.h"

namespace kv::render {
namespace {

constexpr uint16_t kBackground = 0x0842;

struct Sprite {
  int width, height;
  std::vector<uint16_t> image;  // 0 = gap
};

Sprite RandomSprite(std::mt19937& random) {
  std::uniform_int_distribution<int> size(1, 40), colour(1, 0x7FFF), gap(0, 3);
  Sprite s{size(random), size(random), {}};
  for (int i = 0; i < s.width * s.height; ++i)
    s.image.push_back(gap(random) == 0 ? 0 : uint16_t(colour(random)));
  return s;
}

// What a transparent draw of the sprite at (x, y) inside `clip` must leave.
uint16_t Expected(const Sprite& s, const Rect& clip, int x, int y, int px, int py) {
  int sx = px - x, sy = py - y;
  if (!clip.Contains(px, py) || sx < 0 || sy < 0 || sx >= s.width || sy >= s.height)
    return kBackground;
  uint16_t p = s.image[size_t(sy * s.width + sx)];
  return p ? p : kBackground;
}

TEST(StaticArtDraw, ClippedAndUnclippedPathsMatchThePictureAndStayInside) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> position(-45, 75), edge(-10, 70);
  // Encoded runs hold no 0 pixels, so a copy and a transparent copy leave the same picture.
  const Span copy = MakeSpan(SpanKind::Copy, PixelFormat::RGB555);
  const Span transparent = MakeSpan(SpanKind::Transparent, PixelFormat::RGB555);
  for (int trial = 0; trial < 200; ++trial) {
    const Span& span = trial % 4 < 2 ? copy : transparent;
    Sprite s = RandomSprite(random);
    auto art = data::StaticArt::Decode(test::EncodeStaticImage(s.width, s.height, s.image));
    ASSERT_TRUE(art);
    test::Canvas canvas(64, 48, kBackground);
    const int x = position(random), y = position(random);
    Rect clip{edge(random), edge(random), edge(random), edge(random)};
    if (trial % 2) {
      DrawStaticArtClipped(span, *art, canvas.target(), clip, x, y);
    } else {
      DrawStaticArt(span, *art, canvas.target(), x, y);
      clip = canvas.target().bounds();
    }
    for (int py = 0; py < canvas.height(); ++py)
      for (int px = 0; px < canvas.width(); ++px)
        ASSERT_EQ(canvas.At(px, py), Expected(s, clip, x, y, px, py))
            << trial << " at " << px << "," << py;
    ASSERT_TRUE(canvas.MarginIntact()) << trial;
  }
}

TEST(StaticArtDraw, CopyWritesBlackPixelsOfRunsAndKeepsTheGaps) {
  // A 0 inside a run is black, not a gap: a plain copy writes it, whatever the art's
  // width, while the gaps between runs keep the background, clipped or not.
  const uint16_t B = kBackground;
  struct Case {
    const char* name;
    std::vector<test::StaticRowSpec> rows;
    int width;
    std::vector<uint16_t> row0;  // what row 0 of the canvas must hold
  };
  const std::vector<Case> cases = {
      {"black in a run", {{{1, {5, 0, 6}}, {2, {7}}}}, 10, {B, 5, 0, 6, B, B, 7, B, B, B}},
      {"gaps only", {{{1, {5, 4, 6}}, {2, {7}}}}, 10, {B, 5, 4, 6, B, B, 7, B, B, B}},
      {"narrow", {{{1, {5}}, {1, {7}}}}, 4, {B, 5, B, 7, B, B, B, B, B, B}},
      {"cover widened", {{{0, {5}}}}, 9, {5, B, B, B, B, B, B, B, B, B}},
  };
  const Span copy = MakeSpan(SpanKind::Copy, PixelFormat::RGB555);
  for (const Case& c : cases) {
    auto art = data::StaticArt::Decode(test::EncodeStaticArt(c.width, c.rows));
    ASSERT_TRUE(art) << c.name;
    for (bool clipped : {false, true}) {
      test::Canvas canvas(10, 2, kBackground);
      if (clipped) {
        DrawStaticArtClipped(copy, *art, canvas.target(), {0, 0, 10, 2}, 0, 0);
      } else {
        DrawStaticArt(copy, *art, canvas.target(), 0, 0);
      }
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(canvas.At(x, 0), c.row0[size_t(x)]) << c.name << " at " << x;
      EXPECT_TRUE(canvas.MarginIntact()) << c.name;
    }
  }
}

TEST(GumpDraw, RowsExpandThroughTheSpanInsideTheClip) {
  // Row 0: colour 5 twice, a transparent pixel, colour 6; row 1: colour 7 four times.
  const auto bytes = test::EncodeGump({{{5, 2}, {0, 1}, {6, 1}}, {{7, 4}}});
  auto gump = data::GumpArt::Parse(bytes, test::GumpExtra(4, 2));
  ASSERT_TRUE(gump);
  const Span span = MakeSpan(SpanKind::Transparent, PixelFormat::RGB555);

  test::Canvas canvas(6, 4, kBackground);
  DrawGumpClipped(span, *gump, canvas.target(), {2, 0, 6, 2}, 1, 1);
  const uint16_t B = kBackground;
  const std::vector<std::vector<uint16_t>> expected = {
      {B, B, B, B, B, B}, {B, B, 5, B, 6, B}, {B, B, B, B, B, B}, {B, B, B, B, B, B}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(canvas.At(x, y), expected[size_t(y)][size_t(x)]) << x << "," << y;

  DrawGump(span, *gump, canvas.target(), 4, 3);  // hangs over the right and bottom edges
  EXPECT_EQ(canvas.At(4, 3), 5);
  EXPECT_EQ(canvas.At(5, 3), 5);
  EXPECT_TRUE(canvas.MarginIntact());
}

}  // namespace
}  // namespace kv::render
