/*
 * Supplies the default cell-object behaviour and the shared linking into the world's cell grid.
 * LinkIntoCell and UnlinkFromCell keep placed, placedSlot_ and the grid list in step, and they
 * mark the affected screen bounds for redraw.
 */
#include "world/cell_object.h"

#include "world/object_painter.h"
#include "world/world_manager.h"

namespace kv::world {

void CellObject::Destroy() { world_.DestroyObject(*this); }

void CellObject::Draw(ObjectPainter&) const {}

Rect CellObject::ComputeBounds(ObjectPainter&) const { return FlatTileBounds(*this); }

void CellObject::PlaceInCell() { LinkIntoCell(x, y, z); }

void CellObject::RemoveFromCell() { UnlinkFromCell(); }

bool CellObject::IsHiddenFromView() const { return !placed || !world_.hasPlayer(); }

int CellObject::GetEdgeZ(int) const { return z; }

void CellObject::LinkIntoCell(int cellX, int cellY, int key) {
  // Placing an already linked object moves it rather than linking it twice.
  if (placed) UnlinkFromCell();
  column = world_.view().columnOffset + x - y;
  row = x + y;
  sortZ = key;
  CellGrid& cells = world_.cells();
  int slot = CellGrid::SlotOf(cellX, cellY);
  CellObject* before = cells.Head(slot);
  // Terrain goes to the head. Other objects go past terrain and past keys not above their own, so
  // a key of 5 lands after 0, 5, 5 and before 9.
  if (!IsTerrain()) {
    // Land stays first; equal keys keep their order of arrival.
    while (before && (before->IsTerrain() || before->sortZ <= key)) before = before->cellNext;
  }
  cells.InsertBefore(slot, this, before);
  placed = 1;
  placedSlot_ = slot;
  ObjectPainter& painter = world_.painter();
  bounds = ComputeBounds(painter);
  if (!IsHiddenFromView()) painter.MarkDirty(bounds);
}

void CellObject::UnlinkFromCell() {
  if (!placed) return;
  world_.cells().Unlink(placedSlot_, this);
  placed = 0;
  placedSlot_ = -1;
  // The old bounds are marked for redraw even when the object is hidden.
  world_.painter().MarkDirty(bounds);
}

}  // namespace kv::world
