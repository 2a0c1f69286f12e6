// Pathfinding: tolerance, corners, altitude, node limits, the shape of the paths found,
// and the walker with its three callers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "movement_fixture.h"

namespace kv::world::movement::testing {
namespace {

// Direction indices as used by DirectionOffset: 0 north, 2 east.
constexpr int kNorth = 0, kEast = 2;

class PathTest : public MovementTest {
 protected:
  // Builds a request from the player's current cell to the goal. A tolerance of 1 lets the path
  // end one cell short of a blocked goal. The limit caps the nodes taken unless privileged is set.
  // It returns the goal node, whose parent chain leads back to the start, or nullptr.
  PathNode* Find(int x, int y, int z, int tolerance, int limit = 500, bool privileged = false) {
    PathRequest request;
    request.startX = player().x;
    request.startY = player().y;
    request.startZ = player().z;
    request.goalX = x;
    request.goalY = y;
    request.goalZ = z;
    request.tolerance = tolerance;
    request.nodeLimit = limit;
    request.privileged = privileged;
    return finder().FindPath(request);
  }
  // The finder belongs to the path walker, so nodesTaken reports the most recent FindPath.
  PathFinder& finder() { return movement.pathWalker().finder(); }
  // Walls are statics at z 0, so they must be added before Start for them to load.
  void Walls(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [x, y] : cells) AddStatic(x, y, 0, kWall);
  }
  // A node's g counts the steps from the start; -1 stands for no path.
  static int Steps(const PathNode* goal) { return goal ? int(goal->g) : -1; }
};

TEST_F(PathTest, ABlockedGoalIsReachedWithToleranceOne) {
  Walls({{25, 20}});
  Start(20, 20);
  EXPECT_EQ(Find(25, 20, 0, 0), nullptr);
  // The wall fills (25, 20), so with tolerance 1 the path stops at (24, 20), four steps from 20.
  const PathNode* goal = Find(25, 20, 0, 1);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(Steps(goal), 4);
  EXPECT_LE(std::abs(goal->x - 25), 1);
}

TEST_F(PathTest, DiagonalNeighboursBehindABlockedSideAreNotConnected) {
  // Two pockets meeting only at a corner: (20, 20) and (21, 19).
  Walls({{19, 19},
         {19, 20},
         {19, 21},
         {20, 21},
         {21, 21},
         {20, 19},
         {21, 20},
         {20, 18},
         {21, 18},
         {22, 18},
         {22, 19},
         {22, 20}});
  Start(20, 20);
  // Both sides of the diagonal, (21, 20) and (20, 19), are walled, so the corner alone does not
  // connect the two pockets.
  EXPECT_EQ(Find(21, 19, 0, 0), nullptr);
  // Nor does a step along that diagonal go anywhere.
  player().direction = 1;
  EXPECT_EQ(walk().StepTest(1, true), std::nullopt);
}

TEST_F(PathTest, AroundACornerTakesTwoSteps) {
  Walls({{21, 20}});
  Start(20, 20);
  // East of the start is walled, so the diagonal to (21, 19) is refused and the path goes north to
  // (20, 19) and then east.
  const PathNode* goal = Find(21, 19, 0, 0);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(Steps(goal), 2);
  EXPECT_EQ(std::pair(goal->parent->x, goal->parent->y), std::pair(20, 19));
}

TEST_F(PathTest, AGoalFarAboveEveryFloorIsNeverReached) {
  Start(20, 20);
  // On land at z 0 a goal 8 units up is still reached exactly, but one at 9 is not, even with
  // tolerance 1.
  EXPECT_EQ(Find(22, 20, 9, 1, 200), nullptr);
  EXPECT_NE(Find(22, 20, 8, 0, 200), nullptr);
}

TEST_F(PathTest, NodeLimitsAndThePrivilegedUser) {
  // A wall across the way makes the search spread before it finds the gap.
  for (int y = 8; y <= 32; ++y) {
    // The only gap in the wall is at y 31, far from the straight line along y 20.
    if (y != 31) AddStatic(24, y, 0, kWall);
  }
  Start(20, 20);
  EXPECT_EQ(Find(28, 20, 0, 0, 20), nullptr);
  // The search stops on the first node past the limit of 20.
  EXPECT_EQ(finder().nodesTaken(), 21);
  // The privileged search ignores the limit and goes on until it reaches the gap.
  EXPECT_NE(Find(28, 20, 0, 0, 20, true), nullptr);
  EXPECT_GT(finder().nodesTaken(), 20);
}

TEST_F(PathTest, PathsAreChainsOfLegalSteps) {
  // A fixed seed keeps the wall layout and the goals the same on every run; the set drops
  // duplicate walls.
  std::srand(7);
  std::set<std::pair<int, int>> walls;
  for (int i = 0; i < 160; ++i) walls.insert({8 + std::rand() % 25, 8 + std::rand() % 25});
  walls.erase({20, 20});
  for (auto [x, y] : walls) AddStatic(x, y, 0, kWall);
  Start(20, 20);
  const CellTest& cells = walk().cellTest();
  int found = 0;
  for (int goal = 0; goal < 40; ++goal) {
    const int gx = 8 + std::rand() % 25;
    const int gy = 8 + std::rand() % 25;
    const PathNode* node = Find(gx, gy, 0, 0);
    if (!node) continue;
    ++found;
    EXPECT_EQ(std::pair(node->x, node->y), std::pair(gx, gy));
    for (; node->parent; node = node->parent) {
      const PathNode& from = *node->parent;
      EXPECT_EQ(node->g, from.g + 1);
      const int dx = node->x - from.x;
      const int dy = node->y - from.y;
      int d = 0;
      while (d < 8 && (DirectionOffset(d).dx != dx || DirectionOffset(d).dy != dy)) ++d;
      ASSERT_LT(d, 8);
      EXPECT_TRUE(cells.Step(from.x, from.y, from.z, d, CellMode::Normal));
      // Odd directions are diagonals, which also need both side steps open, as in the corner tests
      // above.
      if (d & 1) {
        EXPECT_TRUE(cells.Step(from.x, from.y, from.z, d - 1, CellMode::Normal));
        EXPECT_TRUE(cells.Step(from.x, from.y, from.z, (d + 1) & 7, CellMode::Normal));
      }
    }
    EXPECT_EQ(std::pair(node->x, node->y), std::pair(20, 20));
  }
  EXPECT_GT(found, 10);
}

TEST_F(PathTest, TheWalkerTurnsWherePathsBendAndAsksWithDirectionPlusOne) {
  Start(20, 20, 0, kNorth);
  ASSERT_TRUE(movement.WalkToClicked(22, 20, 0));
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: Pathfinding!"));
  // The first walk is still active, so this second click is refused.
  EXPECT_FALSE(movement.WalkToClicked(25, 20, 0));  // one walk at a time
  for (int tick = 0; tick < 12; ++tick) {
    movement.UpdateAutoWalk();
    for (const auto& [direction, sequence] : sender.requests) {
      // Acknowledges only the sequence most recently sent, as a server answering each request in
      // turn would.
      if (sequence == sender.requests.back().second) movement.AcknowledgeStep(sequence);
    }
    movement.UpdateMovement(clock.TickCount());
  }
  // A turn east, then two steps east.
  EXPECT_EQ(sender.requests,
            (std::vector<std::pair<uint8_t, uint8_t>>{{kEast, 0}, {kEast, 1}, {kEast, 2}}));
  EXPECT_EQ(std::pair(int(player().x), int(player().y)), std::pair(22, 20));
  EXPECT_FALSE(movement.pathWalker().active());
}

TEST_F(PathTest, ClickedPlacesOutOfReachSayCantGetThere) {
  Walls({{25, 20}});
  Start(20, 20);
  EXPECT_FALSE(movement.WalkToClicked(25, 20, 30));
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: Can't get there"));
  // A click on the wall itself is walked to the cell before it.
  EXPECT_TRUE(movement.WalkToClicked(25, 20, 0));
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: Pathfinding!"));
}

// The first eighteen calls do nothing; the nineteenth logs the goal and starts the walker; the
// twentieth is silent again.
TEST_F(PathTest, TheServersPathRequestIsServedOnceInNineteen) {
  Start(20, 20);
  for (int i = 0; i < 18; ++i) movement.RequestPath(23, 20, 0);
  EXPECT_TRUE(events.log.empty());
  EXPECT_FALSE(movement.pathWalker().active());
  movement.RequestPath(23, 20, 0);
  EXPECT_TRUE(Logged("system-line 23 20 0"));
  EXPECT_TRUE(Logged("system-line Pathfinding to 23, 20, 0."));
  EXPECT_TRUE(movement.pathWalker().active());
  events.Clear();
  movement.RequestPath(23, 20, 0);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(PathTest, FollowingStartsAndStops) {
  Start(20, 20);
  Announce(0x50, kHumanBody, 26, 20, 0, 1, kEast);
  movement.FollowCommand(*world.FindMobile(0x50));
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: Now following."));
  EXPECT_EQ(player().followSerial, 0x50u);
  // followDx is the followed mobile's x less the player's: 26 - 20 = 6.
  EXPECT_EQ(player().followDx, 6);
  // The world asks for a new path when the followed mobile is announced further away.
  EXPECT_TRUE(movement.WalkPathTo(27, 20, 0, 100));
  EXPECT_TRUE(movement.pathWalker().active());
  // Following oneself stops an active follow and its path walk; asking again when nothing is
  // followed only reports it.
  movement.FollowCommand(player());
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: Stopped following."));
  EXPECT_FALSE(movement.pathWalker().active());
  movement.FollowCommand(player());
  EXPECT_TRUE(Logged("overhead 00000001 hue 946 font 3: Not following."));
}

}  // namespace
}  // namespace kv::world::movement::testing
