#pragma once
// A best-first search over map cells with the walk's own cell test: the OPEN list is
// kept in order of f = g + h (g the steps so far, h the straight-line distance to the
// goal in three dimensions), expanded nodes move to CLOSED, and a shorter way to an
// expanded node is passed on to everything reached through it. Nodes come from an
// arena that the next search reuses.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/movement/cell_test.h"

namespace kv::world::movement {

struct PathNode {
  float f = 0;
  float h = 0;
  float g = 0;
  int x = 0;
  int y = 0;
  int z = 0;
  // The path walker's direction at this node.
  int pathDirection = 0;
  PathNode* parent = nullptr;
  // Set once the path is chosen: the node after this one.
  PathNode* nextOnPath = nullptr;
  std::array<PathNode*, 8> successors{};
  // The next node of the OPEN or CLOSED list.
  PathNode* next = nullptr;
  bool closed = false;
};

// Fixed blocks of nodes; addresses stay put until Reset, which keeps the blocks.
class NodeArena {
 public:
  PathNode* Allocate();
  void Reset() { used_ = 0; }
  size_t used() const { return used_; }

 private:
  static constexpr size_t kBlockNodes = 1024;
  std::vector<std::unique_ptr<std::array<PathNode, kBlockNodes>>> blocks_;
  size_t used_ = 0;
};

struct PathRequest {
  int startX = 0;
  int startY = 0;
  int startZ = 0;
  int goalX = 0;
  int goalY = 0;
  int goalZ = 0;
  // Nodes taken from OPEN before the search gives up (unless privileged).
  int nodeLimit = 500;
  // How far from the goal in x and y a node may lie and still end the search.
  int tolerance = 0;
  CellMode mode = CellMode::Normal;
  bool privileged = false;
};

// Searches taken past this many nodes give up whoever asks.
inline constexpr int kHardNodeLimit = 5000;
// A node ends the search within this altitude of the goal.
inline constexpr int kGoalAltitudeTolerance = 8;

class PathFinder {
 public:
  explicit PathFinder(const CellTest& cells) : cells_(cells) {}

  // The goal node, whose parent chain leads back to the start node; null when there is
  // no path within the limits. The nodes live until FreePath or the next search.
  PathNode* FindPath(const PathRequest& request);
  // Frees every node of both lists.
  void FreePath();
  // Nodes taken from OPEN by the last search.
  int nodesTaken() const { return taken_; }
  // The last search ran out of memory (and found nothing).
  bool allocationFailed() const { return allocationFailed_; }
  size_t nodesMade() const { return arena_.used(); }

 private:
  PathNode* Search();
  PathNode* MakeNode(int x, int y, int z, float g, PathNode* parent);
  void InsertOpen(PathNode* node);
  PathNode* TakeOpen();
  void Expand(PathNode* node);
  void Reach(PathNode* node, int x, int y, int z);
  void Propagate(PathNode* node);
  float Estimate(int x, int y, int z) const;
  // Index of the nodes by cell and altitude.
  PathNode* Lookup(int x, int y, int z) const;
  void Remember(PathNode* node);
  void GrowIndex();

  struct IndexSlot {
    uint64_t key = 0;
    PathNode* node = nullptr;
    uint32_t generation = 0;
  };

  const CellTest& cells_;
  NodeArena arena_;
  PathNode openHead_;
  PathNode closedHead_;
  std::vector<PathNode*> stack_;
  std::vector<IndexSlot> index_;
  size_t indexed_ = 0;
  uint32_t generation_ = 1;
  int taken_ = 0;
  bool allocationFailed_ = false;
  PathRequest request_;
};

}  // namespace kv::world::movement
