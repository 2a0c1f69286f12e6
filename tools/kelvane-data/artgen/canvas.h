#pragma once
// A picture being drawn: 8-bit colour per pixel and a transparency mask. It becomes
// 5-5-5 pixels (0 = transparent) only when it is written into a file.
#include <cstdint>
#include <vector>

#include "color.h"

namespace kv::artgen {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height)
      : width_(width),
        height_(height),
        rgb_(size_t(width) * size_t(height)),
        opaque_(size_t(width) * size_t(height), 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool Opaque(int x, int y) const { return Inside(x, y) && opaque_[Index(x, y)]; }
  Rgb At(int x, int y) const { return Inside(x, y) ? rgb_[Index(x, y)] : Rgb{}; }

  void Set(int x, int y, Rgb c) {
    if (!Inside(x, y)) return;
    rgb_[Index(x, y)] = c;
    opaque_[Index(x, y)] = 1;
  }
  void Erase(int x, int y) {
    if (Inside(x, y)) opaque_[Index(x, y)] = 0;
  }
  // Paints c over the pixel with coverage a; a transparent pixel takes c when a >= 0.5.
  void Over(int x, int y, Rgb c, float a) {
    if (!Inside(x, y) || a <= 0.0f) return;
    size_t i = Index(x, y);
    if (!opaque_[i]) {
      if (a >= 0.5f) Set(x, y, c);
      return;
    }
    rgb_[i] = Mix(rgb_[i], c, a);
  }
  void Fill(Rgb c) {
    for (size_t i = 0; i < rgb_.size(); ++i) {
      rgb_[i] = c;
      opaque_[i] = 1;
    }
  }

  // Copies the opaque pixels of src with its top-left corner at (dx, dy).
  void Blit(const Canvas& src, int dx, int dy);
  // Same, but left and right swapped.
  void BlitMirrored(const Canvas& src, int dx, int dy);
  Canvas Crop(const Box& box) const;
  // The smallest box holding every opaque pixel (empty for a blank canvas).
  Box Bounds() const;
  // Row-major 5-5-5 pixels, 0 where transparent.
  std::vector<uint16_t> To555() const;

 private:
  size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> rgb_;
  std::vector<uint8_t> opaque_;
};

}  // namespace kv::artgen
