#include "render/light_pass.h"

#include <algorithm>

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

}  // namespace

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
  if (level == 0 || target.width <= 0 || target.height <= 0) return;
  bool lifted = false;
  for (const LitSpot& spot : spots) {
    if (!spot.shape) continue;
    const data::LightShape& shape = *spot.shape;
    const int left = spot.x - shape.width / 2 - originX;
    const int top = spot.y - shape.height / 2 - originY;
    const int x0 = std::max(0, left), x1 = std::min(target.width, left + shape.width);
    const int y0 = std::max(0, top), y1 = std::min(target.height, top + shape.height);
    if (x0 >= x1 || y0 >= y1) continue;
    if (!lifted) {
      levels_.assign(size_t(target.width) * size_t(target.height), uint8_t(level));
      lifted = true;
    }
    // Where lights overlap the brightest one wins.
    for (int y = y0; y < y1; ++y) {
      uint8_t* out = &levels_[size_t(y) * size_t(target.width)];
      for (int x = x0; x < x1; ++x) {
        const int lit = std::max(0, level - shape.At(x - left, y - top));
        out[x] = uint8_t(std::min<int>(out[x], lit));
      }
    }
  }
  if (lifted) {
    DarkenByMap(target, format, done);
  } else {
    DarkenEvenly(target, format, level, done);
  }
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
  for (const auto& [from, to] : cuts_) {
    if (from > x) runs_.emplace_back(x, from);
    x = std::max(x, to);
  }
  if (x < width) runs_.emplace_back(x, width);
  return runs_;
}

void LightPass::DarkenEvenly(const SpanTarget& target, data::PixelFormat format, int level,
                             std::span<const Rect> done) {
  const Layout l = LayoutOf(format);
  const Row& row = TablesOf(format).rows[size_t(level)];
  const int greenMask = (1 << l.greenBits) - 1;
  for (int y = 0; y < target.height; ++y) {
    uint16_t* p = target.At(0, y);
    for (const auto& [from, to] : OpenRuns(y, target.width, done)) {
      for (int x = from; x < to; ++x) {
        const uint16_t v = p[x];
        p[x] = uint16_t(row.red[size_t((v >> l.redShift) & 0x1F)] |
                        row.green[size_t((v >> l.greenShift) & greenMask)] |
                        row.blue[size_t(v & 0x1F)]);
      }
    }
  }
}

void LightPass::DarkenByMap(const SpanTarget& target, data::PixelFormat format,
                            std::span<const Rect> done) {
  const Layout l = LayoutOf(format);
  const Format& tables = TablesOf(format);
  const int greenMask = (1 << l.greenBits) - 1;
  for (int y = 0; y < target.height; ++y) {
    uint16_t* p = target.At(0, y);
    const uint8_t* level = &levels_[size_t(y) * size_t(target.width)];
    for (const auto& [from, to] : OpenRuns(y, target.width, done)) {
      for (int x = from; x < to; ++x) {
        if (level[x] == 0) continue;
        const Row& row = tables.rows[level[x]];
        const uint16_t v = p[x];
        p[x] = uint16_t(row.red[size_t((v >> l.redShift) & 0x1F)] |
                        row.green[size_t((v >> l.greenShift) & greenMask)] |
                        row.blue[size_t(v & 0x1F)]);
      }
    }
  }
}

}  // namespace kv::render
