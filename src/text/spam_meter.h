#pragma once
// How much of the speech allowance the player used: speech fills it, time drains it.
#include <cstdint>

namespace kv::text {

struct SpamMeter {
  int32_t meter = 0;
  uint32_t time = 0;  // tick count of the last decay

  // Drains `spamLimit` per second since the last decay; never below zero.
  void Decay(uint32_t now, int32_t spamLimit);
};

}  // namespace kv::text
