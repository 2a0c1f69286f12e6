#include "gumps/opaque_band.h"

#include <algorithm>

namespace kv::gumps {
namespace {

// The stretch of a row between its first and last drawn pixel, and whether every pixel
// in it is drawn.
struct RowExtent {
  int first = 0;
  int end = 0;
  bool solid = false;
};

RowExtent ExtentOf(const Bitmap& picture, int y) {
  const uint16_t* row = picture.pixels.data() + size_t(y) * size_t(picture.width);
  RowExtent extent;
  int first = 0;
  while (first < picture.width && row[first] == 0) ++first;
  int end = picture.width;
  while (end > first && row[end - 1] == 0) --end;
  extent.first = first;
  extent.end = end;
  extent.solid = end > first && std::find(row + first, row + end, 0) == row + end;
  return extent;
}

}  // namespace

Rect OpaqueBand(const Bitmap& picture) {
  if (picture.empty()) return {};
  const int middle = picture.height / 2;
  const RowExtent centre = ExtentOf(picture, middle);
  if (!centre.solid) return {};
  auto covers = [&](int y) {
    const RowExtent e = ExtentOf(picture, y);
    return e.solid && e.first <= centre.first && e.end >= centre.end;
  };
  int top = middle;
  while (top > 0 && covers(top - 1)) --top;
  int bottom = middle + 1;
  while (bottom < picture.height && covers(bottom)) ++bottom;
  return {centre.first, top, centre.end, bottom};
}

}  // namespace kv::gumps
