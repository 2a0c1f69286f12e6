/*
 * Decides the altitude a walker reaches on stepping from one cell into the next, or refuses the
 * step. Each cell is reduced to Records for its land and for the objects that block or can be
 * stood on. FootingIn finds where the walker really stands in its own cell and how high it may
 * climb. StepAltitude then looks in the target cell for gaps of at least kHeadroom below each
 * record and takes the reachable standing place nearest the current altitude.
 */
#include "walk_check.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/tile_flags.h"

namespace kv::server {
namespace {

namespace flags = data::tile_flags;

// A record at this height closes off the top, so the space above the highest object is tested like
// any other gap.
constexpr int kCeilingZ = 128;
constexpr int kHeadroom = 16;
constexpr int kStepUp = 2;

// stand is the z a walker stands at on the record; bottom and height bound the space it fills.
struct Record {
  bool land = false;
  bool surface = false;  // its top can be stood on, up to the climb limit
  bool stair = false;    // can be entered while its bottom is within the climb limit
  int bottom = 0;
  int stand = 0;
  int height = 0;
};

int LowestCorner(const LandCell& land) {
  return *std::min_element(land.corners.begin(), land.corners.end());
}

// Sloped land stands at the mean of its flatter diagonal: corners {0, 4, 10, 2} give |0-10| = 10
// against |4-2| = 2, so (4 + 2) >> 1 = 3.
int LandStand(const LandCell& land) {
  if (!land.stretched) return land.corners[0];
  const auto& c = land.corners;
  if (std::abs(c[0] - c[2]) <= std::abs(c[1] - c[3])) return (c[0] + c[2]) >> 1;
  return (c[1] + c[3]) >> 1;
}

// Height of the land's side toward dir: even directions average two corners and odd ones take one.
// Dir 2 averages corners 1 and 2; dir 3 takes corner 2.
int LandEdge(const LandCell& land, int dir) {
  if (!land.stretched) return land.corners[0];
  const auto& c = land.corners;
  const int first = dir >> 1;
  if (dir & 1) return c[(first + 1) & 3];
  return (c[first] + c[(first + 1) & 3]) >> 1;
}

// Everything of a cell that blocks or carries a walker; the rest is walked through.
std::vector<Record> RecordsOf(const CellContents& cell) {
  std::vector<Record> records;
  for (const TileObject& o : cell.objects) {
    const bool impassable = (o.flags & flags::kImpassable) != 0;
    const bool surface = (o.flags & flags::kSurface) != 0;
    const bool bridge = (o.flags & flags::kBridge) != 0;
    if (!impassable && !surface) continue;
    Record r;
    r.surface = !impassable && surface;
    r.stair = !impassable && bridge;
    r.bottom = o.z;
    r.height = o.height;
    // A bridge is stood on at half its height: z 10 with height 5 gives 12.
    r.stand = o.z + (bridge ? o.height / 2 : o.height);
    records.push_back(r);
  }
  if (cell.land && !IsIgnoredLand(cell.land->id)) {
    const bool passable = (cell.land->flags & flags::kImpassable) == 0;
    Record r;
    r.land = true;
    r.surface = r.stair = passable;
    r.bottom = cell.land->stretched ? LowestCorner(*cell.land) : cell.land->corners[0];
    r.stand = LandStand(*cell.land);
    r.height = r.stand - r.bottom;
    records.push_back(r);
  }
  return records;
}

struct Footing {
  int z;
  int climbLimit;
};

// Where the walker really stands in its own cell and how high it can step from there.
Footing FootingIn(const CellContents& from, int startZ, int dir) {
  // Only records starting at or below the walker count. Land raises the floor to its edge toward
  // dir, and an object raises it to its bottom. A stair the walker stands on lets it climb to the
  // stair's top. For example, startZ 0 on land whose edge is 3 gives z 3 and a climb limit of 5.
  int floor = INT_MIN;
  int reach = startZ;
  for (const Record& r : RecordsOf(from)) {
    if (r.bottom > startZ) continue;
    if (r.land) {
      const int edge = LandEdge(*from.land, dir);
      floor = std::max(floor, edge);
      reach = std::max(reach, edge);
    } else {
      floor = std::max(floor, r.bottom);
      if (r.stair && r.stand == startZ) reach = std::max(reach, r.bottom + r.height);
    }
  }
  const int z = std::max(startZ, floor);
  return {z, std::max(reach, z) + kStepUp};
}

}  // namespace

bool IsIgnoredLand(uint16_t id) {
  return id == 2 || (id >= 0x01AE && id <= 0x01B5) || id == 0x01DB;
}

std::optional<int> StepAltitude(const CellContents& from, const CellContents& to, int startZ,
                                int dir) {
  if (!to.land || dir < 0 || dir > 7) return std::nullopt;
  const Footing footing = FootingIn(from, startZ, dir);
  std::vector<Record> records = RecordsOf(to);
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return a.bottom != b.bottom ? a.bottom < b.bottom : a.height < b.height;
  });
  Record ceiling;
  ceiling.bottom = ceiling.stand = kCeilingZ;
  records.push_back(ceiling);

  std::optional<int> best;
  // Starts far below any z, halved so that above.bottom - highestTop cannot overflow.
  int highestTop = INT_MIN / 2;
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& above = records[i];
    // Only when the gap under this record is at least kHeadroom can anything below it be stood on;
    // a blocking roof at 10 over land at 0 leaves nowhere to stand.
    if (above.bottom - highestTop >= kHeadroom) {
      for (size_t j = i; j-- > 0;) {
        const Record& s = records[j];
        // highestTop is the highest stand among the records below, so only a record whose stand
        // equals it passes.
        if (!(s.surface || s.stair) || s.stand < highestTop) continue;
        if (above.bottom - s.stand < kHeadroom) continue;
        // A surface counts when its top is within the climb limit, a stair when its bottom is;
        // passable land is both.
        const bool reachable = (s.surface && s.stand <= footing.climbLimit) ||
                               (s.stair && s.bottom <= footing.climbLimit);
        if (!reachable) continue;
        // The place nearest the walker's altitude wins, and a tie keeps the first one found.
        if (!best || std::abs(s.stand - footing.z) < std::abs(*best - footing.z)) best = s.stand;
      }
    }
    highestTop = std::max(highestTop, above.stand);
  }
  return best;
}

}  // namespace kv::server
