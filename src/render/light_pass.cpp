/*
 * Darkens a drawn frame by a light level, with light shapes placed around spots lowering the level
 * near them. Apply places the shapes in target coordinates, then, row by row, LiftRow fills
 * rowLevels_ across the span the shapes reach. OpenRuns lists the parts of the row outside the
 * `done` rectangles, and those are scaled at the uniform level outside the lit span and per pixel
 * inside it. placed_, rowLevels_, runs_ and cuts_ are scratch reused across rows and calls, while
 * Darken scales single pixels through per-format tables built at construction.
 */
#include "render/light_pass.h"

#include <algorithm>
#include <climits>

namespace kv::render {

namespace {

// Row k of the darkening table: a channel x becomes x (32 - k) / 32.
constexpr int Darkened(int channel, int level) { return channel * (kLightLevels - level) / 32; }

struct Layout {
  int redShift, greenShift, greenBits;
};

Layout LayoutOf(data::PixelFormat format) {
  return format == data::PixelFormat::RGB565 ? Layout{11, 5, 6} : Layout{10, 5, 5};
}

// Row `level` of the darkening table is a multiplication by (32 - level) and a shift by
// 5, done here on each channel in 16 bits (no product exceeds 11 bits), in blocks of a
// fixed count of pixels that the compiler turns into vector code.
constexpr int kBlock = 16;

// Multiplies each channel by the factor and shifts right by 5, so factor 16 halves: red 20 becomes
// 10.
template <int RedShift, int GreenMask>
inline uint16_t Scale(uint16_t pixel, uint16_t factor) {
  const uint16_t red = uint16_t(uint16_t(((pixel >> RedShift) & 0x1F) * factor) >> 5);
  const uint16_t green = uint16_t(uint16_t(((pixel >> 5) & GreenMask) * factor) >> 5);
  const uint16_t blue = uint16_t(uint16_t((pixel & 0x1F) * factor) >> 5);
  return uint16_t((red << RedShift) | (green << 5) | blue);
}

template <int RedShift, int GreenMask>
void ScaleRunAs(uint16_t* p, int n, uint16_t factor) {
  int i = 0;
  // Whole blocks come first, then the leftover pixels one by one; a count of 0 does nothing.
  for (; i + kBlock <= n; i += kBlock) {
    for (int j = 0; j < kBlock; ++j) p[i + j] = Scale<RedShift, GreenMask>(p[i + j], factor);
  }
  for (; i < n; ++i) p[i] = Scale<RedShift, GreenMask>(p[i], factor);
}

template <int RedShift, int GreenMask>
void ScaleRunByLevelsAs(uint16_t* __restrict p, const uint8_t* __restrict levels, int n) {
  uint16_t factors[kBlock];
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    for (int j = 0; j < kBlock; ++j) factors[j] = uint16_t(kLightLevels - levels[i + j]);
    for (int j = 0; j < kBlock; ++j) p[i + j] = Scale<RedShift, GreenMask>(p[i + j], factors[j]);
  }
  for (; i < n; ++i) p[i] = Scale<RedShift, GreenMask>(p[i], uint16_t(kLightLevels - levels[i]));
}

// levels[i] = min(levels[i], level - lift[i]), at least 0.
void LiftRun(uint8_t* __restrict levels, const uint8_t* __restrict lift, int n, int level) {
  const uint8_t top = uint8_t(level);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    for (int j = 0; j < kBlock; ++j) {
      // A lift above the level clamps to 0 instead of wrapping. At level 20, a lift of 12 gives 8
      // and a lift of 25 gives 0, and a pixel already at 5 keeps 5.
      const uint8_t darker = uint8_t(top > lift[i + j] ? top - lift[i + j] : 0);
      levels[i + j] = std::min(levels[i + j], darker);
    }
  }
  for (; i < n; ++i) {
    const uint8_t darker = uint8_t(top > lift[i] ? top - lift[i] : 0);
    levels[i] = std::min(levels[i], darker);
  }
}

void ScaleRun(uint16_t* p, int n, data::PixelFormat format, int level) {
  const uint16_t factor = uint16_t(kLightLevels - level);
  if (format == data::PixelFormat::RGB565) {
    ScaleRunAs<11, 0x3F>(p, n, factor);
  } else {
    ScaleRunAs<10, 0x1F>(p, n, factor);
  }
}

void ScaleRunByLevels(uint16_t* p, const uint8_t* levels, int n, data::PixelFormat format) {
  if (format == data::PixelFormat::RGB565) {
    ScaleRunByLevelsAs<11, 0x3F>(p, levels, n);
  } else {
    ScaleRunByLevelsAs<10, 0x1F>(p, levels, n);
  }
}

}  // namespace

// The personal level subtracts from the global one: 20 and 5 give 15, and a personal level above
// the global gives 0.
int ViewLightLevel(int globalLevel, int personalLevel) {
  return std::clamp(globalLevel - personalLevel, 0, kDarkestLight);
}

LightPass::LightPass()
    : rgb555_(BuildFormat(data::PixelFormat::RGB555)),
      rgb565_(BuildFormat(data::PixelFormat::RGB565)) {}

LightPass::Format LightPass::BuildFormat(data::PixelFormat format) {
  const Layout l = LayoutOf(format);
  Format f;
  for (int k = 0; k < kLightLevels; ++k) {
    Row& row = f.rows[size_t(k)];
    for (int x = 0; x < 32; ++x) {
      // Entries are stored already shifted into their channel's place, so Darken only ORs three
      // lookups.
      row.red[size_t(x)] = uint16_t(Darkened(x, k) << l.redShift);
      row.blue[size_t(x)] = uint16_t(Darkened(x, k));
    }
    for (int x = 0; x < (1 << l.greenBits); ++x)
      row.green[size_t(x)] = uint16_t(Darkened(x, k) << l.greenShift);
  }
  return f;
}

