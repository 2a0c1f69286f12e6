/*
 * Decides the height a walker reaches when it steps from one cell into a neighbour. Collect turns
 * a cell's land, its objects and, when they block, other mobiles into height records flagged
 * blocking, surface, stair or land. Enter works out the walker's footing in the start cell, sorts
 * the target's records and appends a ceiling at 128. ChooseStand then picks a reachable stand that
 * has enough headroom. The walker's body and privilege choose a CellMode.
 */
#include "world/movement/cell_test.h"

#include <climits>
#include <cstdlib>

#include "data/tile_flags.h"
#include "world/land_objects.h"
#include "world/mobile_object.h"
#include "world/world_manager.h"

namespace kv::world::movement {

namespace flags = data::tile_flags;

namespace {

constexpr int kCeilingZ = 128;
// A walker needs this much room above what it stands on.
constexpr int kHeadroom = 16;
// How far a walker steps up without a stair.
constexpr int kClimb = 2;
constexpr int kMobileBlockHeight = 16;
constexpr uint16_t kGhostBodies[] = {0x192, 0x193};
constexpr uint16_t kHiddenWalkerBody = 0x3DB;
// Doors and gates a ghost walks through whatever their flags say.
constexpr uint16_t kGhostPassable[] = {0x0692, 0x06F5, 0x06F6, 0x0846, 0x0873};
// Land that the test passes over as if it were not there (caves, darkness).
constexpr bool IsIgnoredLand(uint16_t id) {
  return id == 2 || (id >= 0x01AE && id <= 0x01B5) || id == 0x01DB;
}

bool Has(const CellRecord& r, uint8_t bit) { return (r.bits & bit) != 0; }

void Push(CellRecords& out, const CellRecord& record) {
  // A record with no bits adds nothing to the test and is dropped, as is any record beyond
  // kMaxCellRecords.
  if (record.bits == 0 || out.count >= kMaxCellRecords) return;
  out.records[size_t(out.count++)] = record;
}

CellRecord MakeRecord(uint8_t bits, int bottom, int stand, int height) {
  return CellRecord{bits, int16_t(bottom), int16_t(stand), int16_t(height)};
}

uint8_t ObjectBits(const GameObject& object, CellMode mode) {
  // AllSurfaces treats every object as blocking, standable and climbable, whatever its tile flags.
  if (mode == CellMode::AllSurfaces) {
    return CellRecord::kBlocking | CellRecord::kSurface | CellRecord::kStair;
  }
  const uint32_t tileFlags = object.GetTileFlags();
  uint8_t bits = 0;
  // Impassable or surface tiles block. Only passable tiles can also carry the surface bit, or the
  // stair bit when flagged bridge.
  if (tileFlags & (flags::kImpassable | flags::kSurface)) bits |= CellRecord::kBlocking;
  if (!(tileFlags & flags::kImpassable)) {
    if (tileFlags & flags::kSurface) bits |= CellRecord::kSurface;
    if (tileFlags & flags::kBridge) bits |= CellRecord::kStair;
  }
  if (mode == CellMode::PassThrough) {
    const bool liftable = object.CanBeContained() && object.CanBeLifted();
    // In PassThrough mode, doors that cannot be lifted and the listed graphics lose their blocking
    // bit. Any surface or stair bit stays.
    if ((tileFlags & flags::kDoor) && !liftable) bits &= uint8_t(~CellRecord::kBlocking);
    for (uint16_t graphic : kGhostPassable) {
      if (object.graphic == graphic) bits &= uint8_t(~CellRecord::kBlocking);
    }
  }
  return bits;
}

void PushLand(const CellObject& land, CellRecords& out) {
  out.land = &land;
  const uint16_t id = land.IsStretched() ? static_cast<const StretchedLandTileObject&>(land).landId
                                         : static_cast<const LandTileObject&>(land).landId;
  if (IsIgnoredLand(id)) return;
  const bool passable = (land.GetTileFlags() & flags::kImpassable) == 0;
  // Passable land can be stood on and climbed, while impassable land only blocks. Both kinds keep
  // the land bit, so FootingIn uses the land's edge height.
  const uint8_t bits = passable ? CellRecord::kBlocking | CellRecord::kSurface |
                                      CellRecord::kStair | CellRecord::kLand
                                : CellRecord::kBlocking | CellRecord::kLand;
  const int bottom = land.GetZ();
  const int stand = land.GetTopZ();
  Push(out, MakeRecord(bits, bottom, stand, stand - bottom));
}

// Ascending by bottom, then by height; equal records keep their order.
void SortRecords(CellRecords& cell) {
  auto& r = cell.records;
  // This is an insertion sort, so it is stable. Records with bottom/height 5/2, 0/4 and 5/1 come
  // out as 0/4, 5/1, 5/2.
  for (int i = 1; i < cell.count; ++i) {
    const CellRecord item = r[size_t(i)];
    int j = i - 1;
    while (j >= 0 && (r[size_t(j)].bottom > item.bottom ||
                      (r[size_t(j)].bottom == item.bottom && r[size_t(j)].height > item.height))) {
      r[size_t(j + 1)] = r[size_t(j)];
      --j;
    }
    r[size_t(j + 1)] = item;
  }
}

struct Footing {
  int z;           // where the walker really stands
  int climbLimit;  // the highest top it can step onto
};

Footing FootingIn(const CellRecords& start, int startZ, int direction) {
  // Only blocking records whose bottom is at or below startZ count. Land contributes its edge
  // height in the walking direction, and other records contribute their bottom. A stair whose
  // stand equals startZ raises the reach to its top.
  int floor = INT_MIN;
  int reach = startZ;
  for (int i = 0; i < start.count; ++i) {
    const CellRecord& r = start.records[size_t(i)];
    if (!Has(r, CellRecord::kBlocking) || r.bottom > startZ) continue;
    if (Has(r, CellRecord::kLand)) {
      const int edge = start.land->GetEdgeZ(direction);
      floor = std::max(floor, edge);
      reach = std::max(reach, edge);
    } else {
      floor = std::max(floor, int(r.bottom));
      if (Has(r, CellRecord::kStair) && r.stand == startZ)
        reach = std::max(reach, r.bottom + r.height);
    }
  }
  // Example: startZ 10 on a stair with bottom 10, height 5 and stand 10 gives z 10 and a climb
  // limit of 15 + 2 = 17.
  const int z = std::max(startZ, floor);
  return {z, std::max(reach, z) + kClimb};
}

std::optional<int> ChooseStand(const CellRecords& cell, const Footing& footing) {
  std::optional<int> best;
  // Blockers are scanned bottom-up. A gap of 16 or more above the highest stand so far opens a
  // slot. Every earlier surface or stair at or above that stand, and at least 16 below the
  // blocker, becomes a candidate.
  int highestTop = INT_MIN / 2;
  for (int i = 0; i < cell.count; ++i) {
    const CellRecord& above = cell.records[size_t(i)];
    if (!Has(above, CellRecord::kBlocking)) continue;
    if (above.bottom - highestTop >= kHeadroom) {
      for (int j = i - 1; j >= 0; --j) {
        const CellRecord& s = cell.records[size_t(j)];
        if (!Has(s, CellRecord::kSurface | CellRecord::kStair) || s.stand < highestTop) continue;
        if (above.bottom - s.stand < kHeadroom) continue;
        // A surface is reachable when its stand is within the climb limit, and a stair when its
        // bottom is. With limit 17, a stair from bottom 15 up to stand 30 qualifies.
        const bool reachable = (Has(s, CellRecord::kSurface) && s.stand <= footing.climbLimit) ||
                               (Has(s, CellRecord::kStair) && s.bottom <= footing.climbLimit);
        if (!reachable) continue;
        // The stand nearest the footing height wins. On a tie, the first one found is kept.
        if (!best || std::abs(s.stand - footing.z) < std::abs(*best - footing.z)) best = s.stand;
      }
    }
    // Each blocker's stand raises the floor that later slots must start from.
    highestTop = std::max(highestTop, int(above.stand));
  }
  return best;
}

}  // namespace

CellMode CellModeFor(uint16_t body, bool privileged) {
  for (uint16_t ghost : kGhostBodies) {
    // Ghost bodies always pass through. The hidden-walker body passes through only when the walker
    // is not privileged.
    if (body == ghost) return CellMode::PassThrough;
  }
  if (body == kHiddenWalkerBody && !privileged) return CellMode::PassThrough;
  return CellMode::Normal;
}

bool CellTest::MobilesBlock(CellMode mode) const {
  if (mode == CellMode::PassThrough) return false;
  const PlayerObject& player = world_.player();
  // At full stamina the player pushes through other mobiles.
  return player.stamina < player.maxStamina;
}

void CellTest::Collect(int x, int y, CellMode mode, CellRecords& out) const {
  out.count = 0;
  out.land = nullptr;
  for (const CellObject* o = world_.cells().HeadAt(x, y); o; o = o->cellNext) {
    if (o->x != x || o->y != y || o->IsEffect() || o->IsMobile()) continue;
    if (o->IsTerrain()) {
      if (!out.land) PushLand(*o, out);
      continue;
    }
    if (!o->IsGameObject()) continue;
    const auto& object = static_cast<const GameObject&>(*o);
    Push(out, MakeRecord(ObjectBits(object, mode), object.z, object.GetTopZ(), object.GetHeight()));
  }
  if (MobilesBlock(mode)) CollectMobiles(x, y, out);
}

void CellTest::CollectMobiles(int x, int y, CellRecords& out) const {
  // A mobile between two cells is listed in the later of them: look one cell on too.
  for (int slotDy = 0; slotDy <= 1; ++slotDy) {
    for (int slotDx = 0; slotDx <= 1; ++slotDx) {
      for (const CellObject* o = world_.cells().HeadAt(x + slotDx, y + slotDy); o;
           o = o->cellNext) {
        if (!o->IsMobile() || o->IsPlayer() || o->x != x || o->y != y) continue;
        Push(out, MakeRecord(CellRecord::kBlocking, o->z, o->z + kMobileBlockHeight,
                             kMobileBlockHeight));
      }
    }
  }
}

std::optional<int> CellTest::Enter(const CellRecords& start, int x, int y, int startZ,
                                   int direction, CellMode mode) const {
  const Footing footing = FootingIn(start, startZ, direction);
  const TileOffset offset = DirectionOffset(direction);
  CellRecords target;
  Collect(x + offset.dx, y + offset.dy, mode, target);
  SortRecords(target);
  // The ceiling at 128 acts as the last blocker, so stands above every real blocker are still
  // weighed against it.
  target.records[size_t(target.count++)] =
      MakeRecord(CellRecord::kBlocking, kCeilingZ, kCeilingZ, 0);
  return ChooseStand(target, footing);
}

std::optional<int> CellTest::Step(int x, int y, int startZ, int direction, CellMode mode) const {
  CellRecords start;
  Collect(x, y, mode, start);
  return Enter(start, x, y, startZ, direction & 7, mode);
}

void CellTest::StepAll(int x, int y, int startZ, CellMode mode, StepResults& out) const {
  CellRecords start;
  Collect(x, y, mode, start);
  // The start cell is collected once and reused for all eight directions.
  for (int d = 0; d < 8; ++d) out[size_t(d)] = Enter(start, x, y, startZ, d, mode);
}

}  // namespace kv::world::movement
