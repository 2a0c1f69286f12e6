#pragma once
// What the world asks of the sound and music player.
#include <cstdint>

namespace kv::world {

class SoundEvents {
 public:
  virtual ~SoundEvents() = default;
  virtual void PlaySound(uint16_t id, int x, int y, int z, float volume) = 0;
  virtual void PlayNonPositional(uint16_t id) = 0;
  // The looping background sound; 0 or 0xFFFF lets the current one fade out.
  virtual void SetBackgroundSound(uint16_t id) = 0;
  // The player's foot lands on the cell it steps into.
  virtual void Footstep(int x, int y, int z) = 0;
  // A forced tune starts even within the guard time of the last one.
  virtual void PlayMusic(uint16_t number, bool force) = 0;
};

}  // namespace kv::world
