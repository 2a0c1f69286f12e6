#pragma once
// A gump's picture: 5-5-5 pixels, 0 transparent. Converted to the screen's format only
// when copied into the back buffer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "render/span_target.h"

namespace kv::gumps {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {
    // Cleared a block at a time, not pixel by pixel: the sanitizer build checks every step
    // of an element loop, and a window's picture can hold millions of pixels.
    static constexpr uint16_t kClear[2048] = {};
    const size_t count = size_t(width) * size_t(height);
    pixels.reserve(count);
    while (pixels.size() < count) {
      const size_t block = std::min(count - pixels.size(), std::size(kClear));
      pixels.insert(pixels.end(), kClear, kClear + block);
    }
  }

  bool empty() const { return width == 0 || height == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // 0 (transparent) outside the picture.
  uint16_t At(int x, int y) const {
    return Contains(x, y) ? pixels[size_t(y) * size_t(width) + size_t(x)] : 0;
  }
  void Set(int x, int y, uint16_t value) {
    if (Contains(x, y)) pixels[size_t(y) * size_t(width) + size_t(x)] = value;
  }
  void Clear() {
    if (!pixels.empty()) std::memset(pixels.data(), 0, pixels.size() * sizeof(uint16_t));
  }
  render::SpanTarget Target() { return {pixels.data(), width, width, height}; }
};

}  // namespace kv::gumps
