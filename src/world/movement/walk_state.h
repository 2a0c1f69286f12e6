#pragma once
// The player's walk: steps asked for and not yet walked or confirmed, the sequence
// numbers, the step being animated and what the server has confirmed so far.
#include <array>
#include <cstdint>

namespace kv::world::movement {

inline constexpr int kWalkQueueSize = 4;

struct QueuedStep {
  uint8_t direction = 0;
  // The facing before the step: equal to `direction` for a real move, else a turn.
  uint8_t facingBefore = 0;
  uint8_t sequence = 0;
  bool acknowledged = false;
  bool running = false;
  // A real move that goes down by more than 10.
  bool falling = false;
  uint32_t sendTime = 0;  // ms
  int8_t destinationZ = 0;

  bool IsMove() const { return direction == facingBefore; }
};

struct WalkPosition {
  int x = 0;
  int y = 0;
  int z = 0;
  bool operator==(const WalkPosition&) const = default;
};

struct WalkState {
  int count = 0;
  // Entries before it were animated but are not yet acknowledged.
  int index = 0;
  int nextSequence = 0;
  // Frames of the step being animated, counted and in all; `stepFrames` is its length.
  int frame = 0;
  int totalFrames = 0;
  int stepFrames = 0;
  // The entry at `index` has begun: a real move has taken the player into its cell.
  bool stepStarted = false;
  // Set by a lost acknowledgement; no step may be asked for until the server resets.
  bool resynchronising = false;
  // Message 0x15: a step is animated only once acknowledged.
  bool serverFollow = false;
  bool running = false;
  std::array<QueuedStep, kWalkQueueSize> queue{};
  // Where the server has the player: moved by every acknowledged real move.
  WalkPosition confirmed;
  int unacknowledged = 0;
  int roundTrip = 0;  // smoothed, ms
  // The z a falling step starts from.
  int fallFromZ = 0;
};

}  // namespace kv::world::movement
