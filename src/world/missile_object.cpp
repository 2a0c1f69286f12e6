/*
 * Effects draw and measure themselves through the painter and link into the cell at their own x, y
 * and z.
 */
#include "world/missile_object.h"

#include "world/object_painter.h"

namespace kv::world {

void MissileObject::Draw(ObjectPainter& painter) const { painter.Draw(*this); }
Rect MissileObject::ComputeBounds(ObjectPainter& painter) const { return painter.Bounds(*this); }
void MissileObject::PlaceInCell() { LinkIntoCell(x, y, z); }

}  // namespace kv::world
