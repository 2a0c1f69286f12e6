#pragma once
// The player's own walk: steps are tested locally, queued (at most four), sent with a
// sequence number and animated at once; the server acknowledges or rejects them later.
#include <cstdint>
#include <optional>

#include "world/movement/cell_test.h"
#include "world/movement/walk_state.h"

namespace kv::data {
class AnimInfoTable;
}
namespace kv::platform {
class Clock;
}
namespace kv::world {
class PlayerObject;
class WorldManager;
}  // namespace kv::world

namespace kv::world::movement {

class RandomSource;
class StepSender;

enum class RunMode { Automatic = -1, Walk = 0, Run = 1 };

// What a step test decided: the direction taken (a diagonal may slide to a side) and
// the altitude it leads to.
struct StepChoice {
  int direction = 0;
  int z = 0;
};

// Everything the walk works with; all of it must outlive the walk.
struct WalkContext {
  WorldManager& world;
  const data::AnimInfoTable& timing;
  const platform::Clock& clock;
  StepSender& sender;
  RandomSource& random;
};

class PlayerWalk {
 public:
  explicit PlayerWalk(const WalkContext& context);

  // Keys, macros and the mouse give the direction plus one (1..8); the step goes in
  // (dirPlusOne - 1) & 7. False when refused: while resynchronising, with four steps
  // queued, outside the world, or when the test fails. Without the terrain test only
  // a turn is allowed.
  bool RequestStep(int dirPlusOne, RunMode run, bool testTerrain = true);
  // The passability test of a step in `direction` (0..7) from the end of the queue.
  std::optional<StepChoice> StepTest(int direction, bool testTerrain) const;

  // Once per game tick: animates the step at the head of what is not yet animated.
  void WalkTick();

  // Message 0x22.
  void AcknowledgeStep(uint8_t sequence);
  // Messages 0x21 and 0x20: the server puts the player at (x, y, z).
  void ResetWalk(int x, int y, int z);
  // Back to the position the server last confirmed.
  void ResetWalk();
  // Message 0x97: a step (direction 0..7, used as is) the server already accepted.
  void ForcedStep(uint8_t direction);
  // Message 0x15.
  void SetServerFollow(bool on) { state_.serverFollow = on; }

  const WalkState& state() const { return state_; }
  // Where the server has the player: with nothing queued, where the player stands.
  WalkPosition Confirmed() const;
  // The confirmed position advanced by every unacknowledged real move in the queue:
  // where the next step starts.
  WalkPosition QueueEnd() const;
  // Every queued step has been animated (none waits and none is under way).
  bool AllStepsAnimated() const { return state_.index >= state_.count; }
  int queuedSteps() const { return state_.count; }
  // The walk mode of the player's body.
  CellMode PlayerCellMode() const;
  const CellTest& cellTest() const { return cellTest_; }

 private:
  bool Ready() const;
  void SyncConfirmedWhenIdle();
  int FacingBefore() const;
  bool RunsFor(RunMode run) const;
  QueuedStep& Enqueue(const StepChoice& choice, bool running, int startZ);
  void AdvanceSequence();
  void Resynchronise();
  int Find(uint8_t sequence) const;
  void Remove(int entry);
  // Walking.
  void BeginStep(QueuedStep& step);
  void CompleteStep();
  bool CanAnimate(const QueuedStep& step) const;
  int FramesFor(const QueuedStep& step) const;
  void ShowStepFrame();
  void MovePlayerTo(int x, int y, int z);
  void StopStepPicture();
  void SayOuch();

  WalkContext c_;
  CellTest cellTest_;
  WalkState state_;
};

}  // namespace kv::world::movement
