#pragma once
// Where minimized gumps go when they are arranged automatically: slots in rows along
// the bottom of the screen, the first free one taken, freed again on restore. A gump
// larger than a slot takes the room it needs, lifted so that it ends above the bottom
// margin and kept clear of the gumps arranged already.
#include <cstddef>
#include <utility>
#include <vector>

#include "common/rect.h"

namespace kv::gumps {

class MinimizeSlots {
 public:
  static constexpr int kSlotWidth = 64;
  static constexpr int kSlotHeight = 24;
  static constexpr int kMargin = 8;

  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // The position of the first free place for a gump of that minimized size (never
  // 0, 0); sizes of 0 count as a slot's.
  std::pair<int, int> Take(int width = kSlotWidth, int height = kSlotHeight);
  void Release(int x, int y);
  size_t taken() const { return taken_.size(); }

 private:
  // The place in row `row` (0 the lowest) and column `column` for a gump of that size.
  Rect Place(int row, int column, int width, int height) const;
  bool Free(const Rect& place) const;

  std::vector<Rect> taken_;
  int width_ = 640;
  int height_ = 480;
};

}  // namespace kv::gumps
