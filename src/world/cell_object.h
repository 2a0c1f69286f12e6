#pragma once
// The root of every world object: anything kept in the list of a map cell. The
// virtual operations are declared in their binding slot order; type questions are
// answered by the predicates, never by run-time type information.
#include <cstdint>

#include "common/rect.h"

namespace kv::world {

class WorldManager;
class ObjectPainter;

class CellObject {
 public:
  explicit CellObject(WorldManager& world) : world_(world) {}
  CellObject(const CellObject&) = delete;
  CellObject& operator=(const CellObject&) = delete;

  virtual ~CellObject() = default;  // 0
  // Gives the object back to its pool after unlinking it from everything.
  virtual void Destroy();                                    // 1
  virtual void Draw(ObjectPainter& painter) const;           // 2
  virtual Rect ComputeBounds(ObjectPainter& painter) const;  // 3
  // Links the object into the list of its cell in draw order and refreshes its
  // screen bounds.
  virtual void PlaceInCell();                          // 4
  virtual void RemoveFromCell();                       // 5
  virtual bool IsGameObject() const { return false; }  // 6
  virtual bool IsTerrain() const { return false; }     // 7
  virtual bool IsStretched() const { return false; }   // 8
  virtual bool IsMobile() const { return false; }      // 9
  virtual bool IsPlayer() const { return false; }      // 10
  // Range tests walk up to the outermost holder of such an object.
  virtual bool CanBeContained() const { return true; }  // 11
  virtual bool CanContain() const { return false; }     // 12
  virtual bool IsEffect() const { return false; }       // 13
  virtual bool IsPreview() const { return false; }      // 14
  virtual bool IsHiddenFromView() const;                // 15
  virtual uint32_t GetTileFlags() const { return 0; }   // 16
  // The altitude something standing on the object stands at.
  virtual int GetTopZ() const { return z; }  // 17
  // The bottom altitude.
  virtual int GetZ() const { return z; }  // 18
  // The altitude at the edge towards a direction 0..7.
  virtual int GetEdgeZ(int direction) const;  // 19
  // Unlinks the object from its cell, the world lists and its parent.
  virtual void RemoveFromWorld() {}  // 20

  WorldManager& world() const { return world_; }
  // The cell list the object is linked into, while placed.
  int placedSlot() const { return placedSlot_; }

  // Screen bounds in world pixels (right and bottom exclusive), filled on placement.
  Rect bounds;
  CellObject* cellNext = nullptr;
  CellObject* cellPrev = nullptr;
  // Non-zero while the object is linked into a cell list.
  int32_t placed = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
  // Draw-order keys: column (x - y plus the view's offset), row (x + y), and the key
  // within the cell.
  int32_t column = 0;
  int32_t row = 0;
  int32_t sortZ = 0;

 protected:
  // What every class's PlaceInCell does once it knows its cell and key: compute the
  // draw keys, link into the list of (cellX, cellY) in draw order (terrain at the
  // head), then refresh the bounds and mark them for redraw unless hidden.
  void LinkIntoCell(int cellX, int cellY, int key);
  void UnlinkFromCell();

 private:
  WorldManager& world_;
  int placedSlot_ = -1;
};

}  // namespace kv::world
