#pragma once
// Land tiles of the loaded map around the player. A tile whose four corners share one
// altitude (or which has no texture) is flat; a textured tile with differing corners is
// stretched over them and keeps the four corner altitudes.
#include <array>
#include <cstdint>

#include "world/cell_object.h"

namespace kv::world {

class LandTileObject : public CellObject {
 public:
  LandTileObject(WorldManager& world, uint16_t land) : CellObject(world), landId(land) {}

  void Draw(ObjectPainter& painter) const override;
  Rect ComputeBounds(ObjectPainter& painter) const override;
  void PlaceInCell() override;
  bool IsTerrain() const override { return true; }
  uint32_t GetTileFlags() const override;

  uint16_t landId;
};

class StretchedLandTileObject : public CellObject {
 public:
  // Corners in the order (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
  StretchedLandTileObject(WorldManager& world, uint16_t land, std::array<int8_t, 4> cornerZ)
      : CellObject(world), landId(land), corners(cornerZ) {}

  void Draw(ObjectPainter& painter) const override;
  Rect ComputeBounds(ObjectPainter& painter) const override;
  void PlaceInCell() override;
  bool IsTerrain() const override { return true; }
  bool IsStretched() const override { return true; }
  // Also hidden while the ground cut is active and even its lowest corner lies above
  // the cut height.
  bool IsHiddenFromView() const override;
  uint32_t GetTileFlags() const override;
  // The average of the two corners of the fold.
  int GetTopZ() const override;
  // The lowest corner.
  int GetZ() const override;
  int GetEdgeZ(int direction) const override;

  // The fold runs along corners 0-2 when they differ no more than 1-3, else along 1-3.
  bool FoldsAlong02() const;

  uint16_t landId;
  std::array<int8_t, 4> corners;
};

}  // namespace kv::world
