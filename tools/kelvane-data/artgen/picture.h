#pragma once
// A decoded 5-5-5 picture (0 = transparent) on its way to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::artgen {

struct Picture {
  std::string name;  // file name stem, e.g. "static_0x0cce"
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;
  // The anchor of an animation frame inside the picture, or -1.
  int anchorX = -1, anchorY = -1;

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(size_t(w) * size_t(h), 0);
  }
  uint16_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
};

// Writes an RGBA PNG in which pixel 0 is fully transparent; false on failure.
bool SavePicturePng(const Picture& picture, const std::string& path);
// Lays pictures out in rows on a grey ground, each over a dark frame, no row wider
// than `maxWidth`.
Picture ContactSheet(const std::vector<Picture>& pictures, int maxWidth);

}  // namespace kv::artgen
