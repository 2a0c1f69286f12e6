#pragma once
// A small seeded generator (SplitMix64). Every picture draws from its own stream,
// seeded from the run's seed and the picture's number, so one picture never changes
// because another was added before it.
#include <cstdint>

namespace kv::artgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  Rng(uint64_t seed, uint64_t stream) : state_(Mix(seed ^ Mix(stream + 0x9E3779B97F4A7C15ull))) {}

  uint64_t Next64() {
    state_ += 0x9E3779B97F4A7C15ull;
    return Mix(state_);
  }
  uint32_t Next() { return uint32_t(Next64() >> 32); }
  // Uniform in [lo, hi] (inclusive).
  int Range(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint32_t(hi - lo + 1)); }
  // Uniform in [0, 1).
  float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
  float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(float p) { return Unit() < p; }

  static uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

}  // namespace kv::artgen
