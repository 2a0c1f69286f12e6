// The player's walk against the stand-in server's rules in the demo town: the client
// finds its way up to the inn's upper floor and walks it, each request answered the way
// the server answers it, and both end in the same place without a rejection.
#include <gtest/gtest.h>

#include <deque>

#include "data_terrain.h"
#include "demo_ids.h"
#include "demo_town_world.h"
#include "world.h"
#include "world/movement/movement_system.h"

namespace kv::world::movement::testing {
namespace {

// Answers walk requests as the stand-in server does: a new direction only turns, a
// step in the facing is checked and acknowledged or rejected.
class ServerSide final : public StepSender {
 public:
  ServerSide(const server::World& world, server::Position start, uint8_t facing)
      : world_(world), position(start), facing(facing) {}

  void SendWalkRequest(uint8_t direction, uint8_t sequence) override {
    const uint8_t d = direction & 7;
    if (d != facing) {
      facing = d;
      acks.push_back(sequence);
      return;
    }
    if (std::optional<server::Position> to = world_.TryStep(position, d)) {
      position = *to;
      acks.push_back(sequence);
    } else {
      ++rejections;
    }
  }
  void SendWalkResync() override { ++resyncs; }

  const server::World& world_;
  server::Position position;
  uint8_t facing;
  std::deque<uint8_t> acks;
  int rejections = 0;
  int resyncs = 0;
};

TEST(ServerWalk, UpToTheInnsUpperFloorAndAgreeingWhereThePlayerIs) {
  const std::string install = DemoInstallDirectory();
  DemoTownWorld client(install);
  ASSERT_TRUE(client.ok());
  std::string error;
  std::unique_ptr<server::DataTerrain> terrain = server::DataTerrain::Open(install, &error);
  ASSERT_TRUE(terrain) << error;
  const server::World world(*terrain);

  const demo::Place start = demo::kPlayerStart;
  client.PlacePlayer(start.x, start.y, start.z);
  ServerSide server(world, {start.x, start.y, start.z}, 0);
  SplitMixRandom random;
  MovementSystem movement(WalkContext{client.world(), client.timing, client.clock, server, random});

  const demo::Place goal = demo::kInnUpstairs;
  ASSERT_TRUE(movement.WalkToClicked(goal.x, goal.y, goal.z));
  for (int tick = 0;
       tick < 2000 && (movement.pathWalker().active() || movement.walk().queuedSteps()); ++tick) {
    client.clock.Advance(100);
    movement.UpdateAutoWalk();
    movement.UpdateMovement(client.clock.TickCount());
    // The answers arrive a tick later.
    while (!server.acks.empty()) {
      movement.AcknowledgeStep(server.acks.front());
      server.acks.pop_front();
    }
  }
  const PlayerObject& player = client.world().player();
  EXPECT_EQ(server.rejections, 0);
  EXPECT_EQ(server.resyncs, 0);
  EXPECT_FALSE(movement.pathWalker().active());
  EXPECT_EQ(movement.walk().queuedSteps(), 0);
  EXPECT_EQ((server::Position{player.x, player.y, player.z}), server.position);
  EXPECT_EQ(player.z, goal.z);
  EXPECT_EQ(std::pair(int(player.x), int(player.y)), std::pair(goal.x, goal.y));
}

}  // namespace
}  // namespace kv::world::movement::testing
