#pragma once
// The per-tick movement of every mobile but the player: the steps the server announced
// are taken one after another, animated over the frames the body's timing gives, and a
// mobile left alone long enough turns idle.
#include <cstdint>

namespace kv::data {
class AnimInfoTable;
}

namespace kv::world {
class MobileObject;
class WorldManager;
}  // namespace kv::world

namespace kv::world::movement {

class MobileStepper {
 public:
  // Both must outlive the stepper.
  MobileStepper(WorldManager& world, const data::AnimInfoTable& timing)
      : world_(world), timing_(timing) {}

  // Range culling, then one tick of every mobile; `now` in ms.
  void UpdateMovement(uint32_t now);
  // One tick of one mobile other than the player.
  void StepMobile(MobileObject& mobile, uint32_t now);

 private:
  void TakeQueuedStep(MobileObject& mobile);
  // The frames of the mobile's step, never below 1.
  int FramesOf(const MobileObject& mobile);

  WorldManager& world_;
  const data::AnimInfoTable& timing_;
  bool zeroFramesReported_ = false;
};

}  // namespace kv::world::movement
