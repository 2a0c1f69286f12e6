#pragma once
// The 64 x 64 window of cell lists. The list of world cell (x, y) is slot
// (x mod 64) + 64 * (y mod 64); the window wraps over the world, and every list is
// ordered back to front.
#include <array>

#include "world/cell_object.h"
#include "world/world_geometry.h"

namespace kv::world {

class CellGrid {
 public:
  static constexpr int kSlots = kCellGridSize * kCellGridSize;

  static constexpr int SlotOf(int x, int y) {
    return (x & (kCellGridSize - 1)) + kCellGridSize * (y & (kCellGridSize - 1));
  }

  CellObject* Head(int slot) const { return heads_[slot]; }
  CellObject* HeadAt(int x, int y) const { return heads_[SlotOf(x, y)]; }
  // The first object of the list whose cell is exactly (x, y); the list may also hold
  // objects of cells 64 apart.
  CellObject* FirstAt(int x, int y) const;

  // Links `object` before `before` (null: at the end) of list `slot`.
  void InsertBefore(int slot, CellObject* object, CellObject* before);
  void Unlink(int slot, CellObject* object);
  // How many objects the lists hold, kept as they link and unlink.
  size_t size() const { return size_; }

  // Calls `fn` on each object of every list; `fn` may unlink the object it is given.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (CellObject* head : heads_) {
      for (CellObject* object = head; object;) {
        CellObject* next = object->cellNext;
        fn(object);
        object = next;
      }
    }
  }

 private:
  std::array<CellObject*, kSlots> heads_{};
  size_t size_ = 0;
};

}  // namespace kv::world
