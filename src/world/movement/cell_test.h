#pragma once
// Whether a walker can step from its cell into a neighbour and at which altitude it
// then stands: the test behind every walk request, forced step and path search. It
// reads only the objects of the two cells in the world's cell lists and works on a
// fixed array of records, without allocation.
#include <array>
#include <cstdint>
#include <optional>

namespace kv::world {
class CellObject;
class WorldManager;
}  // namespace kv::world

namespace kv::world::movement {

enum class CellMode {
  // Mobiles block while the player is short of stamina; closed doors block.
  Normal,
  // Ghosts: mobiles never block, and neither do doors that cannot be lifted.
  PassThrough,
  // Every object counts as something to stand on and climb.
  AllSurfaces,
};

// The walk mode of a body: ghost bodies pass through, and so does body 0x3DB unless
// the user is privileged.
CellMode CellModeFor(uint16_t body, bool privileged);

// One object of a cell as the test sees it.
struct CellRecord {
  static constexpr uint8_t kBlocking = 0x01;
  static constexpr uint8_t kSurface = 0x02;
  static constexpr uint8_t kStair = 0x04;
  static constexpr uint8_t kLand = 0x08;

  uint8_t bits = 0;
  int16_t bottom = 0;
  int16_t stand = 0;
  int16_t height = 0;
};

inline constexpr int kMaxCellRecords = 256;

// The records of one cell, and its land (for the altitude at an edge).
struct CellRecords {
  std::array<CellRecord, kMaxCellRecords + 1> records;  // room for the ceiling
  int count = 0;
  const CellObject* land = nullptr;
};

// What a step in each direction 0..7 leads to: the altitude, or nothing.
using StepResults = std::array<std::optional<int>, 8>;

class CellTest {
 public:
  explicit CellTest(const WorldManager& world) : world_(world) {}

  // The altitude reached by a step from (x, y) at `startZ` in `direction` (0..7), or
  // nothing when the cell in that direction cannot be entered.
  std::optional<int> Step(int x, int y, int startZ, int direction, CellMode mode) const;
  // The same for all eight directions at once (the start cell is read once).
  void StepAll(int x, int y, int startZ, CellMode mode, StepResults& out) const;

  // The records of cell (x, y), in the order of its cell list.
  void Collect(int x, int y, CellMode mode, CellRecords& out) const;

 private:
  bool MobilesBlock(CellMode mode) const;
  std::optional<int> Enter(const CellRecords& start, int x, int y, int startZ, int direction,
                           CellMode mode) const;
  void CollectMobiles(int x, int y, CellRecords& out) const;

  const WorldManager& world_;
};

}  // namespace kv::world::movement
