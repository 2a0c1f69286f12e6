/*
 * Turns a platform event into one short line naming its kind, its key, text or pointer fields and
 * the held modifiers, and maps a whole container of events to such lines so that tests compare
 * sequences element by element.
 */
#pragma once
// Platform events as short readable lines, so tests compare whole sequences and a
// mismatch shows which event differs.
#include <string>
#include <vector>

#include "platform/events.h"

namespace kv::app::testing {

inline std::string EventText(const platform::Event& e) {
  using platform::EventType;
  // Modifiers always come in the order ctrl, alt, shift, each with a leading space, so Ctrl+Shift
  // on key 65 reads "down 65 ctrl shift".
  auto mods = [&] {
    std::string s;
    if (e.mods & platform::kModCtrl) s += " ctrl";
    if (e.mods & platform::kModAlt) s += " alt";
    if (e.mods & platform::kModShift) s += " shift";
    return s;
  };
  auto pointer = [&](const char* what) {
    return std::string(what) + " b" + std::to_string(int(e.button)) + " x" + std::to_string(e.x) +
           " y" + std::to_string(e.y) + " n" + std::to_string(e.clicks) + mods();
  };
  switch (e.type) {
    case EventType::KeyDown:
      return "down " + std::to_string(e.key) + mods();
    case EventType::KeyUp:
      return "up " + std::to_string(e.key) + mods();
    case EventType::Text:
      return "text " + e.text;
    case EventType::MouseMove:
      return pointer("move");
    case EventType::MouseDown:
      return pointer("press");
    case EventType::MouseUp:
      return pointer("release");
    case EventType::Quit:
      return "quit";
    // Kinds without a line of their own show their numeric type, so an unexpected event still
    // shows up in a mismatch.
    default:
      return "other " + std::to_string(int(e.type));
  }
}

template <typename Events>
std::vector<std::string> EventTexts(const Events& events) {
  std::vector<std::string> texts;
  for (const auto& e : events) texts.push_back(EventText(e));
  return texts;
}

}  // namespace kv::app::testing
