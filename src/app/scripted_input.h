#pragma once
// Releases an input script's events into the headless display as their times come:
// those counted from the start by the main loop's clock, the "world+" ones from the
// first moment the client stands in the world, so a slow login loses none of them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/input_script.h"
#include "platform/display.h"

namespace kv::app {

class ScriptedInput {
 public:
  explicit ScriptedInput(const InputScript& script);

  // Injects every event that is due, in time order. `elapsedMs` counts from the start of
  // the main loop; `inWorld` tells whether the client stands in the world now.
  void Release(uint32_t elapsedMs, bool inWorld, platform::HeadlessDisplay& display);
  bool Finished() const;

 private:
  // The next due event of either list (start or world), nullptr when none is due.
  const ScriptedEvent* NextDue(uint64_t now, bool* fromWorld) const;

  std::vector<ScriptedEvent> fromStart_, fromWorld_;  // each sorted by time
  size_t nextStart_ = 0, nextWorld_ = 0;
  std::optional<uint32_t> worldEnteredAt_;
};

}  // namespace kv::app
