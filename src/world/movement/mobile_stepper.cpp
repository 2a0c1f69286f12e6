/*
 * Advances every mobile but the player by one tick, over a copy of the mobile list. Each moving
 * mobile is lifted from its cell and counts down its frames. It takes the next queued step when
 * the current one ends, gets its pixel offset and is put back with a new draw altitude. A mobile
 * with nothing to do turns idle after two seconds, or at once for the listed bodies.
 */
#include "world/movement/mobile_stepper.h"

#include <cstdlib>
#include <vector>

#include "world/mobile_object.h"
#include "world/movement/draw_altitude.h"
#include "world/movement/movement_texts.h"
#include "world/movement/step_timing.h"
#include "world/world_manager.h"
#include "world/world_surroundings.h"

namespace kv::world::movement {

namespace {

constexpr uint32_t kIdleAfterMs = 2000;
constexpr int kIdleAnimationFrame = 3;
// Bodies that are always idle when they have nothing to do.
constexpr uint16_t kAlwaysIdleBodies[] = {0x50, 0x51};
constexpr uint8_t kDirectionBits = 0x7F;

bool AlwaysIdle(uint16_t body) {
  for (uint16_t idleBody : kAlwaysIdleBodies) {
    if (body == idleBody) return true;
  }
  return false;
}

}  // namespace

void MobileStepper::UpdateMovement(uint32_t now) {
  world_.surroundings().RangeCull();
  if (world_.hasPlayer()) {
    PlayerObject& player = world_.player();
    // The player is skipped below, so its idle animation advances here.
    if (player.idle && AnimatesWhileIdle(player)) ++player.animFrame;
  }
  // Stepping never destroys a mobile, but collect first so that the list is not
  // walked while mobiles move between cells.
  std::vector<MobileObject*> mobiles;
  mobiles.reserve(size_t(world_.mobileCount()));
  world_.lists().mobiles.ForEach([&](MobileObject* mobile) {
    if (!mobile->IsPlayer()) mobiles.push_back(mobile);
  });
  for (MobileObject* mobile : mobiles) StepMobile(*mobile, now);
}

int MobileStepper::FramesOf(const MobileObject& mobile) {
  const int frames = MobileStepFrames(timing_, mobile);
  if (frames > 0) return frames;
  // Reported once per stepper; 1 is returned so the step still takes a frame.
  if (!zeroFramesReported_) {
    zeroFramesReported_ = true;
    world_.events().session().ShowMessageBox(texts::kMovesPerTileZero, texts::kMovesPerTileTitle);
  }
  return 1;
}

void MobileStepper::StepMobile(MobileObject& mobile, uint32_t now) {
  bool replace = false;
  if (mobile.framesLeft > 0 || mobile.stepCount > 0) {
    mobile.lastUpdate = now;
    // Lifted out of its cell while its position and draw altitude change; put back below only if
    // still in the world.
    if (mobile.placed) mobile.RemoveFromCell();
    replace = !mobile.removedFromWorld;
    if (mobile.GetActionOverride() >= 0) mobile.EndActionOverride();
    ++mobile.animFrame;
  } else if (mobile.idle) {
    if (AnimatesWhileIdle(mobile)) ++mobile.animFrame;
  } else if (now - mobile.lastUpdate > kIdleAfterMs || AlwaysIdle(mobile.graphic)) {
    mobile.idle = 1;
    mobile.animFrame = kIdleAnimationFrame;
  }

  // Counting down before a new step is taken makes that tick the step's first frame. With 4
  // frames, framesLeft is set to 3 and the next step starts four ticks later.
  if (mobile.framesLeft > 0) --mobile.framesLeft;
  if (mobile.framesLeft <= 0 && mobile.stepCount > 0) TakeQueuedStep(mobile);

  if (mobile.framesLeft > 0) {
    const int frames = FramesOf(mobile);
    const PixelOffset offset = StepPixelOffset(mobile.direction, mobile.framesLeft, frames);
    mobile.pixelX = offset.x;
    mobile.pixelY = offset.y;
  } else {
    mobile.framesLeft = 0;
    mobile.pixelX = 0;
    mobile.pixelY = 0;
  }
  if (replace) {
    // With no frames left, StepDrawAltitude reads only the cell the mobile stands in, so the frame
    // count no longer matters.
    const int frames = mobile.framesLeft > 0 ? FramesOf(mobile) : 1;
    mobile.drawZ =
        StepDrawAltitude(world_, mobile, frames, mobile.framesLeft, &world_.events().session());
    mobile.PlaceInCell();
  }
}

void MobileStepper::TakeQueuedStep(MobileObject& mobile) {
  const MobileStep step = mobile.steps[0];
  for (int i = 0; i + 1 < mobile.stepCount; ++i)
    mobile.steps[size_t(i)] = mobile.steps[size_t(i + 1)];
  --mobile.stepCount;
  mobile.idle = 0;
  mobile.direction = step.direction & kDirectionBits;
  mobile.running = (step.direction & kRunningBit) ? 1 : 0;
  // Example: going from z 40 to z 10 is a drop of 30; if that exceeds kBigDrop, drawing starts at
  // 40 and falls to 10.
  const int drop = mobile.z - step.z;
  mobile.bigDrop = drop > kBigDrop ? 1 : 0;
  mobile.bigDropZ = mobile.bigDrop ? drop : 0;
  mobile.graphic = step.graphic;
  // The old position is saved before the new one is written, because StepDrawAltitude reads it
  // during the first half of the step.
  mobile.prevX = mobile.x;
  mobile.prevY = mobile.y;
  mobile.prevZ = mobile.z;
  mobile.x = step.x;
  mobile.y = step.y;
  mobile.z = step.z;
  world_.SetStatusFlags(mobile, step.flags);
  const int dx = std::abs(mobile.x - mobile.prevX);
  const int dy = std::abs(mobile.y - mobile.prevY);
  const bool adjacent = dx <= 1 && dy <= 1 && (dx | dy) != 0;
  // A longer jump (or a turn on the spot) is taken without animation.
  mobile.framesLeft = adjacent ? FramesOf(mobile) - 1 : 0;
}

}  // namespace kv::world::movement
