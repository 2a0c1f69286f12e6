// Light shapes: the first two bytes say how much of the rest is the index, the rest is
// the data file. Every shape found is read whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "data/light_shapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | (size_t(data[1]) << 8));
  const kv::Bytes index(data + 2, split);
  const kv::Bytes bytes(data + 2 + split, size - 2 - split);
  const kv::data::LightShapes shapes = kv::data::LightShapes::Parse(index, bytes);
  unsigned sum = 0;
  for (int n = 0; n < int(kv::data::LightShapes::kMaxShapes); ++n) {
    const kv::data::LightShape* shape = shapes.Find(n);
    if (!shape) continue;
    for (int y = 0; y < shape->height; ++y)
      for (int x = 0; x < shape->width; ++x) sum += shape->At(x, y);
  }
  static volatile unsigned sink;  // keeps the reads from being optimised away
  sink = sum;
  return 0;
}
