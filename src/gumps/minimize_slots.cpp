#include "gumps/minimize_slots.h"

#include <algorithm>

namespace kv::gumps {

std::pair<int, int> MinimizeSlots::SlotPosition(int index) const {
  const int perRow = std::max(1, (width_ - 2 * kMargin) / kSlotWidth);
  const int column = index % perRow;
  const int row = index / perRow;
  return {kMargin + column * kSlotWidth,
          std::max(kMargin, height_ - kMargin - (row + 1) * kSlotHeight)};
}

std::pair<int, int> MinimizeSlots::Take() {
  // With more minimized gumps than slots the top row is shared.
  const int slots = int(taken_.size()) + 1;
  for (int index = 0; index < slots; ++index) {
    const std::pair<int, int> slot = SlotPosition(index);
    if (std::find(taken_.begin(), taken_.end(), slot) == taken_.end()) {
      taken_.push_back(slot);
      return slot;
    }
  }
  taken_.push_back(SlotPosition(slots - 1));
  return taken_.back();
}

void MinimizeSlots::Release(int x, int y) {
  auto it = std::find(taken_.begin(), taken_.end(), std::pair{x, y});
  if (it != taken_.end()) taken_.erase(it);
}

}  // namespace kv::gumps
