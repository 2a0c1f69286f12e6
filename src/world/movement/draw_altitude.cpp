/*
 * Works out the altitude a stepping mobile is drawn at from the objects of one cell. While more
 * than half the step remains, that cell is the one left behind. Afterwards it is the destination,
 * looked at back towards the origin. The first non-mobile object whose top is at the footing
 * altitude decides, and bridge-flagged ones count as stairs. Failing that, the cell's first
 * terrain gives a sloped-land altitude.
 */
#include "world/movement/draw_altitude.h"

#include "data/tile_flags.h"
#include "world/events/session_events.h"
#include "world/land_objects.h"
#include "world/mobile_object.h"
#include "world/movement/movement_texts.h"
#include "world/movement/z_values.h"
#include "world/world_manager.h"

namespace kv::world::movement {

namespace flags = data::tile_flags;

namespace {

// A big drop stays at its top for this many frames before it falls.
constexpr int kFallDelayFrames = 2;

struct Footing {
  int x;
  int y;
  int z;  // where the mobile stands in that cell
  int direction;
  int phase;
};

int OrientationShift(unsigned tileFlags) {
  const bool bit30 = (tileFlags & flags::kOrientation30) != 0;
  const bool bit31 = (tileFlags & flags::kOrientation31) != 0;
  if (bit30 && bit31) return 4;
  if (bit30) return 2;
  if (bit31) return 6;
  return 0;
}

// The mobile holds its old altitude (z plus the drop) for the delay, then falls in equal parts to
// z. Example with 6 frames, z 0 and a drop of 20: frames done 0 to 2 give 20, then 15, 10, 5 and
// 0.
int BigDropAltitude(const MobileObject& mobile, int frames, int framesLeft) {
  const int top = mobile.z + mobile.bigDropZ;
  const int bottom = mobile.z;
  const int done = frames - framesLeft;
  if (done < kFallDelayFrames) return top;
  // A step no longer than the delay lands at once, and the division below never gets a zero or
  // negative divisor.
  if (frames <= kFallDelayFrames) return bottom;
  return top + (bottom - top) * (done - kFallDelayFrames) / (frames - kFallDelayFrames);
}

Corners CornersOf(const CellObject& land) {
  if (land.IsStretched()) return static_cast<const StretchedLandTileObject&>(land).corners;
  const auto z = int8_t(land.z);
  return {z, z, z, z};
}

int LandAltitude(const CellObject& land, const Footing& at, SessionEvents* session) {
  const Corners corners = CornersOf(land);
  const int fold = FoldChoice(corners);
  if (std::optional<int> z = GetZVal(corners, fold, at.phase, at.direction)) return *z;
  if (session) session->ShowMessageBox(texts::kGetZValDirection, texts::kGetZValTitle);
  return *GetZVal(corners, fold, int(ZPoint::Centre), 0);
}

}  // namespace

// Sides 7, 0 and 1 climb, 3, 4 and 5 descend, and 2 or 6 keep the middle. Example with base 10 and
// height 20: climbing gives 25 at phase 1 and 30 at phase 2; descending gives 15 and 10.
int StairAltitude(int base, int height, unsigned tileFlags, int direction, int phase) {
  const int side = (direction - OrientationShift(tileFlags)) & 7;
  const bool high = side == 7 || side == 0 || side == 1;
  const bool low = side == 3 || side == 4 || side == 5;
  if (phase == 1 && high) return base + height - height / 4;
  if (phase == 1 && low) return base + height / 4;
  if (phase == 2 && high) return base + height;
  if (phase == 2 && low) return base;
  return base + height / 2;
}

int StepDrawAltitude(const WorldManager& world, const MobileObject& mobile, int frames,
                     int framesLeft, SessionEvents* session) {
  const int direction = mobile.direction & 7;
  Footing at{mobile.x, mobile.y, mobile.z, direction, 0};
  // Example with 4 frames: 3 left reads the old cell at phase 1; 2 and 1 left read the new cell
  // facing back at phases 2 and 1; 0 left reads the new cell at phase 0.
  if (framesLeft > 0 && framesLeft > frames / 2) {
    at = {mobile.prevX, mobile.prevY, mobile.prevZ, direction, frames - framesLeft};
  } else if (framesLeft > 0) {
    at = {mobile.x, mobile.y, mobile.z, (direction + 4) & 7, framesLeft};
  }
  const int plain = mobile.bigDrop ? BigDropAltitude(mobile, frames, framesLeft) : at.z;

  const CellObject* land = nullptr;
  for (const CellObject* o = world.cells().HeadAt(at.x, at.y); o; o = o->cellNext) {
    if (o->x != at.x || o->y != at.y) continue;
    if (o->IsTerrain()) {
      if (!land) land = o;
      continue;
    }
    if (!o->IsGameObject() || o->IsMobile() || o->GetTopZ() != at.z) continue;
    const auto& object = static_cast<const GameObject&>(*o);
    const uint32_t tileFlags = object.GetTileFlags();
    if (!(tileFlags & flags::kBridge)) return plain;
    return StairAltitude(object.z, object.GetHeight(), tileFlags, at.direction, at.phase);
  }
  if (land) return LandAltitude(*land, at, session);
  return plain;
}

}  // namespace kv::world::movement
