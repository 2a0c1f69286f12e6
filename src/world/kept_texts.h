#pragma once
// Overhead texts of objects that left the world, kept under their serial for a few
// seconds so that they come back with an object that returns.
#include <cstdint>
#include <vector>

#include "world/overhead_text.h"
#include "world/world_lists.h"

namespace kv::world {

class KeptTexts {
 public:
  // The object leaves: its texts move here, replacing any kept for its serial.
  void Keep(GameObject& object, uint32_t serial);
  // An object announced under a kept serial takes its texts back.
  void Restore(GameObject& object, uint32_t serial);
  // Once a second: kept texts age and go after five seconds.
  void Age();
  void Clear() { kept_.clear(); }
  const std::vector<PendingOverheadTexts>& entries() const { return kept_; }

 private:
  std::vector<PendingOverheadTexts> kept_;
};

// Removes the overhead texts of every object on the map.
void ClearOverheadTexts(WorldList& onMap);

}  // namespace kv::world
