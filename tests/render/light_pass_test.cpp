#include "render/light_pass.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::render {
namespace {

using data::PixelFormat;

// Row k of the darkening table scales a channel x to x (32 - k) / 32.
int Table(int level, int x) { return x * (32 - level) / 32; }

struct Piece {
  int width, height;
  std::vector<uint16_t> pixels;
  Piece(int w, int h, uint16_t fill) : width(w), height(h), pixels(size_t(w * h), fill) {}
  SpanTarget target() { return {pixels.data(), width, width, height}; }
  uint16_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

TEST(ViewLight, GlobalLessPersonalClampedToTheTable) {
  struct Case {
    int global, personal, level;
  } cases[] = {{0, 0, 0},    {20, 0, 20}, {20, 6, 14}, {5, 9, 0},   {31, 0, 31},
               {255, 0, 31}, {40, 4, 31}, {-3, 0, 0},  {20, -5, 25}};
  for (const Case& c : cases)
    EXPECT_EQ(ViewLightLevel(c.global, c.personal), c.level) << c.global << " " << c.personal;
}

TEST(LightPass, DarkensEachChannelThroughTheTable) {
  LightPass pass;
  const uint16_t p555 = uint16_t((29 << 10) | (17 << 5) | 6);
  Piece piece(4, 3, p555);
  pass.Apply(piece.target(), PixelFormat::RGB555, 0, 0, 20, {});
  const uint16_t expected = uint16_t((Table(20, 29) << 10) | (Table(20, 17) << 5) | Table(20, 6));
  for (uint16_t p : piece.pixels) EXPECT_EQ(p, expected);
  // 5-6-5: the six green bits scale the same way.
  const uint16_t p565 = uint16_t((29 << 11) | (50 << 5) | 6);
  EXPECT_EQ(pass.Darken(p565, PixelFormat::RGB565, 31),
            uint16_t((Table(31, 29) << 11) | (Table(31, 50) << 5) | Table(31, 6)));
  // Full light changes nothing; levels past the table are the darkest row.
  EXPECT_EQ(pass.Darken(p555, PixelFormat::RGB555, 0), p555);
  EXPECT_EQ(pass.Darken(p555, PixelFormat::RGB555, 99), pass.Darken(p555, PixelFormat::RGB555, 31));
}

// A shape centred on world (12, 11) over a piece showing world (10, 10) onwards: its
// levels lift the darkness where it lies, the brightest of two overlapping lights wins,
// and the rest of the piece is darkened evenly.
TEST(LightPass, ShapesLiftTheLevelAroundTheirCentre) {
  data::LightShape ring{3, 3, {2, 4, 2, 4, 30, 4, 2, 4, 2}};
  data::LightShape dim{1, 1, {1}};
  LightPass pass;
  const uint16_t white = 0x7FFF;
  Piece piece(6, 5, white);
  const std::vector<LitSpot> spots{{12, 11, &ring}, {12, 11, &dim}, {500, 500, &ring}};
  pass.Apply(piece.target(), PixelFormat::RGB555, 10, 10, 24, spots);
  auto grey = [](int level) {
    const int c = Table(level, 31);
    return uint16_t((c << 10) | (c << 5) | c);
  };
  EXPECT_EQ(piece.at(2, 1), grey(0));       // the centre: 24 - 30, clamped at full light
  EXPECT_EQ(piece.at(1, 1), grey(24 - 4));  // left of it
  EXPECT_EQ(piece.at(1, 0), grey(24 - 2));  // the shape's corner
  EXPECT_EQ(piece.at(4, 1), grey(24));      // outside the shape
  EXPECT_EQ(piece.at(0, 4), grey(24));
}

TEST(LightPass, FullLightLeavesThePieceAlone) {
  data::LightShape ring{1, 1, {9}};
  LightPass pass;
  Piece piece(3, 3, 0x1234);
  const std::vector<LitSpot> spots{{1, 1, &ring}};
  pass.Apply(piece.target(), PixelFormat::RGB555, 0, 0, 0, spots);
  for (uint16_t p : piece.pixels) EXPECT_EQ(p, 0x1234);
}

}  // namespace
}  // namespace kv::render

