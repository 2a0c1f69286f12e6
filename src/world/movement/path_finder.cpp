/*
 * Runs the best-first search and keeps its nodes findable by cell and altitude. Each search
 * rewinds the node arena and invalidates the hash index by raising a generation number, so no slot
 * is cleared one by one. Cheaper routes to known nodes are pushed down their successors. Running
 * out of memory ends the search with nothing found.
 */
#include "world/movement/path_finder.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "world/world_geometry.h"

namespace kv::world::movement {

namespace {

// A power of two, as Lookup and Remember mask with size minus one; doubling keeps it so.
constexpr size_t kInitialIndexSlots = 4096;

// The low 20 bits of each coordinate fill their own field of the key.
uint64_t CellKey(int x, int y, int z) {
  return (uint64_t(uint32_t(x) & 0xFFFFF) << 40) | (uint64_t(uint32_t(y) & 0xFFFFF) << 20) |
         uint64_t(uint32_t(z) & 0xFFFFF);
}

size_t Hash(uint64_t key) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  key ^= key >> 33;
  return size_t(key);
}

}  // namespace

// Example: with 1024 nodes used, the next comes from slot 0 of block 1; after Reset old blocks are
// reused and each node is wiped.
PathNode* NodeArena::Allocate() {
  const size_t block = used_ / kBlockNodes;
  if (block == blocks_.size())
    blocks_.push_back(std::make_unique<std::array<PathNode, kBlockNodes>>());
  PathNode* node = &(*blocks_[block])[used_ % kBlockNodes];
  *node = PathNode{};
  ++used_;
  return node;
}

void PathFinder::FreePath() {
  arena_.Reset();
  openHead_.next = nullptr;
  closedHead_.next = nullptr;
  stack_.clear();
  // Slots of older searches no longer count; generation 0 marks a slot never used.
  if (++generation_ == 0) {
    // On wrap every slot is wiped, since a stale slot could otherwise carry the new generation and
    // look current.
    index_.assign(index_.size(), IndexSlot{});
    generation_ = 1;
  }
  indexed_ = 0;
}

