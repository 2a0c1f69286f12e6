/*
 * Mobile behaviour over ContainerObject: cell placement that follows a step in progress, hiding by
 * height and roofs, notoriety checks for targeting, and the step queue. A notoriety change marks
 * the mobile's bounds dirty. The player's override marks every placed mobile dirty. Both targeting
 * checks report a notoriety of 100 or more to the target warnings.
 */
#include "world/mobile_object.h"

#include "data/tile_flags.h"
#include "world/object_painter.h"
#include "world/target_warnings.h"
#include "world/world_manager.h"

namespace kv::world {

namespace flags = data::tile_flags;

namespace {

inline constexpr uint16_t kNoWarModeBodies[] = {0x192, 0x193};
inline constexpr int kRoofClearance = 20;
// The cells whose roofs together hide a mobile: its own, the three towards the viewer
// and one further along the diagonal.
inline constexpr TileOffset kRoofCells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}};

// True when a visible object in the cell, other than a mobile or terrain, lies at least 20 above z
// and is flagged roof or surface. For z 10, that object must be at z 30 or higher.
bool CellHasRoofOver(const WorldManager& world, int x, int y, int z) {
  for (const CellObject* other = world.cells().HeadAt(x, y); other; other = other->cellNext) {
    if (other->x != x || other->y != y) continue;
    if (other->IsMobile() || other->IsTerrain() || other->IsHiddenFromView()) continue;
    if (other->z < z + kRoofClearance) continue;
    if (other->GetTileFlags() & (flags::kRoof | flags::kSurface)) return true;
  }
  return false;
}

}  // namespace

MobileObject::MobileObject(WorldManager& world, uint32_t mobileSerial, uint16_t body)
    : ContainerObject(world, mobileSerial, body) {}

void MobileObject::Destroy() { world().DestroyObject(*this); }
void MobileObject::Draw(ObjectPainter& painter) const { painter.Draw(*this); }
Rect MobileObject::ComputeBounds(ObjectPainter& painter) const { return painter.Bounds(*this); }

void MobileObject::PlaceInCell() {
  // While between two cells the mobile is listed in the one it moves into.
  int cellX = x;
  int cellY = y;
  cellShift = 0;
  // The cell moves only while framesLeft is positive. Directions 5 and 6 shift to x + 1, direction
  // 7 shifts to both x + 1 and y + 1, and directions 0 and 1 shift to y + 1. Directions 2 to 4
  // stay put. cellShift records which bits apply.
  if (framesLeft > 0) {
    switch (direction & 7) {
      case 5:
      case 6:
        cellX += 1;
        cellShift = 1;
        break;
      case 7:
        cellX += 1;
        cellY += 1;
        cellShift = 3;
        break;
      case 0:
      case 1:
        cellY += 1;
        cellShift = 2;
        break;
      default:
        break;
    }
  }
  // A mobile with a positive height links one unit above its z. The height here is 15, so it links
  // at z + 1.
  LinkIntoCell(cellX, cellY, z + (GetHeight() > 0 ? 1 : 0));
}

bool MobileObject::IsHiddenFromView() const {
  if (CellObject::IsHiddenFromView()) return true;
  const ViewState& view = world().view();
  if (z >= view.maxViewHeight) return true;
  if (view.groundCut && z >= view.cutHeight) return true;
  // The mobile stays visible as soon as any of the five cells has no roof over it. It is hidden
  // only when all five are roofed.
  for (TileOffset cell : kRoofCells) {
    if (!CellHasRoofOver(world(), x + cell.dx, y + cell.dy, z)) return false;
  }
  return true;
}

void MobileObject::RemoveFromWorld() {
  ItemObject::RemoveFromWorld();
  pixelX = 0;
  pixelY = 0;
}

void MobileObject::RefreshPaperdoll() { world().gumps().RefreshGumpsOf(*this); }

int MobileObject::GetActionOverride() const {
  return actionOverrideActive ? int(actionOverride) : -1;
}

void MobileObject::RefreshDrawAltitude() { drawZ = z; }

bool MobileObject::HasNoWarMode() const {
  for (uint16_t body : kNoWarModeBodies) {
    if (graphic == body) return true;
  }
  return false;
}

void MobileObject::EndActionOverride() { actionOverrideActive = 0; }

void MobileObject::SetNotoriety(int value) {
  notoriety = value;
  if (placed) world().painter().MarkDirty(bounds);
}

bool MobileObject::AllowsHarmfulTarget() const {
  if (notoriety >= 100) world().targetWarnings().NoteHighNotoriety();
  // The standing is notoriety modulo 100, so 101 counts as 1 and refuses harmful targeting just as
  // 1 does.
  return notoriety % 100 != 1;
}

bool MobileObject::AllowsBeneficialTarget() const {
  if (notoriety >= 100) world().targetWarnings().NoteHighNotoriety();
  int standing = notoriety % 100;
  // Standings 4, 5 and 6 refuse beneficial targeting; notoriety 105 is one example.
  return standing != 4 && standing != 5 && standing != 6;
}

MobileStep MobileObject::LastQueuedPosition() const {
  if (stepCount > 0) return steps[stepCount - 1];
  // With no queued steps, the current state is returned. The direction is kept to seven bits, and
  // bit 7 is set while running.
  return {x, y, z, graphic, uint8_t((direction & 0x7F) | (running ? kRunningBit : 0)), statusFlags};
}

ItemObject* MobileObject::WornItem(int layerIndex) const {
  if (layerIndex <= 0 || layerIndex >= kLayerCount) return nullptr;
  return layers[layerIndex];
}

void PlayerObject::SetNotoriety(int value) {
  notoriety = value;
  ObjectPainter& painter = world().painter();
  world().lists().mobiles.ForEach([&painter](MobileObject* mobile) {
    if (mobile->placed) painter.MarkDirty(mobile->bounds);
  });
}

}  // namespace kv::world
