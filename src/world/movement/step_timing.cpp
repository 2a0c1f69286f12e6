/*
 * Turns the animation timing table into step lengths in frames and adds time for long falls. It
 * maps the frames left of a step to a pixel offset back towards the cell the mobile left. It also
 * decides which standing bodies keep animating. The table's value is returned as is, so callers
 * such as PlayerWalk clamp it.
 */
#include "world/movement/step_timing.h"

#include "data/anim_data.h"
#include "data/tile_flags.h"
#include "world/mobile_object.h"

namespace kv::world::movement {

namespace {

constexpr int kFallUnitsPerExtraStep = 11;
constexpr int kFramesPerFallUnit = 2;
constexpr int kHalfStep = 22;
constexpr int kFullStep = 44;
constexpr uint16_t kIdleAnimatedBodies[] = {0x0D, 0x0F, 0x10, 0x023E};
constexpr uint16_t kFirstHumanBody = 400;
constexpr int kSecondHandLayer = 2;

}  // namespace

int StepFrames(const data::AnimInfoTable& timing, uint16_t body, bool running) {
  const data::AnimInfoEntry entry = timing.Entry(body);
  return running ? entry.runValue : entry.walkValue;
}

// Uses integer division: a drop of 30 adds 30 / 11 = 2 units of 2, four frames; drops under 11 add
// none.
int FallFrames(const data::AnimInfoTable& timing, uint16_t body, int drop) {
  return timing.Entry(body).walkValue + (drop / kFallUnitsPerExtraStep) * kFramesPerFallUnit;
}

int MobileStepFrames(const data::AnimInfoTable& timing, const MobileObject& mobile) {
  if (mobile.bigDrop) return FallFrames(timing, mobile.graphic, mobile.bigDropZ);
  return StepFrames(timing, mobile.graphic, mobile.running != 0);
}

// The offset shrinks linearly with framesLeft. Even directions move half a step on both axes, and
// odd ones a full step on one axis. Example: direction 1 with 3 of 6 frames left gives (22, 0).
PixelOffset StepPixelOffset(int direction, int framesLeft, int frames) {
  if (frames <= 0 || framesLeft <= 0) return {};
  const int half = kHalfStep * framesLeft / frames;
  const int full = kFullStep * framesLeft / frames;
  switch (direction & 7) {
    case 0:
      return {half, -half};
    case 1:
      return {full, 0};
    case 2:
      return {half, half};
    case 3:
      return {0, full};
    case 4:
      return {-half, half};
    case 5:
      return {-full, 0};
    case 6:
      return {-half, -half};
    default:
      return {0, -full};
  }
}

// The listed bodies always animate, and other bodies below 400 never do. From 400 up, a body
// animates only when its second-hand item has the light-source flag.
bool AnimatesWhileIdle(const MobileObject& mobile) {
  for (uint16_t body : kIdleAnimatedBodies) {
    if (mobile.graphic == body) return true;
  }
  if (mobile.graphic < kFirstHumanBody) return false;
  const ItemObject* held = mobile.WornItem(kSecondHandLayer);
  return held && (held->GetTileFlags() & data::tile_flags::kLightSource);
}

}  // namespace kv::world::movement
