#pragma once
// Where minimized gumps go when they are arranged automatically: slots in rows along
// the bottom of the screen, the first free one taken, freed again on restore.
#include <cstddef>
#include <utility>
#include <vector>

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
  // The first free slot's position (never 0, 0).
  std::pair<int, int> Take();
  void Release(int x, int y);
  size_t taken() const { return taken_.size(); }

 private:
  std::pair<int, int> SlotPosition(int index) const;

  std::vector<std::pair<int, int>> taken_;
  int width_ = 640;
  int height_ = 480;
};

}  // namespace kv::gumps
