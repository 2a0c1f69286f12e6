/*
 * Gives the base painter's screen bounds. Every object kind gets its cell's flat 44 x 44 diamond,
 * except stretched land, whose top and bottom follow its four corner altitudes.
 */
#include "world/object_painter.h"

#include <algorithm>

#include "world/cell_object.h"
#include "world/land_objects.h"
#include "world/missile_object.h"
#include "world/mobile_object.h"

namespace kv::world {

Rect FlatTileBounds(const CellObject& object) {
  // Each column steps 22 pixels right, each row 22 down, and each altitude unit lifts the tile 4
  // pixels; e.g. column 3, row 5, z 2 gives left 44 and top 102.
  int left = 22 * object.column - 22;
  int top = 22 * object.row - 4 * object.z;
  return {left, top, left + 44, top + 44};
}

Rect ObjectPainter::Bounds(const LandTileObject& object) { return FlatTileBounds(object); }

Rect ObjectPainter::Bounds(const StretchedLandTileObject& object) {
  Rect rect = FlatTileBounds(object);
  const auto& c = object.corners;
  // Going round the diamond, the corners sit at rows 0, 1, 2 and 1 below the cell, each raised by
  // its own altitude; the rectangle spans the highest and lowest of them.
  int corners[4] = {22 * object.row - 4 * c[0], 22 * (object.row + 1) - 4 * c[1],
                    22 * (object.row + 2) - 4 * c[2], 22 * (object.row + 1) - 4 * c[3]};
  rect.top = *std::min_element(corners, corners + 4);
  rect.bottom = *std::max_element(corners, corners + 4);
  return rect;
}

Rect ObjectPainter::Bounds(const MissileObject& object) { return FlatTileBounds(object); }
Rect ObjectPainter::Bounds(const GameObject& object) { return FlatTileBounds(object); }
Rect ObjectPainter::Bounds(const MobileObject& object) { return FlatTileBounds(object); }

}  // namespace kv::world
