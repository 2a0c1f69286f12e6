/*
 * Land tiles draw and measure themselves through the painter and link into their own cell at their
 * z. A stretched tile derives every height from its four corners: the lowest corner gives z, the
 * average along the fold gives the top, and a per-direction rule gives each edge height.
 */
#include "world/land_objects.h"

#include <algorithm>
#include <cstdlib>

#include "world/object_painter.h"
#include "world/world_manager.h"

namespace kv::world {

void LandTileObject::Draw(ObjectPainter& painter) const { painter.Draw(*this); }
Rect LandTileObject::ComputeBounds(ObjectPainter& painter) const { return painter.Bounds(*this); }
void LandTileObject::PlaceInCell() { LinkIntoCell(x, y, z); }
uint32_t LandTileObject::GetTileFlags() const { return world().tiles().Land(landId).flags; }

void StretchedLandTileObject::Draw(ObjectPainter& painter) const { painter.Draw(*this); }
Rect StretchedLandTileObject::ComputeBounds(ObjectPainter& painter) const {
  return painter.Bounds(*this);
}
void StretchedLandTileObject::PlaceInCell() { LinkIntoCell(x, y, z); }

bool StretchedLandTileObject::IsHiddenFromView() const {
  if (CellObject::IsHiddenFromView()) return true;
  const ViewState& view = world().view();
  return view.groundCut && GetZ() > view.cutHeight;
}

uint32_t StretchedLandTileObject::GetTileFlags() const {
  return world().tiles().Land(landId).flags;
}

bool StretchedLandTileObject::FoldsAlong02() const {
  return std::abs(corners[0] - corners[2]) <= std::abs(corners[1] - corners[3]);
}

int StretchedLandTileObject::GetTopZ() const {
  // Example: corners 2, 4, 6, 10 differ by 4 along 0-2 and by 6 along 1-3. The fold is therefore
  // 0-2, and the top is (2 + 6) >> 1 = 4.
  return FoldsAlong02() ? (corners[0] + corners[2]) >> 1 : (corners[1] + corners[3]) >> 1;
}

int StretchedLandTileObject::GetZ() const {
  return *std::min_element(corners.begin(), corners.end());
}

int StretchedLandTileObject::GetEdgeZ(int direction) const {
  // Odd directions take the single corner ((d >> 1) + 1) & 3, so direction 3 gives corner 2. Even
  // directions average two neighbouring corners, so direction 2 averages corners 1 and 2.
  int d = direction & 7;
  if (d & 1) return corners[((d >> 1) + 1) & 3];
  return (corners[d >> 1] + corners[((d >> 1) + 1) & 3]) >> 1;
}

}  // namespace kv::world