namespace kv::render {
namespace {

// Two pieces of one frame that overlap share their pixels: the second one leaves what
// the first lit alone, so nothing is darkened twice.
TEST(LightPass, PixelsLitByAnEarlierPieceAreLeftAlone) {
  LightPass pass;
  Piece piece(5, 2, 0x7FFF);
  const Rect done[] = {{1, 0, 3, 1}, {2, 0, 4, 1}};
  pass.Apply(piece.target(), data::PixelFormat::RGB555, 0, 0, 16, {}, done);
  const uint16_t dark = pass.Darken(0x7FFF, data::PixelFormat::RGB555, 16);
  const uint16_t row0[] = {dark, 0x7FFF, 0x7FFF, 0x7FFF, dark};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(piece.at(x, 0), row0[x]) << x;
    EXPECT_EQ(piece.at(x, 1), dark) << x;
  }
}

}  // namespace
}  // namespace kv::render

namespace kv::render {
namespace {

uint16_t Expected(uint16_t p, data::PixelFormat format, int level) {
  if (format == data::PixelFormat::RGB565) {
    return uint16_t((Table(level, p >> 11) << 11) | (Table(level, (p >> 5) & 0x3F) << 5) |
                    Table(level, p & 0x1F));
  }
  return uint16_t((Table(level, (p >> 10) & 0x1F) << 10) | (Table(level, (p >> 5) & 0x1F) << 5) |
                  Table(level, p & 0x1F));
}

// Every pixel value of both formats at every level, evenly and under a light shape
// that lifts each pixel by a different amount.
TEST(LightPass, EveryPixelOfBothFormatsIsDarkenedAsTheTableSays) {
  LightPass pass;
  for (const auto format : {data::PixelFormat::RGB555, data::PixelFormat::RGB565}) {
    const int count = format == data::PixelFormat::RGB565 ? 65536 : 32768;
    Piece all(256, count / 256, 0);
    for (int i = 0; i < count; ++i) all.pixels[size_t(i)] = uint16_t(i);
    for (int level = 1; level <= kDarkestLight; ++level) {
      Piece piece = all;
      pass.Apply(piece.target(), format, 0, 0, level, {});
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(piece.pixels[size_t(i)], Expected(uint16_t(i), format, level))
            << "pixel " << i << " level " << level;
      }
    }
    // A shape the size of the piece lifting pixel i by i % 40 levels.
    data::LightShape shape{256, count / 256, std::vector<uint8_t>(size_t(count))};
    for (int i = 0; i < count; ++i) shape.levels[size_t(i)] = uint8_t(i % 40);
    const std::vector<LitSpot> spots{{128, count / 512, &shape}};
    Piece piece = all;
    pass.Apply(piece.target(), format, 0, 0, 25, spots);
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(piece.pixels[size_t(i)], Expected(uint16_t(i), format, std::max(0, 25 - i % 40)))
          << "pixel " << i;
    }
  }
}

// A shape reaching past the piece's edge, and an earlier piece covering part of the lit
// area: the runs split around both, each pixel at its own level, the covered ones left.
TEST(LightPass, LitAreaAndEarlierPiecesSplitTheRowsCorrectly) {
  data::LightShape ring{3, 3, {8, 8, 8, 8, 16, 8, 8, 8, 8}};
  LightPass pass;
  Piece piece(8, 3, 0x7FFF);
  const std::vector<LitSpot> spots{{7, 1, &ring}};  // covers x 6..8, y 0..2
  const Rect done[] = {{5, 1, 7, 2}};
  pass.Apply(piece.target(), data::PixelFormat::RGB555, 0, 0, 20, spots, done);
  auto grey = [](int level) { return Expected(0x7FFF, data::PixelFormat::RGB555, level); };
  const uint16_t rows[3][8] = {
      {grey(20), grey(20), grey(20), grey(20), grey(20), grey(20), grey(12), grey(12)},
      {grey(20), grey(20), grey(20), grey(20), grey(20), 0x7FFF, 0x7FFF, grey(4)},
      {grey(20), grey(20), grey(20), grey(20), grey(20), grey(20), grey(12), grey(12)},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(piece.at(x, y), rows[y][x]) << x << "," << y;
}

}  // namespace
}  // namespace kv::render
