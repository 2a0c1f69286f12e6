/*
 * Parks the overhead texts of departing objects in a vector keyed by serial. Restore hands them
 * back, and Age drops them once they reach the pending limit.
 */
#include "world/kept_texts.h"

#include <algorithm>
#include <utility>

namespace kv::world {

void KeptTexts::Keep(GameObject& object, uint32_t serial) {
  if (object.texts.empty()) return;
  std::erase_if(kept_, [serial](const PendingOverheadTexts& k) { return k.serial == serial; });
  // Kept texts start at age 0. The object's list is cleared after the move, so it is left empty
  // rather than moved-from.
  kept_.push_back({serial, 0, std::move(object.texts)});
  object.texts.clear();
}

void KeptTexts::Restore(GameObject& object, uint32_t serial) {
  auto found = std::find_if(kept_.begin(), kept_.end(),
                            [serial](const PendingOverheadTexts& k) { return k.serial == serial; });
  if (found == kept_.end()) return;
  for (OverheadText& text : found->texts) object.texts.push_back(std::move(text));
  kept_.erase(found);
}

void KeptTexts::Age() {
  for (PendingOverheadTexts& kept : kept_) ++kept.age;
  std::erase_if(kept_, [](const PendingOverheadTexts& k) { return k.age >= kPendingTextSeconds; });
}

void ClearOverheadTexts(WorldList& onMap) {
  onMap.ForEach([](GameObject* object) { object->texts.clear(); });
}

}  // namespace kv::world
