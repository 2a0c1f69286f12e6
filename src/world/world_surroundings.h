#pragma once
// The loaded area around the player: land within range of the centre, the window of
// statics blocks, the seam of the surface region (where the map wraps and the loaded
// world shifts with the player) and range culling of announced and kept objects.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "world/statics_window.h"

namespace kv::world {

class CellObject;
class WorldManager;

class WorldSurroundings {
 public:
  // `world` must outlive this object.
  explicit WorldSurroundings(WorldManager& world) : world_(world) {}
  WorldSurroundings(const WorldSurroundings&) = delete;
  WorldSurroundings& operator=(const WorldSurroundings&) = delete;

  // Land objects for the cells within 18 of the centre; land further out goes.
  void LoadLand(int centreX, int centreY);
  // The statics of the 6 x 6 blocks around the centre.
  void LoadStatics(int centreX, int centreY);
  // Both, for a new centre.
  void LoadAround(int centreX, int centreY);
  // Moves every object in the cell lists by (dx, dy) tiles.
  void ShiftWorld(int dx, int dy);
  // Brings the player back into the surface region when a step from x `fromX` took it
  // across the seam, shifting the loaded world with it. True when it did.
  bool WrapPlayer(int fromX);
  // Kept objects leave and come back with the range; far announced objects go.
  void RangeCull();
  // The connection ended: the land leaves the map but is kept aside, with the centre it
  // covers, so that entering again at that spot (a reconnect) takes it back instead of
  // reading the map anew. Land that cannot be known to match a new load is destroyed.
  // With no land on the map, what is kept aside stays.
  void StowLand();
  // Destroys the land kept aside.
  void DropStowedLand();
  size_t stowedLand() const { return stowed_.size(); }
  // The land and statics went with every other object: the next load makes them anew.
  void ForgetStatics() {
    statics_ = {};
    landCentre_.reset();
    ++changes_;
  }
  // Counts the loads, shifts and forgettings that added, removed or moved land or statics.
  uint64_t changes() const { return changes_; }
  const StaticsWindow& staticsWindow() const { return statics_; }

 private:
  void MoveLand(std::pair<int, int> from, std::pair<int, int> to);
  void LoadWholeLand(int centreX, int centreY);
  void CreateLand(int x, int y, int centreX);
  void RestoreStowedLand();
  void DestroyOutsideWindow();

  WorldManager& world_;
  StaticsWindow statics_;
  uint64_t changes_ = 0;
  // Where the land was last completed around: it covers exactly the square there, so
  // loading there again has nothing to do and a move changes only the cells that differ.
  std::optional<std::pair<int, int>> landCentre_;
  // Land off the map, kept aside by StowLand, and the centre whose square it covers.
  std::vector<CellObject*> stowed_;
  std::pair<int, int> stowedCentre_;
};

}  // namespace kv::world
