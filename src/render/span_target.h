#pragma once
// Where span routines write: a base pointer, a pitch in pixels and the size that
// bounds every clip rectangle.
#include <cstddef>
#include <cstdint>

#include "common/rect.h"

namespace kv::render {

struct SpanTarget {
  uint16_t* base = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;

  uint16_t* At(int x, int y) const { return base + ptrdiff_t(y) * pitch + x; }
  Rect bounds() const { return {0, 0, width, height}; }
};

}  // namespace kv::render
