#include "app/scripted_input.h"

#include <algorithm>

namespace kv::app {

ScriptedInput::ScriptedInput(const InputScript& script) {
  for (const ScriptedEvent& event : script.events) {
    (event.fromWorld ? fromWorld_ : fromStart_).push_back(event);
  }
  auto earlier = [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.atMs < b.atMs; };
  std::stable_sort(fromStart_.begin(), fromStart_.end(), earlier);
  std::stable_sort(fromWorld_.begin(), fromWorld_.end(), earlier);
}

void ScriptedInput::Release(uint32_t elapsedMs, bool inWorld, platform::HeadlessDisplay& display) {
  if (inWorld && !worldEnteredAt_) worldEnteredAt_ = elapsedMs;
  bool fromWorld = false;
  while (const ScriptedEvent* event = NextDue(elapsedMs, &fromWorld)) {
    display.Inject(event->event);
    ++(fromWorld ? nextWorld_ : nextStart_);
  }
}

const ScriptedEvent* ScriptedInput::NextDue(uint64_t now, bool* fromWorld) const {
  const ScriptedEvent* start = nextStart_ < fromStart_.size() ? &fromStart_[nextStart_] : nullptr;
  const ScriptedEvent* world = nullptr;
  uint64_t worldTime = 0;
  if (worldEnteredAt_ && nextWorld_ < fromWorld_.size()) {
    world = &fromWorld_[nextWorld_];
    worldTime = uint64_t(*worldEnteredAt_) + world->atMs;
  }
  if (start && start->atMs > now) start = nullptr;
  if (world && worldTime > now) world = nullptr;
  // On a tie the event counted from the start goes first.
  *fromWorld = world && (!start || worldTime < start->atMs);
  return *fromWorld ? world : start;
}

bool ScriptedInput::Finished() const {
  return nextStart_ == fromStart_.size() && nextWorld_ == fromWorld_.size();
}

}  // namespace kv::app
