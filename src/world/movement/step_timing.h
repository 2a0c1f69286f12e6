#pragma once
// How long a step takes and where a mobile is drawn while it takes it.
#include <cstdint>

namespace kv::data {
class AnimInfoTable;
}

namespace kv::world {
class MobileObject;
}

namespace kv::world::movement {

// A drop of more than this many altitude units takes longer (and a player says "ouch!").
inline constexpr int kBigDrop = 21;

// Frames of a walking or running step of `body` (the timing table's value; may be 0
// or negative when the table says so).
int StepFrames(const data::AnimInfoTable& timing, uint16_t body, bool running);
// A fall of `drop` units takes the walking frames and two more per 11 units.
int FallFrames(const data::AnimInfoTable& timing, uint16_t body, int drop);
// The frames of the step a mobile is taking (running, walking or a big drop).
int MobileStepFrames(const data::AnimInfoTable& timing, const MobileObject& mobile);

// The mobile's picture is drawn this far back towards where it came from, with
// `framesLeft` of `frames` still to go.
struct PixelOffset {
  int x = 0;
  int y = 0;
};
PixelOffset StepPixelOffset(int direction, int framesLeft, int frames);

// Bodies that keep animating while standing: some creatures, and bodies of 400 and
// above holding a light source in the second hand.
bool AnimatesWhileIdle(const MobileObject& mobile);

}  // namespace kv::world::movement
