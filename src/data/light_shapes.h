#pragma once
// Light shapes: how far the light of a lamp, a torch or a candle reaches. Entry n of
// the indexed pair "lightidx.mul"/"light.mul" is light number n (the `quality` of a
// light source's tile data). The index's extra holds the size as gump art keeps it
// (width in the high 16 bits, height in the low 16); the entry is width x height bytes,
// row by row, each the number of light levels (0..31) the shape lifts at that pixel.
// The shape's centre lies on the ground point of the lit object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

struct LightShape {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> levels;  // width x height, each 0..31

  uint8_t At(int x, int y) const { return levels[size_t(y) * size_t(width) + size_t(x)]; }
};

class LightShapes {
 public:
  // Light numbers are one byte.
  static constexpr size_t kMaxShapes = 256;
  static constexpr int kMaxSide = 1024;
  static constexpr uint8_t kMaxLevel = 31;

  // Both files are optional: without them (or with a damaged index) there are no
  // shapes, and nothing is said. Entries that do not fit are left out one by one.
  static LightShapes Load(const std::string& installDir);
  static LightShapes Parse(Bytes index, Bytes data);

  // Null when that light number has no shape.
  const LightShape* Find(int number) const;
  size_t count() const;

 private:
  std::vector<std::optional<LightShape>> shapes_;
};

}  // namespace kv::data
