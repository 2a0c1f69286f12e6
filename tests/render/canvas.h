/*
 * Surrounds a width x height drawing area with kMargin pixels of kGuard on every side. target()
 * hands out only the inner area, At addresses it in inner coordinates, and MarginIntact scans the
 * whole buffer after a draw.
 */
#pragma once
// A drawing target inside a larger buffer whose margin must stay untouched, so a
// routine that writes outside its target is caught.
#include <cstdint>
#include <vector>

#include "render/span_target.h"

namespace kv::test {

class Canvas {
 public:
  static constexpr int kMargin = 16;
  static constexpr uint16_t kGuard = 0x5A5A;

  // The buffer is pitch_ = width + 32 wide and height + 32 tall, all kGuard to start; for example,
  // 64 x 48 gives 96 x 80. Only the inner area is then painted with the background.
  Canvas(int width, int height, uint16_t background)
      : width_(width),
        height_(height),
        pitch_(width + 2 * kMargin),
        pixels_(size_t(pitch_) * size_t(height + 2 * kMargin), kGuard) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = background;
  }

  render::SpanTarget target() {
    // The origin is offset to (kMargin, kMargin), and the full pitch_ is passed, so each row step
    // of the target skips both side margins.
    return {pixels_.data() + size_t(kMargin) * size_t(pitch_) + kMargin, pitch_, width_, height_};
  }
  uint16_t& At(int x, int y) {
    return pixels_[size_t(y + kMargin) * size_t(pitch_) + size_t(x + kMargin)];
  }
  bool MarginIntact() const {
    for (int y = 0; y < height_ + 2 * kMargin; ++y)
      for (int x = 0; x < pitch_; ++x) {
        bool inside = x >= kMargin && x < kMargin + width_ && y >= kMargin && y < kMargin + height_;
        // Every pixel outside the inner rectangle is checked, including the corner blocks, and any
        // non-kGuard value fails.
        if (!inside && pixels_[size_t(y) * size_t(pitch_) + size_t(x)] != kGuard) return false;
      }
    return true;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_, pitch_;
  std::vector<uint16_t> pixels_;
};

}  // namespace kv::test
