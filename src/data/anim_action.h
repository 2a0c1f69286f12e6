#pragma once
// Which action and frame a mobile shows, from its body, movement and equipment.
#include <cstdint>
#include <optional>

#include "data/animation.h"

namespace kv::data {

// What the choice needs to know about a mobile. Layer items are described by their
// tile-data `animId`; an empty layer has no value.
struct AnimSubject {
  int body = 0;
  int direction = 0;
  bool moving = false;
  bool running = false;
  bool mounted = false;
  bool warStance = false;  // war flag set and not a ghost body
  std::optional<uint16_t> layer1AnimId = std::nullopt;
  std::optional<uint16_t> layer2AnimId = std::nullopt;
  bool layer2LightSource = false;
};

struct ActionChoice {
  int action = 0;
  int frames = 1;
};

struct AnimChoice {
  std::optional<AnimEntryRef> entry;  // empty when the body or action is not stored
  int action = 0;
  int frame = 0;
};

// The automatic action and frame count for a mobile's state.
ActionChoice AutomaticAction(const AnimSubject& subject);
// Picks the entry and frame. Without an explicit action the automatic one runs
// through the counter (counter mod (frames - 1)); an explicit action is value & 0x7F,
// and one above 34 becomes action 0, frame 0.
AnimChoice ChooseAction(const AnimSubject& subject, uint32_t counter,
                        std::optional<int> explicitAction, int explicitFrame);

}  // namespace kv::data
