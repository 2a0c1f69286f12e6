#pragma once
// Walking a found path: each tick the walker asks for the next step along it, turning
// first where the path changes direction. Three callers start it: a click with the
// pathfinding option on, following a mobile, and the server's path request.
#include <cstdint>
#include <string_view>

#include "world/movement/path_finder.h"

namespace kv::world {
class MobileObject;
class WorldManager;
}  // namespace kv::world

namespace kv::world::movement {

class PlayerWalk;

// Search limits of the callers.
inline constexpr int kClickPathNodes = 500;
inline constexpr int kServerPathNodes = 500;
// Steps the walker keeps queued at most.
inline constexpr int kPathWalkQueuedSteps = 3;
// The server's path requests are served once in this many.
inline constexpr int kServerPathCountdown = 20;

class PathWalker {
 public:
  // Both must outlive the walker.
  PathWalker(WorldManager& world, PlayerWalk& walk);

  // Links the path from its start to `goal` and starts walking it.
  void StartPathWalk(PathNode* goal);
  // Once per game tick.
  void PathWalkTick();
  // Ends a walk and frees the search.
  void Stop();
  bool active() const { return active_; }

  // A click with the pathfinding option on: only while no walk runs, the walk is not
  // resynchronising and every queued step has been animated. True when a walk began.
  bool WalkToClicked(int x, int y, int z);
  // Following: a new path of at most `maxNodes` nodes from the player to (x, y, z);
  // any running walk ends first. False when there is none.
  bool FollowTo(int x, int y, int z, int maxNodes);
  // Message 0x38: served once in 19 requests.
  void ServerPathRequest(int x, int y, int z);

  PathFinder& finder() { return finder_; }

 private:
  PathNode* Search(int startX, int startY, int startZ, int x, int y, int z, int limit,
                   int tolerance);
  void SayOverPlayer(std::string_view text);

  WorldManager& world_;
  PlayerWalk& walk_;
  PathFinder finder_;
  bool active_ = false;
  PathNode* current_ = nullptr;
  int serverCountdown_ = kServerPathCountdown;
};

}  // namespace kv::world::movement
