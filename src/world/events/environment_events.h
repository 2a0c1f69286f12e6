#pragma once
// What the world asks of the clock, the weather and the light.
#include <cstdint>

namespace kv::world {

class EnvironmentEvents {
 public:
  virtual ~EnvironmentEvents() = default;
  virtual void SetTime(int hour, int minute, int second) = 0;
  virtual void SetWeather(uint8_t type, uint8_t count, int8_t temperature) = 0;
  // The server's light level of the world (0 full light .. 31 dark) changed.
  virtual void SetGlobalLight(int level) = 0;
  // Adds to (or, negative, takes from) the light level around the player.
  virtual void AddPersonalLight(int delta) = 0;
};

}  // namespace kv::world
