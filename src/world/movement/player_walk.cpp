// The player's walk requests, the server's answers and the resets.
#include "world/movement/player_walk.h"
#include "world/movement/walk_seams.h"

#include "platform/clock.h"
#include "world/mobile_object.h"
#include "world/movement/walk_ellipse.h"
#include "world/world_manager.h"

namespace kv::world::movement {

namespace {

// Sequence numbers travel as one byte, so they wrap after 255.
constexpr int kSequenceCount = 256;
// A real move that goes down by more than this is a falling step.
constexpr int kFallingDrop = 10;
// Round trips this long (or negative) are not used.
constexpr uint32_t kRoundTripLimit = 60000;
constexpr uint8_t kDirectionMask = 7;

}  // namespace

PlayerWalk::PlayerWalk(const WalkContext& context) : c_(context), cellTest_(context.world) {}

// The cell mode depends on the player's body graphic and on whether the session is privileged. It
// is taken afresh for each test.
CellMode PlayerWalk::PlayerCellMode() const {
  return CellModeFor(c_.world.player().graphic, c_.world.events().session().Privileged());
}

bool PlayerWalk::Ready() const {
  return c_.world.hasPlayer() && c_.world.events().session().InWorld();
}

WalkPosition PlayerWalk::Confirmed() const {
  // With nothing queued the player stands where the server has it; this also covers
  // entering the world, which places the player without a reset.
  if (state_.count != 0 || state_.resynchronising || !c_.world.hasPlayer()) return state_.confirmed;
  const PlayerObject& player = c_.world.player();
  return {player.x, player.y, player.z};
}

// The idle position is stored before a step is queued, so AcknowledgeStep and ForcedStep add their
// offsets to where the player actually stands.
void PlayerWalk::SyncConfirmedWhenIdle() { state_.confirmed = Confirmed(); }

// Gives the last queued entry's direction, whether a turn or a move, or else the player's facing.
// A new step equal to it is a move; any other direction is a turn.
int PlayerWalk::FacingBefore() const {
  if (state_.count > 0) return state_.queue[size_t(state_.count - 1)].direction;
  return c_.world.player().direction & kDirectionMask;
}

// Acknowledged steps are skipped because their moves are already in confirmed, and turns are
// skipped because they leave the cell unchanged. Example: two unacknowledged moves after an
// acknowledged one give confirmed plus the two moves' offsets, with z from the later move.
WalkPosition PlayerWalk::QueueEnd() const {
  WalkPosition end = Confirmed();
  for (int i = 0; i < state_.count; ++i) {
    const QueuedStep& step = state_.queue[size_t(i)];
    if (step.acknowledged || !step.IsMove()) continue;
    const TileOffset offset = DirectionOffset(step.direction);
    end.x += offset.dx;
    end.y += offset.dy;
    end.z = step.destinationZ;
  }
  return end;
}

// A straight (even) direction passes when its own cell test does. A diagonal needs the diagonal
// and both neighbours to pass; otherwise it slides to d + 1, then to d - 1, whichever passes
// first. Example: d = 3 with 3 and 2 passing but 4 blocked goes to 2. When nothing passes, a
// different direction still gives a turn at the current altitude, and the facing direction gives
// nothing.
std::optional<StepChoice> PlayerWalk::StepTest(int direction, bool testTerrain) const {
  const int d = direction & kDirectionMask;
  const int facing = FacingBefore();
  const WalkPosition start = QueueEnd();
  const StepChoice turn{d, start.z};
  if (!testTerrain) {
    if (d != facing) return turn;
    return std::nullopt;
  }
  const CellMode mode = PlayerCellMode();
  // The & 7 wraps the neighbours of 7 to 6 and 0.
  auto test = [&](int dir) { return cellTest_.Step(start.x, start.y, start.z, dir & 7, mode); };
  if ((d & 1) == 0) {
    if (std::optional<int> z = test(d)) return StepChoice{d, *z};
  } else {
    const std::optional<int> diagonal = test(d);
    const std::optional<int> left = test(d - 1);
    const std::optional<int> right = test(d + 1);
    if (diagonal && left && right) return StepChoice{d, *diagonal};
    if (right) return StepChoice{(d + 1) & kDirectionMask, *right};
    if (left) return StepChoice{(d - 1) & kDirectionMask, *left};
  }
  if (d != facing) return turn;
  return std::nullopt;
}

// Automatic runs only when the cursor lies outside the walk ellipse; with no cursor position it
// walks.
bool PlayerWalk::RunsFor(RunMode run) const {
  if (run != RunMode::Automatic) return run == RunMode::Run;
  const std::optional<CursorOffset> cursor = c_.world.events().view().CursorFromViewCentre();
  return cursor && !InsideWalkEllipse(cursor->dx, cursor->dy);
}

// Writes at slot count, so callers must leave room: RequestStep refuses a full queue and
// ForcedStep resynchronises first. facingBefore is read before count grows, so it holds the
// previous step's direction. Example: startZ 20 to z 5 drops 15 > 10 and is falling; a turn never
// falls.
QueuedStep& PlayerWalk::Enqueue(const StepChoice& choice, bool running, int startZ) {
  QueuedStep& step = state_.queue[size_t(state_.count)];
  step = {};
  step.direction = uint8_t(choice.direction);
  step.facingBefore = uint8_t(FacingBefore());
  step.sequence = uint8_t(state_.nextSequence);
  step.running = running;
  step.sendTime = c_.clock.TickCount();
  step.destinationZ = int8_t(choice.z);
  step.falling = step.IsMove() && startZ - choice.z > kFallingDrop;
  ++state_.count;
  AdvanceSequence();
  return step;
}

void PlayerWalk::AdvanceSequence() {
  // 0 is only ever the first number; after it the numbers run 1..255.
  state_.nextSequence = (state_.nextSequence + 1) % kSequenceCount;
  if (state_.nextSequence == 0) state_.nextSequence = 1;
}

// QueueEnd().z is evaluated before Enqueue runs, so the fall check uses the start of this step.
// The request byte ORs kRunningBit into the direction. unacknowledged counts requests sent and not
// yet answered.
bool PlayerWalk::RequestStep(int dirPlusOne, RunMode run, bool testTerrain) {
  if (state_.resynchronising || state_.count >= kWalkQueueSize || !Ready()) return false;
  SyncConfirmedWhenIdle();
  const std::optional<StepChoice> choice = StepTest((dirPlusOne - 1) & kDirectionMask, testTerrain);
  if (!choice) return false;
  const QueuedStep& step = Enqueue(*choice, RunsFor(run), QueueEnd().z);
  c_.sender.SendWalkRequest(uint8_t(step.direction | (step.running ? kRunningBit : 0)),
                            step.sequence);
  ++state_.unacknowledged;
  c_.world.events().gumps().CloseGumpsAfterStep();
  return true;
}

int PlayerWalk::Find(uint8_t sequence) const {
  for (int i = 0; i < state_.count; ++i) {
    if (state_.queue[size_t(i)].sequence == sequence) return i;
  }
  return -1;
}

void PlayerWalk::Remove(int entry) {
  for (int i = entry; i + 1 < state_.count; ++i)
    state_.queue[size_t(i)] = state_.queue[size_t(i + 1)];
  --state_.count;
}

// The step is found by its sequence; an unknown sequence makes the walk resynchronise. The tick
// difference is unsigned, so a negative one wraps above kRoundTripLimit and is ignored. Otherwise
// the round trip is averaged with the old value: 100 and 200 give 150. A real move then advances
// confirmed.
void PlayerWalk::AcknowledgeStep(uint8_t sequence) {
  if (state_.unacknowledged > 0) --state_.unacknowledged;
  const int entry = Find(sequence);
  if (entry < 0) {
    Resynchronise();
    return;
  }
  QueuedStep& step = state_.queue[size_t(entry)];
  const uint32_t roundTrip = c_.clock.TickCount() - step.sendTime;
  if (roundTrip < kRoundTripLimit) state_.roundTrip = (int(roundTrip) + state_.roundTrip) / 2;
  if (step.IsMove()) {
    const TileOffset offset = DirectionOffset(step.direction);
    state_.confirmed = {state_.confirmed.x + offset.dx, state_.confirmed.y + offset.dy,
                        step.destinationZ};
  }
  // At or past index the step has not finished animating, so it is only marked, and CompleteStep
  // removes it later. Below index it has been animated; entry 0 is removed and index shifts down
  // with the queue.
  if (entry >= state_.index) {
    step.acknowledged = true;
  } else if (entry == 0) {
    Remove(0);
    --state_.index;
  } else {
    // An earlier step went unanswered while a later one was confirmed.
    Resynchronise();
  }
}

// Empties the queue and blocks RequestStep until ResetWalk clears the flag; confirmed and
// unacknowledged are left as they are.
void PlayerWalk::Resynchronise() {
  c_.sender.SendWalkResync();
  state_.resynchronising = true;
  state_.count = 0;
  state_.index = 0;
  state_.frame = 0;
  state_.stepStarted = false;
  if (c_.world.hasPlayer()) StopStepPicture();
}

// Nothing is sent to the server. The entry is enqueued already acknowledged, so QueueEnd ignores
// it and CompleteStep removes it once animated, while confirmed moves at once. Without a passable
// cell the altitude stays the starting one.
void PlayerWalk::ForcedStep(uint8_t direction) {
  if (!c_.world.hasPlayer()) return;
  SyncConfirmedWhenIdle();
  if (state_.count >= kWalkQueueSize) Resynchronise();
  // The server has moved the player already: its direction stands even where the local
  // test would slide or refuse, and only the altitude comes from the test.
  const int d = direction & kDirectionMask;
  const WalkPosition start = QueueEnd();
  const std::optional<int> z = cellTest_.Step(start.x, start.y, start.z, d, PlayerCellMode());
  QueuedStep& step = Enqueue({d, z.value_or(start.z)}, RunsFor(RunMode::Automatic), start.z);
  step.acknowledged = true;
  if (step.IsMove()) {
    const TileOffset offset = DirectionOffset(d);
    state_.confirmed = {state_.confirmed.x + offset.dx, state_.confirmed.y + offset.dy,
                        step.destinationZ};
  }
}

void PlayerWalk::ResetWalk(int x, int y, int z) {
  state_.confirmed = {x, y, z};
  ResetWalk();
}

// Clears the queue and every animation counter, then puts the player at confirmed. Confirmed is
// read back from the player afterwards because MovePlayerTo may shift the player across the region
// seam.
void PlayerWalk::ResetWalk() {
  state_.unacknowledged = 0;
  state_.count = 0;
  state_.index = 0;
  state_.frame = 0;
  state_.totalFrames = 0;
  state_.stepStarted = false;
  state_.resynchronising = false;
  if (!c_.world.hasPlayer()) return;
  PlayerObject& player = c_.world.player();
  player.framesLeft = 0;
  player.pixelX = 0;
  player.pixelY = 0;
  player.bigDrop = 0;
  MovePlayerTo(state_.confirmed.x, state_.confirmed.y, state_.confirmed.z);
  state_.confirmed = {player.x, player.y, player.z};
  player.drawZ = player.z;
  c_.world.events().view().RequestFullRepaint();
}

}  // namespace kv::world::movement
