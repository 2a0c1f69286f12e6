#pragma once
// A gump's picture: 5-5-5 pixels, 0 transparent. Converted to the screen's format only
// when copied into the back buffer.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/span_target.h"

namespace kv::gumps {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h)
      : width(std::max(w, 0)), height(std::max(h, 0)), pixels(size_t(width) * size_t(height)) {}

  bool empty() const { return width == 0 || height == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // 0 (transparent) outside the picture.
  uint16_t At(int x, int y) const {
    return Contains(x, y) ? pixels[size_t(y) * size_t(width) + size_t(x)] : 0;
  }
  void Set(int x, int y, uint16_t value) {
    if (Contains(x, y)) pixels[size_t(y) * size_t(width) + size_t(x)] = value;
  }
  void Clear() { std::fill(pixels.begin(), pixels.end(), uint16_t(0)); }
  render::SpanTarget Target() { return {pixels.data(), width, width, height}; }
};

}  // namespace kv::gumps
