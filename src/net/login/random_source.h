#pragma once
// Randomness of the login sequence (which login server to try first, the order of the
// starting cities), injected so tests can fix it.
#include <cstdint>
#include <random>

namespace kv::net::login {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(uint32_t seed) = 0;
  // A number in [0, bound); 0 when bound is 0.
  virtual uint32_t Below(uint32_t bound) = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) override { engine_.seed(seed); }
  uint32_t Below(uint32_t bound) override {
    if (bound == 0) return 0;
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(engine_);
  }

 private:
  std::minstd_rand engine_;
};

}  // namespace kv::net::login
