#pragma once
// What the walk needs besides the world and its events: a sender of the walk messages
// and a source of chance. Each is a small interface so that tests can fake it.
#include <cstdint>

namespace kv::world::movement {

// The two walk messages: 0x02 (direction with bit 7 for running, sequence) and 0x22.
class StepSender {
 public:
  virtual ~StepSender() = default;
  virtual void SendWalkRequest(uint8_t direction, uint8_t sequence) = 0;
  virtual void SendWalkResync() = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // 0 .. bound - 1; 0 when bound is 0.
  virtual uint32_t Below(uint32_t bound) = 0;
};

// A small deterministic generator (splitmix64) for the fall sounds.
class SplitMixRandom final : public RandomSource {
 public:
  explicit SplitMixRandom(uint64_t seed = 0x4B56) : state_(seed) {}
  uint32_t Below(uint32_t bound) override {
    if (bound == 0) return 0;
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) % bound);
  }

 private:
  uint64_t state_;
};

}  // namespace kv::world::movement
