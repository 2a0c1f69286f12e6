/*
 * Copies, crops, measures and converts canvases, always going by the opacity mask so transparent
 * pixels are never copied over others.
 */
#include "canvas.h"

#include <algorithm>

namespace kv::artgen {

void Canvas::Blit(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x)
      if (src.Opaque(x, y)) Set(dx + x, dy + y, src.At(x, y));
}

void Canvas::BlitMirrored(const Canvas& src, int dx, int dy) {
  int w = src.Width();
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < w; ++x)
      if (src.Opaque(x, y)) Set(dx + w - 1 - x, dy + y, src.At(x, y));
}

Canvas Canvas::Crop(const Box& box) const {
  // An inverted box gives a zero-sized canvas; parts of the box outside the source stay
  // transparent because Opaque is false there.
  Canvas out(std::max(0, box.right - box.left), std::max(0, box.bottom - box.top));
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x)
      if (Opaque(box.left + x, box.top + y)) out.Set(x, y, At(box.left + x, box.top + y));
  return out;
}

Box Canvas::Bounds() const {
  // Starts inverted, so the first opaque pixel sets all four edges.
  Box b{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = opaque_.data() + Index(0, y);
    for (int x = 0; x < width_; ++x) {
      if (!row[x]) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x + 1);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y + 1);
    }
  }
  // With no opaque pixel the box stays inverted, and an all-zero box is returned instead.
  if (b.Empty()) return Box{};
  return b;
}

std::vector<uint16_t> Canvas::To555() const {
  std::vector<uint16_t> out(rgb_.size(), 0);
  for (size_t i = 0; i < rgb_.size(); ++i)
    if (opaque_[i]) out[i] = artgen::To555(rgb_[i]);
  return out;
}

}  // namespace kv::artgen
