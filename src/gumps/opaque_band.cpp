#include "gumps/opaque_band.h"

#include <cstdint>
#include <cstring>

#include "common/pixel_loop.h"

namespace kv::gumps {
namespace {

// The stretch of a row between its first and last drawn pixel, and whether every pixel
// in it is drawn.
struct RowExtent {
  int first = 0;
  int end = 0;
  bool solid = false;
};

// Whether no pixel of [from, end) is transparent, four pixels to a step.
KV_PIXEL_LOOP bool AllSet(const uint16_t* from, const uint16_t* end) {
  constexpr uint64_t kLowBits = 0x0001000100010001;
  constexpr uint64_t kHighBits = 0x8000800080008000;
  for (; end - from >= 4; from += 4) {
    uint64_t four;
    std::memcpy(&four, from, sizeof four);
    // Non-zero exactly when one of the four is 0.
    if ((four - kLowBits) & ~four & kHighBits) return false;
  }
  for (; from < end; ++from) {
    if (*from == 0) return false;
  }
  return true;
}

KV_PIXEL_LOOP RowExtent ExtentOf(const Bitmap& picture, int y) {
  const uint16_t* row = picture.pixels.data() + size_t(y) * size_t(picture.width);
  RowExtent extent;
  int first = 0;
  while (first < picture.width && row[first] == 0) ++first;
  int end = picture.width;
  while (end > first && row[end - 1] == 0) --end;
  extent.first = first;
  extent.end = end;
  extent.solid = end > first && AllSet(row + first, row + end);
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
