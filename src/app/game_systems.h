#pragma once
// The subsystems the game tick drives, in the tick's order. Each is a seam: the
// default does nothing until its subsystem is built and plugged in by ClientApp.
#include <cstdint>

namespace kv::app {

class GameSystems {
 public:
  virtual ~GameSystems() = default;
  virtual void ReleaseQueuedSpeech() {}
  virtual void UpdateFollowDisplay() {}
  virtual void UpdateMusic() {}
  virtual void UpdateSound() {}
  virtual void UpdateCursorAndDrag() {}
  virtual void UpdateAutoWalk() {}
  virtual void UpdateMovement(uint32_t /*tickNow*/, bool /*secondPassed*/) {}
  virtual void UpdateWeather() {}
  virtual void UpdateGumps() {}
  virtual void Redraw() {}
};

}  // namespace kv::app