const LightPass::Format& LightPass::TablesOf(data::PixelFormat format) const {
  return format == data::PixelFormat::RGB565 ? rgb565_ : rgb555_;
}

uint16_t LightPass::Darken(uint16_t p, data::PixelFormat format, int level) const {
  const Layout l = LayoutOf(format);
  const Row& row = TablesOf(format).rows[size_t(std::clamp(level, 0, kDarkestLight))];
  const int greenMask = (1 << l.greenBits) - 1;
  return uint16_t(row.red[size_t((p >> l.redShift) & 0x1F)] |
                  row.green[size_t((p >> l.greenShift) & greenMask)] | row.blue[size_t(p & 0x1F)]);
}

void LightPass::Apply(const SpanTarget& target, data::PixelFormat format, int originX, int originY,
                      int level, std::span<const LitSpot> spots, std::span<const Rect> done) {
  level = std::clamp(level, 0, kDarkestLight);
  // Level 0 leaves the frame as drawn, and the shapes are not even placed.
  if (level == 0 || target.width <= 0 || target.height <= 0) return;
  PlaceShapes(target, originX, originY, spots);
  // LiftRow only writes columns inside placed boxes, which are cut to the target width, so a
  // buffer of that width suffices.
  rowLevels_.resize(size_t(target.width));
  for (int y = 0; y < target.height; ++y) {
    uint16_t* p = target.At(0, y);
    const Rect lit = LiftRow(y, level);
    for (const auto& [from, to] : OpenRuns(y, target.width, done)) {
      // Left of the lit part of the row, inside it, right of it.
      const int a = std::clamp(lit.left, from, to), b = std::clamp(lit.right, from, to);
      // Say the lit span is 100 to 300 and the open run is 0 to 200: then a is 100 and b is 200,
      // so 0 to 100 is uniform, 100 to 200 per pixel, and nothing comes after. With no light, a
      // equals b and the whole run is uniform.
      ScaleRun(p + from, a - from, format, level);
      ScaleRunByLevels(p + a, rowLevels_.data() + a, b - a, format);
      ScaleRun(p + b, to - b, format, level);
    }
  }
}

void LightPass::PlaceShapes(const SpanTarget& target, int originX, int originY,
                            std::span<const LitSpot> spots) {
  placed_.clear();
  for (const LitSpot& spot : spots) {
    const data::LightShape* shape = spot.shape;
    // Spots without a shape, with an empty shape, or with fewer levels than its size needs are
    // skipped.
    if (!shape || shape->width <= 0 || shape->height <= 0 ||
        shape->levels.size() < size_t(shape->width) * size_t(shape->height)) {
      continue;
    }
    // Centres the shape on the spot in target coordinates: x 500, width 64 and origin 100 give
    // left 368.
    const int left = spot.x - shape->width / 2 - originX;
    const int top = spot.y - shape->height / 2 - originY;
    const Rect r{std::max(0, left), std::max(0, top), std::min(target.width, left + shape->width),
                 std::min(target.height, top + shape->height)};
    // The unclipped left and top are kept, so LiftRow can offset into the shape's levels where the
    // box was cut.
    if (!r.empty()) placed_.push_back({r, left, top, shape});
  }
}

Rect LightPass::LiftRow(int y, int level) {
  // The span of the row the shapes reach; only it takes a level per pixel.
  int left = INT_MAX, right = INT_MIN;
  // The span runs from the leftmost to the rightmost box on the row; gaps between boxes keep the
  // base level.
  for (const Placed& s : placed_) {
    if (y < s.box.top || y >= s.box.bottom) continue;
    left = std::min(left, s.box.left);
    right = std::max(right, s.box.right);
  }
  if (left >= right) return {};
  std::fill(rowLevels_.begin() + left, rowLevels_.begin() + right, uint8_t(level));
  // Where lights overlap the brightest one wins.
  for (const Placed& s : placed_) {
    if (y < s.box.top || y >= s.box.bottom) continue;
    // Row y - top and column box.left - left of the shape skip any part cut off at the target
    // edge.
    const uint8_t* lift =
        &s.shape->levels[size_t(y - s.top) * size_t(s.shape->width) + size_t(s.box.left - s.left)];
    LiftRun(rowLevels_.data() + s.box.left, lift, s.box.width(), level);
  }
  return {left, y, right, y + 1};
}

const std::vector<std::pair<int, int>>& LightPass::OpenRuns(int y, int width,
                                                            std::span<const Rect> done) {
  runs_.clear();
  cuts_.clear();
  for (const Rect& r : done) {
    if (y >= r.top && y < r.bottom && r.left < width && r.right > 0)
      cuts_.emplace_back(std::max(0, r.left), std::min(width, r.right));
  }
  std::sort(cuts_.begin(), cuts_.end());
  int x = 0;
  // Sorted cuts may overlap, so x tracks the furthest end so far. Cuts (100,200) and (150,300) in
  // width 640 leave runs (0,100) and (300,640).
  for (const auto& [from, to] : cuts_) {
    if (from > x) runs_.emplace_back(x, from);
    x = std::max(x, to);
  }
  if (x < width) runs_.emplace_back(x, width);
  return runs_;
}

}  // namespace kv::render
