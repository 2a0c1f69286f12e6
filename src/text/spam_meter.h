#pragma once
// How much of the speech allowance the player used: speech fills it, time drains it.
#include <cstdint>

namespace kv::text {

struct SpamMeter {
  int32_t meter = 0;
  uint32_t time = 0;      // tick count of the last decay
  uint32_t leftover = 0;  // thousandths of a unit not yet drained

  // Drains `spamLimit` per second since the last decay; never below zero. A limit
  // below 1 drains as the sender's limit of 30 does. Ticks shorter than a unit's time
  // keep their share for the next one, so the rate holds at any tick length.
  void Decay(uint32_t now, int32_t spamLimit);
};

}  // namespace kv::text