// Example: from (0, 0, 0) to a goal at (3, 4, 0) the estimate is 5.
float PathFinder::Estimate(int x, int y, int z) const {
  const float dx = float(x - request_.goalX);
  const float dy = float(y - request_.goalY);
  const float dz = float(z - request_.goalZ);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

PathNode* PathFinder::MakeNode(int x, int y, int z, float g, PathNode* parent) {
  PathNode* node = arena_.Allocate();
  node->x = x;
  node->y = y;
  node->z = z;
  node->g = g;
  node->h = Estimate(x, y, z);
  node->f = g + node->h;
  node->parent = parent;
  Remember(node);
  return node;
}

void PathFinder::InsertOpen(PathNode* node) {
  // Before the first node whose f is not smaller: among equal f the newest goes first.
  PathNode* before = &openHead_;
  while (before->next && before->next->f < node->f) before = before->next;
  node->next = before->next;
  before->next = node;
}

PathNode* PathFinder::TakeOpen() {
  PathNode* node = openHead_.next;
  if (!node) return nullptr;
  openHead_.next = node->next;
  node->next = closedHead_.next;
  closedHead_.next = node;
  node->closed = true;
  return node;
}

PathNode* PathFinder::FindPath(const PathRequest& request) {
  FreePath();
  request_ = request;
  taken_ = 0;
  allocationFailed_ = false;
  try {
    return Search();
  } catch (const std::bad_alloc&) {
    allocationFailed_ = true;
    FreePath();
    return nullptr;
  }
}

PathNode* PathFinder::Search() {
  InsertOpen(MakeNode(request_.startX, request_.startY, request_.startZ, 0, nullptr));
  while (PathNode* node = TakeOpen()) {
    ++taken_;
    // taken_ counts before the tests, so a limit of 500 lets 500 nodes be taken and stops at the
    // 501st; privileged searches still stop past 5000.
    if (taken_ > kHardNodeLimit) return nullptr;
    if (taken_ > request_.nodeLimit && !request_.privileged) return nullptr;
    // With tolerance 1, any of the nine cells around the goal ends the search if its altitude is
    // within 8.
    if (std::abs(node->x - request_.goalX) <= request_.tolerance &&
        std::abs(node->y - request_.goalY) <= request_.tolerance &&
        std::abs(node->z - request_.goalZ) <= kGoalAltitudeTolerance) {
      return node;
    }
    Expand(node);
  }
  return nullptr;
}

void PathFinder::Expand(PathNode* node) {
  StepResults steps;
  cells_.StepAll(node->x, node->y, node->z, request_.mode, steps);
  for (int d = 0; d < 8; ++d) {
    if (!steps[size_t(d)]) continue;
    // A diagonal needs both cells beside it open: no cutting corners.
    if ((d & 1) && (!steps[size_t((d + 7) & 7)] || !steps[size_t((d + 1) & 7)])) continue;
    const TileOffset offset = DirectionOffset(d);
    Reach(node, node->x + offset.dx, node->y + offset.dy, *steps[size_t(d)]);
  }
}

void PathFinder::Reach(PathNode* node, int x, int y, int z) {
  const float g = node->g + 1;
  PathNode* known = Lookup(x, y, z);
  if (!known) {
    known = MakeNode(x, y, z, g, node);
    InsertOpen(known);
  } else if (g < known->g) {
    known->g = g;
    known->parent = node;
    known->f = known->h + g;
    if (known->closed) Propagate(known);
  }
  // Successors keep each reached node once, in the first free of eight slots.
  for (PathNode*& slot : node->successors) {
    if (slot == known) break;
    if (!slot) {
      slot = known;
      break;
    }
  }
}

// Depth-first: a successor whose g drops by going through this node is updated and pushed.
// Example: a node falling from g 5 to 3 lowers a successor at 6 to 4.
void PathFinder::Propagate(PathNode* changed) {
  stack_.clear();
  stack_.push_back(changed);
  while (!stack_.empty()) {
    PathNode* node = stack_.back();
    stack_.pop_back();
    for (PathNode* successor : node->successors) {
      if (!successor || successor->g <= node->g + 1) continue;
      successor->g = node->g + 1;
      successor->parent = node;
      successor->f = successor->h + successor->g;
      stack_.push_back(successor);
    }
  }
}

PathNode* PathFinder::Lookup(int x, int y, int z) const {
  if (index_.empty()) return nullptr;
  const uint64_t key = CellKey(x, y, z);
  const size_t mask = index_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    const IndexSlot& slot = index_[i];
    // Insertion fills the first slot not of this generation, so meeting one means the key is
    // absent.
    if (slot.generation != generation_) return nullptr;
    if (slot.key == key) return slot.node;
  }
}

void PathFinder::Remember(PathNode* node) {
  // Grows before the table would pass half full: the first call builds 4096 slots, and the 2049th
  // node doubles them.
  if ((indexed_ + 1) * 2 > index_.size()) GrowIndex();
  const uint64_t key = CellKey(node->x, node->y, node->z);
  const size_t mask = index_.size() - 1;
  size_t i = Hash(key) & mask;
  while (index_[i].generation == generation_) i = (i + 1) & mask;
  index_[i] = {key, node, generation_};
  ++indexed_;
}

void PathFinder::GrowIndex() {
  std::vector<IndexSlot> old = std::move(index_);
  index_.assign(old.empty() ? kInitialIndexSlots : old.size() * 2, IndexSlot{});
  indexed_ = 0;
  const size_t mask = index_.size() - 1;
  for (const IndexSlot& slot : old) {
    if (slot.generation != generation_) continue;
    size_t i = Hash(slot.key) & mask;
    while (index_[i].generation == generation_) i = (i + 1) & mask;
    index_[i] = slot;
    ++indexed_;
  }
}

}  // namespace kv::world::movement
