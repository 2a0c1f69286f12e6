/*
 * Keeps the rectangles that automatically arranged minimized gumps occupy. Take scans rows from
 * the bottom up and columns from the left for the first place that overlaps none of them. Release
 * frees a place by its top-left corner, so callers pass back the position Take returned.
 */
#include "gumps/minimize_slots.h"

#include <algorithm>

namespace kv::gumps {

Rect MinimizeSlots::Place(int row, int column, int width, int height) const {
  const int x = kMargin + column * kSlotWidth;
  // For example, a screen height of 480, row 1 and height 24 give bottom 448 and y 424.
  const int bottom = height_ - kMargin - row * kSlotHeight;
  const int y = std::max(kMargin, bottom - height);
  return {x, y, x + width, y + height};
}

bool MinimizeSlots::Free(const Rect& place) const {
  return std::none_of(taken_.begin(), taken_.end(),
                      [&](const Rect& other) { return other.Intersects(place); });
}

std::pair<int, int> MinimizeSlots::Take(int width, int height) {
  width = width > 0 ? width : kSlotWidth;
  height = height > 0 ? height : kSlotHeight;
  // Counts as many columns as start early enough to fit the gump's width, and never fewer than
  // one. For example, 640 wide with a width of 64 gives 9.
  const int columns = std::max(1, (width_ - 2 * kMargin - width) / kSlotWidth + 1);
  const int rows = std::max(1, (height_ - 2 * kMargin) / kSlotHeight);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Rect place = Place(row, column, width, height);
      if (Free(place)) {
        taken_.push_back(place);
        return {place.left, place.top};
      }
    }
  }
  // With more minimized gumps than room the first place is shared.
  taken_.push_back(Place(0, 0, width, height));
  return {taken_.back().left, taken_.back().top};
}

void MinimizeSlots::Release(int x, int y) {
  auto it = std::find_if(taken_.begin(), taken_.end(),
                         [&](const Rect& r) { return r.left == x && r.top == y; });
  // Only the first match is removed, so places that share a corner are freed one at a time.
  if (it != taken_.end()) taken_.erase(it);
}

}  // namespace kv::gumps
