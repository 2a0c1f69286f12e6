/*
 * Maintains the per-slot doubly linked cell lists, their heads and a running object count.
 */
#include "world/cell_grid.h"

namespace kv::world {

CellObject* CellGrid::FirstAt(int x, int y) const {
  for (CellObject* object = HeadAt(x, y); object; object = object->cellNext) {
    // Skips objects of other cells that share the slot, such as (x + 64, y).
    if (object->x == x && object->y == y) return object;
  }
  return nullptr;
}

void CellGrid::InsertBefore(int slot, CellObject* object, CellObject* before) {
  object->cellNext = before;
  if (before) {
    object->cellPrev = before->cellPrev;
    before->cellPrev = object;
  } else {
    // Appending: find the tail.
    CellObject* tail = heads_[slot];
    while (tail && tail->cellNext) tail = tail->cellNext;
    object->cellPrev = tail;
  }
  // With no predecessor, the object becomes the head of the slot.
  if (object->cellPrev)
    object->cellPrev->cellNext = object;
  else
    heads_[slot] = object;
  ++size_;
}

void CellGrid::Unlink(int slot, CellObject* object) {
  if (object->cellPrev)
    object->cellPrev->cellNext = object->cellNext;
  else if (heads_[slot] == object)
    heads_[slot] = object->cellNext;
  if (object->cellNext) object->cellNext->cellPrev = object->cellPrev;
  // Clearing the links keeps a detached object from pointing into the list.
  object->cellNext = nullptr;
  object->cellPrev = nullptr;
  --size_;
}

}  // namespace kv::world
