#pragma once
// The player's walk, the stepping of every other mobile, pathfinding and following, as
// one piece the application owns. It answers the world messages about movement and the
// world's follow requests, and offers the entry points of keys, macros and the mouse.
#include <cstdint>

#include "world/events/movement_events.h"
#include "world/movement/mobile_stepper.h"
#include "world/movement/path_walker.h"
#include "world/movement/player_walk.h"
#include "world/movement/walk_seams.h"

namespace kv::world::movement {

class MovementSystem final : public MovementEvents {
 public:
  // Everything in the context must outlive the system.
  explicit MovementSystem(const WalkContext& context);

  // --- The game tick, in its order.
  // The path walker.
  void UpdateAutoWalk() { pathWalker_.PathWalkTick(); }
  // The player's queue, range culling and every other mobile; `now` in ms.
  void UpdateMovement(uint32_t now);

  // --- Input.
  // Keys and macros give the direction plus one (1..8); the mouse asks with
  // RunMode::Automatic. False when refused.
  bool RequestStep(int dirPlusOne, RunMode run, bool testTerrain = true) {
    return walk_.RequestStep(dirPlusOne, run, testTerrain);
  }
  // Holding the right button walks only while this holds.
  bool MouseMayWalk() const { return !walk_.state().resynchronising && walk_.AllStepsAnimated(); }
  // A double click on (x, y, z) with the pathfinding option on; true when a walk began.
  bool WalkToClicked(int x, int y, int z) { return pathWalker_.WalkToClicked(x, y, z); }
  // Alt + double click: on another mobile following starts, on the player it stops.
  void FollowCommand(MobileObject& target);

  // --- MovementEvents (world messages).
  void ResetWalk(int x, int y, int z) override { walk_.ResetWalk(x, y, z); }
  void AcknowledgeStep(uint8_t sequence) override { walk_.AcknowledgeStep(sequence); }
  void ForcedStep(uint8_t direction) override { walk_.ForcedStep(direction); }
  void SetServerFollow(bool following) override { walk_.SetServerFollow(following); }
  void RequestPath(int x, int y, int z) override { pathWalker_.ServerPathRequest(x, y, z); }

  // --- MovementEvents (the world re-plans following).
  bool WalkPathTo(int x, int y, int z, int maxNodes) override {
    return pathWalker_.FollowTo(x, y, z, maxNodes);
  }
  void StopPathWalk() override { pathWalker_.Stop(); }

  PlayerWalk& walk() { return walk_; }
  const PlayerWalk& walk() const { return walk_; }
  PathWalker& pathWalker() { return pathWalker_; }
  MobileStepper& stepper() { return stepper_; }

 private:
  void SayOverPlayer(std::string_view text);

  WorldManager& world_;
  PlayerWalk walk_;
  MobileStepper stepper_;
  PathWalker pathWalker_;
};

}  // namespace kv::world::movement
