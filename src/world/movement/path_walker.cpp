/*
 * Turns a search result into a walk the player takes one queued step at a time. StartPathWalk
 * follows the finder's parent links back from the goal and sets each parent's nextOnPath, so the
 * path can be walked forwards. PathWalkTick then feeds PlayerWalk::RequestStep, keeping fewer than
 * kPathWalkQueuedSteps steps queued before it asks again. Clicks, following and the server's
 * requests all go through Search, which fills a PathRequest with the player's cell mode and the
 * session's privilege. Stop clears the walk and calls the finder's FreePath.
 */
#include "world/movement/path_walker.h"

#include <cstdio>
#include <string>

#include "world/mobile_object.h"
#include "world/movement/movement_texts.h"
#include "world/movement/player_walk.h"
#include "world/world_manager.h"

namespace kv::world::movement {

namespace {

// The direction whose offset leads from `from` to `to`; -1 when they are not neighbours.
int DirectionBetween(const PathNode& from, const PathNode& to) {
  for (int d = 0; d < 8; ++d) {
    const TileOffset offset = DirectionOffset(d);
    if (from.x + offset.dx == to.x && from.y + offset.dy == to.y) return d;
  }
  return -1;
}

template <class... Args>
std::string Format(const char* format, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

PathWalker::PathWalker(WorldManager& world, PlayerWalk& walk)
    : world_(world), walk_(walk), finder_(walk.cellTest()) {}

void PathWalker::SayOverPlayer(std::string_view text) {
  if (!world_.hasPlayer()) return;
  world_.texts().ShowOverhead(world_.player(), text, texts::kClientTextHue, texts::kClientTextFont);
}

// A failed allocation in the finder is reported in a message box, but the goal is still returned,
// and callers treat null as no path.
PathNode* PathWalker::Search(int startX, int startY, int startZ, int x, int y, int z, int limit,
                             int tolerance) {
  PathRequest request;
  request.startX = startX;
  request.startY = startY;
  request.startZ = startZ;
  request.goalX = x;
  request.goalY = y;
  request.goalZ = z;
  request.nodeLimit = limit;
  request.tolerance = tolerance;
  request.mode = walk_.PlayerCellMode();
  request.privileged = world_.events().session().Privileged();
  PathNode* goal = finder_.FindPath(request);
  if (finder_.allocationFailed())
    world_.events().session().ShowMessageBox(texts::kOutOfMemory, texts::kOutOfMemoryTitle);
  return goal;
}

// The start node is the one without a parent. Its pathDirection is seeded with the player's
// current facing, so the first tick only turns when the first step leads elsewhere.
void PathWalker::StartPathWalk(PathNode* goal) {
  if (!goal) return;
  PathNode* start = goal;
  for (; start->parent; start = start->parent) start->parent->nextOnPath = start;
  start->pathDirection = world_.player().direction & 7;
  current_ = start;
  active_ = true;
}

void PathWalker::Stop() {
  active_ = false;
  current_ = nullptr;
  finder_.FreePath();
}

// Asks for nothing while three steps are queued, so the path is fed as the queue drains. A node
// with no nextOnPath, or a next node that is not a neighbour, ends the walk.
void PathWalker::PathWalkTick() {
  if (!active_ || walk_.queuedSteps() >= kPathWalkQueuedSteps) return;
  PathNode* node = current_;
  if (!node || !node->nextOnPath) {
    Stop();
    return;
  }
  const int d = DirectionBetween(*node, *node->nextOnPath);
  if (d < 0) {
    Stop();
    return;
  }
  // The first request at a node turns the player where the path bends; the next one
  // moves on.
  if (d == node->pathDirection) current_ = node->nextOnPath;
  // Example: at a node facing 2 with the next node in direction 4, the first tick keeps current_,
  // records 4 and asks for 4, which PlayerWalk queues as a turn. The next tick sees 4 ==
  // pathDirection, advances and asks for 4 again, now a move. The next node's pathDirection is
  // also 4, so a straight run moves on every tick.
  current_->pathDirection = d;
  walk_.RequestStep(d + 1, RunMode::Automatic);
}

// Starts from the end of the queue; with every step animated, that is where the next step would
// begin. A search with tolerance 0 is tried first, and one with tolerance 1 only when it fails;
// each may use up to kClickPathNodes nodes.
bool PathWalker::WalkToClicked(int x, int y, int z) {
  if (active_ || walk_.state().resynchronising || !walk_.AllStepsAnimated() ||
      !world_.hasPlayer()) {
    return false;
  }
  const WalkPosition start = walk_.QueueEnd();
  PathNode* goal = Search(start.x, start.y, start.z, x, y, z, kClickPathNodes, 0);
  if (!goal) goal = Search(start.x, start.y, start.z, x, y, z, kClickPathNodes, 1);
  if (!goal) {
    SayOverPlayer(texts::kCantGetThere);
    return false;
  }
  SayOverPlayer(texts::kPathfinding);
  StartPathWalk(goal);
  return true;
}

// Searches from the player's cell rather than the queue's end. The old walk is stopped even when
// no new path is found.
bool PathWalker::FollowTo(int x, int y, int z, int maxNodes) {
  if (!world_.hasPlayer()) return false;
  Stop();
  const PlayerObject& player = world_.player();
  PathNode* goal = Search(player.x, player.y, player.z, x, y, z, maxNodes, 1);
  if (!goal) return false;
  StartPathWalk(goal);
  return true;
}

// serverCountdown_ starts at 20 and drops by one per request, and requests return until it reaches
// 1. So the 19th request is served and the count restarts at 20. The search starts from the
// confirmed position.
void PathWalker::ServerPathRequest(int x, int y, int z) {
  if (--serverCountdown_ >= 2) return;
  serverCountdown_ = kServerPathCountdown;
  if (!world_.hasPlayer()) return;
  world_.texts().SystemLine(Format(texts::kPathGoalFormat, x, y, z));
  Stop();
  const WalkPosition start = walk_.Confirmed();
  PathNode* goal = Search(start.x, start.y, start.z, x, y, z, kServerPathNodes, 1);
  if (!goal) return;
  world_.texts().SystemLine(Format(texts::kPathfindingToFormat, x, y, z));
  StartPathWalk(goal);
}

}  // namespace kv::world::movement
