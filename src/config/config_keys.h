#pragma once
// The table of configuration keys: each key's spelling and the handler that applies
// its value to the settings.
#include <span>
#include <string_view>

#include "config/settings.h"

namespace kv::config {

// What the reader remembers between lines beyond the settings themselves.
struct ReadState {
  bool gdiFullScreenGiven = false;  // `PageFlip` "gdi" no longer changes it
};

struct ApplyContext {
  Settings& settings;
  ReadState& state;
  bool isMainFile;
};

using KeyHandler = void (*)(ApplyContext& context, std::string_view value);

struct KeyEntry {
  std::string_view name;
  KeyHandler apply;
};

std::span<const KeyEntry> KeyTable();
// Case-insensitive; nullptr for a key not in the table.
const KeyEntry* FindKey(std::string_view name);

}  // namespace kv::config
