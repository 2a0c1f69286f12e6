#pragma once
// What the world asks of the sound and music player.
#include <cstdint>

namespace kv::world {

class SoundEvents {
 public:
  virtual ~SoundEvents() = default;
  virtual void PlaySound(uint16_t id, int x, int y, int z, float volume) = 0;
  virtual void PlayNonPositional(uint16_t id) = 0;
  virtual void PlayMusic(uint16_t number) = 0;
};

}  // namespace kv::world
