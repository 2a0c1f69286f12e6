#pragma once
// The cipher on bytes the client sends: a keystream from two 32-bit registers seeded
// once per connection and running on across every message of it. XOR makes it its own
// inverse, so the server deciphers with the same class and seed.
#include <cstdint>
#include <span>

namespace kv::net {

class Cipher {
 public:
  explicit Cipher(uint32_t seed);

  uint8_t Apply(uint8_t byte);
  void Apply(std::span<uint8_t> bytes);

  uint32_t register1() const { return register1_; }
  uint32_t register2() const { return register2_; }

 private:
  uint32_t register1_;
  uint32_t register2_;
};

}  // namespace kv::net
