// Animating the player's queued steps, one game tick at a time.
#include "data/anim_data.h"
#include "world/mobile_object.h"
#include "world/movement/draw_altitude.h"
#include "world/movement/movement_texts.h"
#include "world/movement/player_walk.h"
#include "world/movement/step_timing.h"
#include "world/movement/walk_seams.h"
#include "world/world_manager.h"
#include "world/world_surroundings.h"

namespace kv::world::movement {

namespace {

// The animation frame the player is set to on becoming idle.
constexpr int kIdleAnimationFrame = 3;
constexpr int kFallSoundChoices = 5;
// Indexed by (body & 1) + 2 x (0..4): even bodies take the first of each pair.
constexpr uint16_t kFallSounds[2 * kFallSoundChoices] = {0x154, 0x14B, 0x155, 0x14C, 0x156,
                                                         0x14D, 0x157, 0x14E, 0x158, 0x14F};

}  // namespace

// Without server follow a step animates as soon as it is queued; with it, only after its
// acknowledgement.
bool PlayerWalk::CanAnimate(const QueuedStep& step) const {
  return !state_.serverFollow || step.acknowledged;
}

// A mounted step takes half the step value, so 7 gives 3. A falling step uses the drop from
// fallFromZ, which BeginStep sets before calling this. The result is at least 1, so a table value
// of 0 or below still lets a step finish.
int PlayerWalk::FramesFor(const QueuedStep& step) const {
  const PlayerObject& player = c_.world.player();
  int frames;
  if (player.WornItem(kMountLayer)) {
    frames = StepFrames(c_.timing, player.graphic, step.running) / 2;
  } else if (step.falling) {
    frames = FallFrames(c_.timing, player.graphic, state_.fallFromZ - step.destinationZ);
  } else {
    frames = StepFrames(c_.timing, player.graphic, step.running);
  }
  return std::max(frames, 1);
}

// A player removed from the world is placed through the world. Otherwise it is taken out of its
// cell and put back, so the cell's contents follow the new coordinates. When WrapPlayer moves the
// player, confirmed shifts by the same difference between where the player was put and where it
// ended up. Surroundings load only when x or y changed.
void PlayerWalk::MovePlayerTo(int x, int y, int z) {
  PlayerObject& player = c_.world.player();
  const int fromX = player.x;
  const int fromY = player.y;
  if (player.removedFromWorld) {
    c_.world.SetPosition(player, x, y, z);
  } else {
    player.RemoveFromCell();
    player.x = int16_t(x);
    player.y = int16_t(y);
    player.z = int16_t(z);
    player.PlaceInCell();
  }
  // Across the seam of the surface region the world shifts under the player; what the
  // walk remembers shifts with it.
  if (c_.world.surroundings().WrapPlayer(fromX)) {
    state_.confirmed.x += player.x - x;
    state_.confirmed.y += player.y - y;
  }
  if (player.x != fromX || player.y != fromY)
    c_.world.surroundings().LoadAround(player.x, player.y);
}

// fallFromZ and the frame count are set for turns too. For a move, the player enters the new cell
// on the first frame while prev* keep the old cell. The pixel offset then draws it back towards
// the old cell and shrinks to nothing.
void PlayerWalk::BeginStep(QueuedStep& step) {
  PlayerObject& player = c_.world.player();
  state_.fallFromZ = player.z;
  state_.stepFrames = FramesFor(step);
  state_.frame = 0;
  state_.stepStarted = true;
  if (!step.IsMove()) return;
  // The player is drawn walking from where it stood into the new cell, which it
  // occupies from now on.
  player.prevX = player.x;
  player.prevY = player.y;
  player.prevZ = player.z;
  player.direction = step.direction;
  player.running = step.running ? 1 : 0;
  player.bigDrop = step.falling ? 1 : 0;
  player.bigDropZ = step.falling ? player.z - step.destinationZ : 0;
  player.framesLeft = state_.stepFrames;
  const TileOffset offset = DirectionOffset(step.direction);
  MovePlayerTo(player.x + offset.dx, player.y + offset.dy, step.destinationZ);
  c_.world.sounds().Footstep(player.x, player.y, player.z);
}

// Below(5) gives 0 to 4, so the index (body & 1) + 2 × choice stays within the ten sounds.
void PlayerWalk::SayOuch() {
  PlayerObject& player = c_.world.player();
  c_.world.texts().ShowOverhead(player, texts::kOuch, texts::kClientTextHue,
                                texts::kClientTextFont);
  const uint32_t choice = c_.random.Below(kFallSoundChoices);
  c_.world.sounds().PlayNonPositional(kFallSounds[(player.graphic & 1) + 2 * choice]);
}

// The ouch needs a falling step whose drop exceeds kBigDrop, and a player for whom HasNoWarMode is
// false; falling from 40 to 10 drops 30 > 21. An acknowledged step is removed at index, which then
// points at the next entry. An unacknowledged one stays behind index until AcknowledgeStep removes
// it from the front.
void PlayerWalk::CompleteStep() {
  PlayerObject& player = c_.world.player();
  QueuedStep& step = state_.queue[size_t(state_.index)];
  if (step.falling && state_.fallFromZ - step.destinationZ > kBigDrop && !player.HasNoWarMode()) {
    SayOuch();
  }
  state_.frame = 0;
  state_.stepStarted = false;
  state_.running = step.running;
  player.running = step.running ? 1 : 0;
  player.direction = step.direction;
  player.bigDrop = 0;
  if (step.acknowledged) {
    Remove(state_.index);
  } else {
    ++state_.index;
  }
}

// Puts the picture back on the cell itself and re-places a placed player so its drawn position is
// updated.
void PlayerWalk::StopStepPicture() {
  PlayerObject& player = c_.world.player();
  player.framesLeft = 0;
  player.pixelX = 0;
  player.pixelY = 0;
  player.bigDrop = 0;
  player.drawZ = player.z;
  if (player.placed) player.PlaceInCell();
}

// Only a started real move at index is drawn in motion; otherwise any leftover offset is cleared
// once. Example: stepFrames 8 at frame 2 leaves 6, giving half 22 × 6 / 8 = 16 and full 44 × 6 / 8
// = 33 pixels.
void PlayerWalk::ShowStepFrame() {
  PlayerObject& player = c_.world.player();
  const bool moving = state_.stepStarted && state_.index < state_.count &&
                      state_.queue[size_t(state_.index)].IsMove();
  if (!moving) {
    if (player.framesLeft != 0 || player.pixelX != 0 || player.pixelY != 0) StopStepPicture();
    return;
  }
  const int frames = state_.stepFrames;
  const int left = frames - state_.frame;
  player.framesLeft = left;
  const PixelOffset offset = StepPixelOffset(player.direction, left, frames);
  player.pixelX = offset.x;
  player.pixelY = offset.y;
  player.drawZ = StepDrawAltitude(c_.world, player, frames, left, &c_.world.events().session());
  if (player.placed) player.PlaceInCell();
}

// Does nothing without a player or while the player is dead. A step is begun before the frame
// counter moves, so its first tick counts as frame 1. A turn ends on that same tick, and a move
// ends when frame reaches stepFrames. ShowStepFrame runs every tick, so the drawn offset follows
// the state left here.
void PlayerWalk::WalkTick() {
  if (!c_.world.hasPlayer() || c_.world.events().session().PlayerDead()) return;
  PlayerObject& player = c_.world.player();
  if (state_.count == 0) {
    if (!player.idle) {
      player.idle = 1;
      player.animFrame = kIdleAnimationFrame;
    }
  } else {
    player.idle = 0;
  }
  if (state_.index < state_.count && CanAnimate(state_.queue[size_t(state_.index)])) {
    QueuedStep& step = state_.queue[size_t(state_.index)];
    if (!state_.stepStarted) BeginStep(step);
    ++state_.frame;
    ++state_.totalFrames;
    ++player.animFrame;
    if (!step.IsMove() || state_.frame >= state_.stepFrames) {
      CompleteStep();
      // The next move begins at once, drawn from the cell just reached, so that
      // walking on shows no pause between steps.
      if (state_.index < state_.count) {
        QueuedStep& next = state_.queue[size_t(state_.index)];
        if (next.IsMove() && CanAnimate(next)) BeginStep(next);
      }
    }
  }
  ShowStepFrame();
}

}  // namespace kv::world::movement
